#include "SystemPrintTarget.h"

#include "CupsJob.h"
#include "PagePainter.h"
#include "PdfOutput.h"
#include "PrintError.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

void setUp(QPrinter& printer, const QPrinterInfo& info) {
    printer.setDocName(QString());
    printer.setFullPage(false);
    printer.setResolution(PagePainter::recordingResolution());
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageSize paper = info.defaultPageSize();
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
    if (info.isNull() || pages.isEmpty())
        return;
    QPrinter printer(info);
    setUp(printer, info);
    const QString name = info.printerName();
    if (!printer.isValid())
        throw EPrintError(QStringLiteral("The printer %1 is not available.").arg(name));
    // Qt's own hand-over to the print system does not say when a job is refused, so the job
    // goes over as a PDF of ours, made on the printer's page.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("corvalen-XXXXXX.pdf")));
    if (!file.open())
        throw EPrintError(QStringLiteral("The print job for %1 could not be made.").arg(name));
    const QPageLayout layout = printer.pageLayout();
    PdfOutput::write(QFile::encodeName(file.fileName()), pages, layout, laidOutOn.printable.size(),
                     QString());
    CupsJob::submit(name, file.fileName(), layout.pageSize().key());
}
