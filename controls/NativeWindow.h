#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

// The X server's own view of a top-level window. Qt keeps a copy of a window's geometry that
// only the window manager's notices bring up to date, and a manager that places a new window
// by its own rules, or passes over a request, may send none.
namespace NativeWindow {

// Where the client area is now, in root coordinates; empty off X11 or on a failed request.
std::optional<QRect> clientGeometry(const QWidget& window);

// True when the program runs on X11, where the calls below can answer.
bool onX11();

// The frame extents the window manager has set on the window now (_NET_FRAME_EXTENTS); empty
// before it has, off X11 or on a failed request. Qt's own copy may be older.
std::optional<QMargins> frameExtents(const QWidget& window);

// Asks for the client area at `client`, also when Qt believes it is there already.
bool placeClient(const QWidget& window, const QRect& client);

} // namespace NativeWindow
