/*
 * Plays recorded pages onto any painter with one even scale, and names the resolution the
 * recordings expect.
 */
#include "PagePainter.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>

namespace PagePainter {

int recordingResolution() {
    // A default-constructed picture reports the resolution at which its recordings are made.
    return QPicture().logicalDpiX();
}

void drawScaled(QPainter& painter, const QPicture& page, const QSizeF& pageUnits,
                const QRectF& target) {
    if (pageUnits.isEmpty())
        return;
    // The smaller ratio keeps the whole page inside: a page of 700 by 900 into 1400 by 2000 gives
    // min(2, 2.22) = 2.
    const qreal scale =
        std::min(target.width() / pageUnits.width(), target.height() / pageUnits.height());
    // Saving and restoring keeps this page's translation and scale from carrying over to the next
    // page drawn with the same painter.
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace PagePainter
