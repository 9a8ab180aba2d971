/*
 * Pure geometry helpers that place a window by its outer frame and find the client rectangle that
 * puts the frame there.
 */
#include "WindowPlacement.h"

namespace WindowPlacement {

QPoint centredIn(const QRect& area, const QSize& outer) {
    // Example: area at the origin sized 1000 by 800 and outer 600 by 400 gives a top left of (200,
    // 200).
    return {area.left() + (area.width() - outer.width()) / 2,
            area.top() + (area.height() - outer.height()) / 2};
}

QRect clientFor(const QRect& frame, const QMargins& margins) {
    return frame.marginsRemoved(margins);
}

bool stillAt(const QPoint& client, const QRect& frame, const QMargins& margins) {
    return client == clientFor(frame, margins).topLeft();
}

} // namespace WindowPlacement
