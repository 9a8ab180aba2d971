/*
 * Recovers the text of a recorded page by replaying it onto a paint device whose engine draws
 * nothing and only keeps each text item with its position mapped through the current transform.
 * The pieces are then sorted top to bottom by rounded baseline, and left to right within one
 * baseline, and gathered into lines that allow a two-unit drift of the baseline.
 */
#include "PageText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Piece {
    QPointF at;
    QString text;
};

// Paints nothing; keeps each text item with where it lands on the page.
class TextEngine : public QPaintEngine {
public:
    TextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // Text item positions arrive in the painter's coordinates, so the latest transform is kept
        // to map them onto the page.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Items that are only whitespace are dropped, so no line holds an empty piece.
        const QString text = item.text().trimmed();
        if (!text.isEmpty())
            pieces.push_back({m_transform.map(p), text});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Piece> pieces;

private:
    QTransform m_transform;
};

class TextDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<Piece>& pieces() { return m_engine.pieces; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            // A device far larger than any page, so no part of the replay falls outside it.
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            // Physical size is kept consistent with 96 dpi: 100000 pixels / 96 * 25.4 is 26458 mm,
            // which is what 100000 * 254 / 960 gives.
            return 100000 * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // 96 dpi matches the 1/96-inch layout units the pages are recorded in.
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    mutable TextEngine m_engine;
};

} // namespace

QStringList PageText::lines(const QPicture& page) {
    TextDevice device;
    {
        // The painter lives in its own scope so that it ends, and the replay finishes, before the
        // pieces are read.
        QPainter painter(&device);
        painter.drawPicture(0, 0, page);
    }
    std::vector<Piece> pieces = device.pieces();
    // Baselines are compared rounded, so 100.4 and 99.6 both count as 100 and are ordered by x;
    // stable sorting keeps pieces with equal keys in the order they were drawn.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return std::lround(a.at.y()) != std::lround(b.at.y()) ? a.at.y() < b.at.y()
                                                              : a.at.x() < b.at.x();
    });
    QStringList lines;
    long baseline = 0;
    for (const Piece& piece : pieces) {
        // Pieces within two units of a baseline share the line, whatever their fonts.
        if (lines.isEmpty() || std::lround(piece.at.y()) - baseline > 2) {
            lines << piece.text;
            baseline = std::lround(piece.at.y());
        } else {
            lines.last() += QLatin1Char(' ') + piece.text;
        }
    }
    return lines;
}
