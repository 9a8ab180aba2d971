/*
 * Watches one window for X11 property notifications about `_NET_FRAME_EXTENTS` and calls a
 * callback after each one. The constructor interns that atom over Qt's xcb connection. Only if
 * that works does it install the object as an application-wide native event filter. A nonzero
 * `m_atom` therefore marks that the filter is installed, and the destructor checks it before
 * removing the filter. The filter never consumes an event, and it defers the callback to the event
 * loop.
 */
#include "FrameExtentsWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

FrameExtentsWatch::FrameExtentsWatch(QWidget* window, std::function<void()> changed)
    : QObject(window)
    , m_window(window)
    , m_changed(std::move(changed)) {
    // With no X11 connection the watch stays inert: `m_atom` stays 0 and no filter is installed,
    // so `changed` is never called.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    xcb_connection_t* connection = x11->connection();
    // `sizeof name - 1` leaves out the terminating null. An `only_if_exists` of 0 makes the server
    // create the atom if it has none yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof name - 1, name);
    // This waits for the server's answer. xcb allocates the reply with malloc, so it is released
    // with `std::free`.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    m_atom = reply->atom;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtentsWatch::~FrameExtentsWatch() {
    // The application may already be gone when the window is destroyed late, so it is checked
    // before the filter is removed.
    if (m_atom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask clears the high bit that X sets on events delivered by SendEvent, so those
    // notifications are matched as well.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    // An `internalWinId` of 0 means the window has no native window yet, so no notification can be
    // for it.
    if (notify->atom == m_atom && m_window->internalWinId() &&
        notify->window == static_cast<xcb_window_t>(m_window->internalWinId())) {
        // After Qt itself has taken the event and marked the window's margins as changed.
        QTimer::singleShot(0, this, [this] { m_changed(); });
    }
    // Returning false lets Qt handle the event too, which the deferred callback relies on.
    return false;
}
