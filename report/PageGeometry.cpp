/*
 * Converts Qt page layouts into 1/96-inch layout units and derives the sheets that other code lays
 * out on.
 */
#include "PageGeometry.h"

#include <QLocale>
#include <QPageSize>
#include <algorithm>

PageGeometry PageGeometry::fromLayout(const QPageLayout& layout) {
    // Points are 1/72 inch; layout units are 1/96.
    constexpr qreal unitsPerPoint = UnitsPerInch / 72.0;
    const QRectF full = layout.fullRectPoints();
    const QRectF paint = layout.paintRectPoints();
    PageGeometry page;
    // Points become units at 96 / 72 each: Letter's 612 by 792 points become 816 by 1056 units.
    page.paper = full.size() * unitsPerPoint;
    page.printable = QRectF(paint.topLeft() * unitsPerPoint, paint.size() * unitsPerPoint);
    return page;
}

PageGeometry PageGeometry::enlargedToHold(const QSizeF& content) const {
    // An empty printable area is returned unchanged, since dividing by its width or height below
    // would be meaningless.
    if (printable.isEmpty())
        return *this;
    // The larger overflow ratio wins and never falls below 1: a printable area 700 wide holding
    // content 910 wide gives 1.3, so the sheet only ever grows.
    const qreal factor =
        std::max({1.0, content.width() / printable.width(), content.height() / printable.height()});
    PageGeometry page;
    page.paper = paper * factor;
    page.printable = QRectF(printable.topLeft() * factor, printable.size() * factor);
    return page;
}

QPageLayout PageGeometry::fallbackLayout(const QLocale& locale) {
    // The US imperial measurement system gets Letter; every other system gets A4.
    const QPageSize paper(locale.measurementSystem() == QLocale::ImperialUSSystem
                              ? QPageSize::Letter
                              : QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}
