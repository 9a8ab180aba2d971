#include "Glyph.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Glyph {

QPixmap pixmap(const QString& resource, const QSize& size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon icon(const QString& resource, const QSize& size) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(pixmap(resource, size, ratio));
    return icon;
}

} // namespace Glyph
