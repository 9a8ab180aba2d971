#include "ChartPdf.h"

#include "PageGeometry.h"
#include "PdfOutput.h"
#include "QRPrinter.h"
#include "Qrchart.h"
#include "QuickReport.h"
#include "Regional.h"

namespace ChartPdf {

QByteArray render(const ChartSource& source) {
    // Laid out only: nothing is stored in the printer object, nor printed.
    TQRPrinter printer;
    TQRPaymentChart chart(printer);
    chart.setSource(&source);
    const QPageLayout layout = PageGeometry::fallbackLayout(Regional::locale());
    const PageGeometry page = PageGeometry::fromLayout(layout);
    const QList<QPicture> pages = chart.Rep->layOut(page);
    return PdfOutput::render(pages, layout, page.printable.size(),
                             QStringLiteral("Chart of Annual Percentage Rates"));
}

} // namespace ChartPdf
