#include "SystemPrintTarget.h"

#include "PdfOutput.h"
#include "PrintError.h"
#include "PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

std::optional<PageGeometry> SystemPrintTarget::defaultPage() {
    const PrintSystem::Lookup found = PrintSystem::defaultPrinter();
    if (!found.printer)
        return std::nullopt;
    return PageGeometry::fromLayout(found.printer->layout);
}

void SystemPrintTarget::print(const QList<QPicture>& pages, const PageGeometry& laidOutOn) {
    if (pages.isEmpty())
        return;
    // The default printer may have changed, or gone, since the pages were laid out.
    const PrintSystem::Lookup found = PrintSystem::defaultPrinter();
    if (!found.printer)
        throw EPrintError(found.absence);
    const PrintSystem::Printer& printer = *found.printer;
    // Qt's own hand-over to the print system does not say when a job is refused, so the job
    // goes over as a PDF of ours, made on the printer's page.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("corvalen-XXXXXX.pdf")));
    if (!file.open())
        throw EPrintError(QStringLiteral("The print job for %1 could not be made: %2")
                              .arg(printer.queue, file.errorString()));
    PdfOutput::write(QFile::encodeName(file.fileName()), pages, printer.layout,
                     laidOutOn.printable.size(), QString());
    PrintSystem::submit(printer, file.fileName());
}
