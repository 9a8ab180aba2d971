#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes by its outer frame, and the client area that puts the frame there.
namespace WindowPlacement {

// The top left of an outer frame of size `outer` centred in `area`; each half difference is
// taken toward zero, so a frame larger than the area starts above and left of it.
QPoint centredIn(const QRect& area, const QSize& outer);

// The client rectangle whose frame, with these margins, is `frame`.
QRect clientFor(const QRect& frame, const QMargins& margins);

// True when the client area at `client` still has its frame at `frame`: a window moved since
// (by the user or the manager) is no longer where it was placed.
bool stillAt(const QPoint& client, const QRect& frame, const QMargins& margins);

} // namespace WindowPlacement
