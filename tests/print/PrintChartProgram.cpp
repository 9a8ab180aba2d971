// Prints the APR chart of the default inputs through the program's real print path: the print
// command's generate-and-preview, the preview window, its Print button, the default printer.
// Exit 0 when the job was handed to the print system, 1 when printing failed; a failed print
// must leave the preview open with the busy cursor gone, and the program then closes it.
#include "AprTable.h"
#include "ExplorerButton.h"
#include "GridChartSource.h"
#include "HookedApplication.h"
#include "Preview.h"
#include "QRPrinter.h"
#include "Qrchart.h"
#include "Regional.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QTextStream>
#include <QTimer>
#include <exception>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HookedApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    AprTable::Grid grid;
    const AprTable::Values inputs;
    AprTable::build(inputs, grid, Regional::symbols());
    const GridChartSource source(grid, inputs.loanValue, inputs.rateValue, inputs.termValue);

    TFmPreview preview;
    TQRPaymentChart chart;
    chart.setSource(&source);
    bool closed = false;
    bool stayedOpen = false;
    bool cursorRestored = false;
    QRPrinter().OnPreview = [&] {
        QTimer::singleShot(0, &preview, [&] { preview.bbPrint->click(); });
        QTimer::singleShot(0, &preview, [&] {
            if (!preview.isVisible())
                return;
            stayedOpen = true;
            cursorRestored = !QGuiApplication::overrideCursor();
            preview.bbCloseClick();
        });
        preview.exec();
        closed = true;
    };
    out << "default printer: " << QPrinterInfo::defaultPrinter().printerName() << '\n';
    chart.PrintPreview();
    if (!app.errors.isEmpty()) {
        err << "corvalen-print-chart: printing failed: " << app.errors.join(QLatin1Char('\n'))
            << '\n';
        out << "preview stayed open: " << (stayedOpen ? "yes" : "no") << '\n';
        out << "busy cursor restored: " << (cursorRestored ? "yes" : "no") << '\n';
        return 1;
    }
    out << "printed, preview closed: " << (closed ? "yes" : "no") << '\n';
    return closed ? 0 : 1;
}
