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

xcb_window_t handle(const QWidget& window) {
    return static_cast<xcb_window_t>(window.internalWinId());
}

} // namespace

namespace NativeWindow {

std::optional<QPoint> clientPosition(const QWidget& window) {
    xcb_connection_t* const x = connection();
    if (!x || !handle(window))
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (!screen)
        return std::nullopt;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(x, handle(window), screen->root, 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(x, cookie, nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

bool moveClient(const QWidget& window, const QPoint& position) {
    xcb_connection_t* const x = connection();
    if (!x || !handle(window))
        return false;
    const std::uint32_t values[] = {static_cast<std::uint32_t>(position.x()),
                                    static_cast<std::uint32_t>(position.y())};
    const xcb_void_cookie_t cookie = xcb_configure_window_checked(
        x, handle(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(x, cookie), &std::free);
    return !error;
}

} // namespace NativeWindow
