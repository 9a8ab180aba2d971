#pragma once

#include <QPoint>
#include <optional>

class QWidget;

// The X server's own view of a top-level window. Qt keeps a copy of a window's place that
// only the window manager's notices bring up to date, and a manager that places a new window
// by its own rules may send none.
namespace NativeWindow {

// Where the client area is now, in root coordinates; empty off X11 or on a failed request.
std::optional<QPoint> clientPosition(const QWidget& window);

// Asks for the client area at `position`, also when Qt believes it is there already.
bool moveClient(const QWidget& window, const QPoint& position);

} // namespace NativeWindow
