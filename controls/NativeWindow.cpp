/*
 * Reads from the X server itself, over the XCB connection Qt already holds, where a top-level
 * window's frame extents and client area are, and asks the server to move and size the client
 * area. Each call returns an empty answer or false when there is no connection or no usable window
 * id, so off X11 nothing is sent. Every reply is freed through a unique_ptr with std::free.
 */
#include "NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Zero when the window has no native window yet, or when Qt scales it: the server's pixels are
// then not the widget's, and the answers here would mislead.
xcb_window_t handle(const QWidget& window) {
    // At a ratio of 2 a 100-pixel widget spans 200 server pixels, so every size read or written
    // here would be off by that factor.
    if (window.devicePixelRatioF() != 1.0)
        return 0;
    return static_cast<xcb_window_t>(window.internalWinId());
}

} // namespace

namespace NativeWindow {

bool onX11() {
    return connection() != nullptr;
}

std::optional<QMargins> frameExtents(const QWidget& window) {
    xcb_connection_t* const x = connection();
    if (!x || !handle(window))
        return std::nullopt;
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    // only_if_exists is 1, so the atom is looked up but never created; a server that lacks it
    // answers XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, handle(window), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so extents of 4, 4, 24, 4 become QMargins(4, 24, 4,
    // 4).
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

std::optional<QRect> clientGeometry(const QWidget& window) {
    xcb_connection_t* const x = connection();
    if (!x || !handle(window))
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!screen)
        return std::nullopt;
    // Both requests go out before either reply is awaited. Translating (0, 0) to the first
    // screen's root gives the origin in root coordinates, which get_geometry alone reports
    // relative to the window's parent.
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(x, handle(window));
    const xcb_translate_coordinates_cookie_t place =
        xcb_translate_coordinates(x, handle(window), screen->root, 0, 0);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> sized(
        xcb_get_geometry_reply(x, size, nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> placed(
        xcb_translate_coordinates_reply(x, place, nullptr), &std::free);
    if (!sized || !placed)
        return std::nullopt;
    return QRect(placed->dst_x, placed->dst_y, sized->width, sized->height);
}

bool placeClient(const QWidget& window, const QRect& client) {
    xcb_connection_t* const x = connection();
    if (!x || !handle(window) || client.isEmpty())
        return false;
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(client.x()), static_cast<std::uint32_t>(client.y()),
        static_cast<std::uint32_t>(client.width()), static_cast<std::uint32_t>(client.height())};
    constexpr std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                   XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    // The values follow the order of the mask bits. The checked request and xcb_request_check wait
    // for the server's answer, so a rejected configure returns false.
    const xcb_void_cookie_t cookie = xcb_configure_window_checked(x, handle(window), mask, values);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(x, cookie), &std::free);
    return !error;
}

} // namespace NativeWindow
