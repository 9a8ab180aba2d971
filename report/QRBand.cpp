/*
 * Builds a band owned by its report and draws the items it holds, each shifted down only by the
 * band's top.
 */
#include "QRBand.h"

#include "QRPrintable.h"
#include "QuickReport.h"

TQRBand::TQRBand(TQuickReport* report, Kind kind, int height)
    : QObject(report)
    , m_kind(kind)
    , m_height(height) {}

void TQRBand::print(QPainter& painter, qreal top) const {
    // Items keep their own x, because the band starts at the printable area's left edge.
    for (const TQRPrintable* item : m_items)
        item->print(painter, QPointF(0, top));
}
