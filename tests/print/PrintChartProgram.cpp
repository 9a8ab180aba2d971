// Prints the APR chart of the default inputs through the program's real print path: the print
// command's generate-and-preview, the preview window, its Print button, the default printer.
// Exit 0 when the job was handed to the print system, 1 when printing failed; a failed print
// must leave the preview open with the busy cursor gone, and the program then closes it.
// --before-print COMMAND runs a shell command while the preview is open, before Print.
// It reports the longest time its event loop went without running a timer.
#include "Application.h"
#include "AprTable.h"
#include "ExplorerButton.h"
#include "GridChartSource.h"
#include "HookedApplication.h"
#include "Preview.h"
#include "QRPrinter.h"
#include "Qrchart.h"
#include "Regional.h"
#include "SystemPrintTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace {

// Runs the shell command `command`, waiting at most a minute; false when it failed.
bool runCommand(const QString& command, QTextStream& err) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!shell.waitForFinished(60000) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0) {
        err << "corvalen-print-chart: the command before printing failed: " << command << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HookedApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--before-print"));
    const QString beforePrint = option > 0 ? arguments.value(option + 1) : QString();

    // A frozen event loop shows as a long gap between the ticks of this timer.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    sinceTick.start();
    ticker.start(20);

    AprTable::Grid grid;
    const AprTable::Values inputs;
    AprTable::build(inputs, grid, Regional::symbols());
    const GridChartSource source(grid, inputs.loanValue, inputs.rateValue, inputs.termValue);

    TQRPrinter& printer = app.printer();
    printer.setTarget(std::make_unique<SystemPrintTarget>());
    TFmPreview preview(printer);
    TQRPaymentChart chart(printer);
    chart.setSource(&source);
    bool opened = false;
    bool closed = false;
    bool stayedOpen = false;
    bool cursorRestored = false;
    bool commandFailed = false;
    printer.OnPreview = [&] {
        QTimer::singleShot(0, &preview, [&] {
            if (!beforePrint.isEmpty() && !runCommand(beforePrint, err)) {
                commandFailed = true;
                preview.bbCloseClick();
                return;
            }
            sinceTick.restart();
            preview.bbPrint->click();
            if (!preview.isVisible())
                return;
            stayedOpen = true;
            cursorRestored = !QGuiApplication::overrideCursor();
            preview.bbCloseClick();
        });
        opened = true;
        preview.exec();
        closed = true;
    };
    // As the print command does: what it raises goes to the application's exception hook.
    TApplication::guard(&chart, [&] { chart.PrintPreview(); });
    longestStall = std::max(longestStall, sinceTick.elapsed());
    out << "longest event loop stall: " << longestStall << " ms\n";
    out << "preview opened: " << (opened ? "yes" : "no") << '\n';
    if (commandFailed)
        return 2;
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
