/*
 * Renders SVG resources into pixmaps and wraps them in a lazily drawing icon engine.
 * `Glyph::pixmap` paints a drawing at a logical size and pixel ratio into a transparent pixmap.
 * `GlyphEngine` keeps the resource and a nominal size, and renders each distinct device-pixel size
 * once into `m_drawn`. For modes other than Normal, the engine asks the style for a generated
 * pixmap and keeps it in `QPixmapCache` under a key built from the drawn pixmap, the mode and the
 * palette.
 */
#include "Glyph.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <map>
#include <utility>

namespace {

// Renders the drawing on first use, so that buttons hidden at start-up (and whole windows not
// yet shown) cost nothing before the first frame.
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(const QString& resource, const QSize& size)
        : m_resource(resource)
        , m_size(size) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Uses the ratio of the device being painted and falls back to the application's when
        // there is none.
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        // For example, a 16x16 rect at ratio 1.5 asks for 24x24 pixels, which are then drawn back
        // into the 16x16 rect.
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Keeps the nominal aspect: a 16x12 glyph asked for 32x32 gets 32x24.
        return m_size.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize pixels = actualSize(size, mode, state);
        if (pixels.isEmpty())
            return {};
        // `operator[]` inserts a null pixmap on the first request for a size, which the next check
        // then fills.
        QPixmap& drawn = m_drawn[std::pair(pixels.width(), pixels.height())];
        if (drawn.isNull())
            drawn = Glyph::pixmap(m_resource, pixels, 1.0);
        if (mode == QIcon::Normal)
            return drawn;
        // As Qt derives the other looks of an icon of pixmaps, kept until the palette changes.
        const QString key = QStringLiteral("corvalen_glyph_%1_%2_%3")
                                .arg(drawn.cacheKey())
                                .arg(int(mode))
                                .arg(QGuiApplication::palette().cacheKey());
        QPixmap generated;
        if (!QPixmapCache::find(key, &generated)) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            QPixmapCache::insert(key, generated);
        }
        return generated;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // Only the plain look reports sizes; the others are derived from it.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        // The nominal size and its double, for screens of ratio 2.
        return {m_size, m_size * 2};
    }

    // An empty nominal size makes the icon null.
    bool isNull() override { return m_size.isEmpty(); }
    QString key() const override { return QStringLiteral("CorvalenGlyph"); }
    // The copy carries the pixmaps already drawn.
    QIconEngine* clone() const override { return new GlyphEngine(*this); }

private:
    QString m_resource;
    QSize m_size;
    std::map<std::pair<int, int>, QPixmap> m_drawn;
};

} // namespace

namespace Glyph {

QPixmap pixmap(const QString& resource, const QSize& size, qreal ratio) {
    // The pixmap holds `size * ratio` device pixels. Setting its ratio makes its logical size
    // equal `size`, so a painter on it draws in logical units.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Filled transparent first, since a new pixmap's contents are undefined and the drawing may
    // not cover all of it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    // The drawing is stretched over the whole logical area.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon icon(const QString& resource, const QSize& size) {
    // QIcon takes ownership of the engine, and nothing is rendered until the icon is first painted
    // or asked for a pixmap.
    return QIcon(new GlyphEngine(resource, size));
}

} // namespace Glyph
