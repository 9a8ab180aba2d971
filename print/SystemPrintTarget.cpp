/*
 * Prints laid-out pages on the system's default printer through Qt's printer support. Both entry
 * points build a QPrinter from the default printer's info and apply the same setUp, so the page
 * defaultPage reports is the page print draws on, as long as the default printer is unchanged
 * between the calls. print plays each recorded page scaled into the printer's printable rectangle
 * and turns each failed step into an EPrintError naming the printer.
 */
#include "SystemPrintTarget.h"

#include "PagePainter.h"
#include "PrintError.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

void setUp(QPrinter& printer, const QPrinterInfo& info) {
    printer.setDocName(QString());
    printer.setFullPage(false);
    // Recorded pictures play back in step only on a device at their recording resolution (see
    // PagePainter).
    printer.setResolution(PagePainter::recordingResolution());
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageSize paper = info.defaultPageSize();
    // When the printer reports no valid default size, QPrinter keeps the size it chose itself.
    if (paper.isValid())
        printer.setPageSize(paper);
}

} // namespace

std::optional<PageGeometry> SystemPrintTarget::defaultPage() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info);
    setUp(printer, info);
    return PageGeometry::fromLayout(printer.pageLayout());
}

void SystemPrintTarget::print(const QList<QPicture>& pages, const PageGeometry& laidOutOn) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // No default printer, or nothing to print, returns without an error.
    if (info.isNull() || pages.isEmpty())
        return;
    QPrinter printer(info);
    setUp(printer, info);
    const QString name = info.printerName();
    if (!printer.isValid())
        throw EPrintError(QStringLiteral("The printer %1 is not available.").arg(name));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPrintError(QStringLiteral("Printing on %1 could not start.").arg(name));
    // The printable area is taken from the origin because, with full-page mode off, the painter's
    // origin is the top left of that area.
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The painter is ended before the throw so the job is closed.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw EPrintError(
                QStringLiteral("Printing on %1 stopped at page %2.").arg(name).arg(i + 1));
        }
        PagePainter::drawScaled(painter, pages[i], laidOutOn.printable.size(), printable);
    }
    if (!painter.end())
        throw EPrintError(QStringLiteral("The print job for %1 failed.").arg(name));
}
