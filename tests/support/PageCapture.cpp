/*
 * Replays a QPicture on a paint device that records instead of drawing. capturePage opens a
 * QPainter on CaptureDevice and plays the picture into it. The device's CaptureEngine keeps the
 * current transform, pen and brush from state updates and maps each text and shape through them
 * into a PageContent. lines(), find() and outlines() then query what was recorded.
 */
#include "PageCapture.h"

#include <QFontMetricsF>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

class CaptureEngine : public QPaintEngine {
public:
    explicit CaptureEngine(PageContent& content)
        : QPaintEngine(AllFeatures)
        , m_content(content) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        DrawnText text;
        text.text = item.text();
        const QFont font = item.font();
        const QPointF baseline = m_transform.map(p);
        // The top is the mapped baseline minus the ascent scaled vertically, e.g. a baseline at
        // 120 with an ascent of 10 and no scaling gives a top of 110. The width is the advance
        // scaled horizontally.
        text.topLeft = baseline - QPointF(0, QFontMetricsF(font).ascent() * m_transform.m22());
        text.width = QFontMetricsF(font).horizontalAdvance(text.text) * m_transform.m11();
        text.pixelSize = font.pixelSize();
        text.bold = font.bold();
        text.color = m_pen.color();
        m_content.texts.append(text);
    }

    void drawRects(const QRectF* rects, int count) override {
        // A rectangle counts as filled only when it has a brush and no pen. Any stroked rectangle
        // is recorded as an outline.
        for (int i = 0; i < count; ++i)
            m_content.rects.append({m_transform.mapRect(rects[i]),
                                    m_brush.style() != Qt::NoBrush && m_pen.style() == Qt::NoPen});
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    // Paths and polygons are kept only as their bounding rectangles, so a line or a curve counts
    // as a rectangle.
    void drawPath(const QPainterPath& path) override {
        const QRectF bounds = path.boundingRect();
        drawRects(&bounds, 1);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        const QRectF bounds = polygon.boundingRect();
        drawRects(&bounds, 1);
    }
    // Pixmaps are not recorded at all.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    PageContent& m_content;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

class CaptureDevice : public QPaintDevice {
public:
    explicit CaptureDevice(PageContent& content)
        : m_engine(content) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 3000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Reports the same logical resolution a QPicture records at.
            return QPicture().logicalDpiX();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    // Mutable because paintEngine() is const but has to hand out an engine that changes.
    mutable CaptureEngine m_engine;
};

} // namespace

// Keeps texts whose top lies in [top, bottom) and groups them by rounded top, which the map keeps
// in ascending order. Each line is sorted left to right, trimmed and joined with '|'. For example,
// "$95,000.00" at x 0 and " 8.750%" at x 100, both at top 50.2, give "$95,000.00|8.750%".
QStringList PageContent::lines(qreal top, qreal bottom) const {
    QMap<int, QList<DrawnText>> byLine;
    for (const DrawnText& text : texts) {
        if (text.topLeft.y() >= top && text.topLeft.y() < bottom)
            byLine[qRound(text.topLeft.y())].append(text);
    }
    QStringList result;
    for (QList<DrawnText>& line : byLine) {
        std::sort(line.begin(), line.end(), [](const DrawnText& a, const DrawnText& b) {
            return a.topLeft.x() < b.topLeft.x();
        });
        QStringList parts;
        for (const DrawnText& text : line)
            parts << text.text.trimmed();
        result << parts.join(QLatin1Char('|'));
    }
    return result;
}

// Returns the first exact, untrimmed match, or nullptr when there is none. The pointer points into
// `texts` and stays valid only while that list is left unchanged.
const DrawnText* PageContent::find(const QString& text) const {
    for (const DrawnText& drawn : texts) {
        if (drawn.text == text)
            return &drawn;
    }
    return nullptr;
}

// Counts every recorded rectangle that is not filled, including bounds taken from paths and
// polygons.
int PageContent::outlines() const {
    return static_cast<int>(
        std::count_if(rects.begin(), rects.end(), [](const DrawnRect& r) { return !r.filled; }));
}

PageContent capturePage(const QPicture& page) {
    PageContent content;
    CaptureDevice device(content);
    QPainter painter(&device);
    // The picture is played at the origin, so the recorded positions are the picture's own
    // coordinates.
    painter.drawPicture(0, 0, page);
    return content;
}
