#include "CalcErrors.h"
#include "ChartPdf.h"
#include "GridChartSource.h"
#include "NumberText.h"
#include "Options.h"
#include "PrintError.h"
#include "Product.h"
#include "Regional.h"
#include "Report.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

enum Exit { Done = 0, CalculationFailed = 1, BadUsage = 2, OutputFailed = 3 };

// Follows the build, so a math error can name the step or the cell that failed.
struct TrackingGrid : AprTable::Grid {
    std::optional<AprTable::Stage> stage;
    int nextCell = 0;
    void stageBegun(AprTable::Stage begun) override { stage = begun; }
    void cellWritten(int column, int row, const QString& text) override {
        AprTable::Grid::cellWritten(column, row, text);
        ++nextCell;
    }

    QString failurePlace() const {
        if (!stage)
            return QString();
        switch (*stage) {
        case AprTable::Stage::FeeTotal:
            return QStringLiteral(" in the fee total");
        case AprTable::Stage::LoanAmounts:
            return QStringLiteral(" in the loan amounts");
        case AprTable::Stage::FeeAmounts:
            return QStringLiteral(" in the fee amounts");
        case AprTable::Stage::Cells:
            break;
        }
        if (nextCell >= AprTable::CellCount)
            return QString();
        const AprTable::Cell cell = AprTable::writeOrder()[nextCell];
        return QStringLiteral(" at cell (%1, %2)").arg(cell.column).arg(cell.row);
    }
};

double number(const std::optional<QString>& text, double startValue) {
    return text ? NumberText::strToFloat(*text, Regional::decimalSeparator()) : startValue;
}

AprTable::Values inputsOf(const Options& options) {
    AprTable::Values values;
    for (int i = 0; i < AprTable::FeeCount; ++i)
        values.fees[i] = number(options.fees[i], 0.0);
    values.rateValue = number(options.rate, values.rateValue);
    values.loanValue = number(options.loan, values.loanValue);
    values.termValue = number(options.years, values.termValue);
    values.loanStep = options.loanStepIndex;
    values.feeStep = options.feeStepIndex;
    return values;
}

// A script reads exactly what the manual promises, so Qt's own notes (a locale that is not UTF-8,
// say) never reach standard error; only a fatal one, which ends the program, is told.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "corvalen-table: %s\n", message.toLocal8Bit().constData());
}

QStringList commandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The chart needs fonts but no display, as it is drawn straight into the file. Unless the user
// chose a platform, the desktop's own is tried first and the offscreen one is the fallback, so a
// missing or unreachable display never stops the PDF.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[], bool gui) {
    if (!gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The application keeps both for its lifetime.
    static std::vector<char*> arguments(argv, argv + argc);
    static char platformOption[] = "-platform";
    static QByteArray platforms;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platforms += "wayland;";
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platforms += "xcb;";
        platforms += "offscreen";
        arguments.insert(arguments.begin() + 1, {platformOption, platforms.data()});
    }
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return std::make_unique<QGuiApplication>(argc, arguments.data());
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(toolkitMessage);
    QTextStream out(stdout);
    QTextStream err(stderr);

    Options options;
    try {
        options = parseOptions(commandLine(argc, argv));
    } catch (const UsageError& e) {
        err << "corvalen-table: " << e.message << "\nTry 'corvalen-table --help'.\n";
        return BadUsage;
    }
    if (options.help) {
        out << usageText();
        return Done;
    }
    if (options.version) {
        out << "corvalen-table " << Product::Version << '\n';
        return Done;
    }
    const bool pdf = !options.pdf.isEmpty();
    const std::unique_ptr<QCoreApplication> app = application(argc, argv, pdf);
    QCoreApplication::setApplicationName(QStringLiteral("corvalen-table"));
    QCoreApplication::setApplicationVersion(QLatin1String(Product::Version));
    if (!options.locale.isEmpty())
        Regional::setLocale(QLocale(options.locale));

    TrackingGrid grid;
    try {
        const AprTable::Values inputs = inputsOf(options);
        const AprTable::Result result = AprTable::build(inputs, grid, Regional::symbols());
        if (result.termReset)
            err << "corvalen-table: " << AprTable::TermResetMessage << '\n';
        if (pdf) {
            // As in the window, a term that was reset shows as the 30 years used.
            const double term = result.termReset ? 30.0 : inputs.termValue;
            ChartPdf::write(options.pdf,
                            GridChartSource(grid, inputs.loanValue, inputs.rateValue, term));
            return Done;
        }
        std::optional<Audit> audit;
        if (options.audit)
            audit = auditTable(inputs, result);
        switch (options.format) {
        case Options::Format::Csv:
            out << renderCsv(grid);
            break;
        case Options::Format::Json:
            out << renderJson(grid, result, audit);
            break;
        case Options::Format::Text:
            out << renderText(grid, result, audit);
            break;
        }
    } catch (const EConvertError& e) {
        err << "corvalen-table: conversion error: " << e.message() << '\n';
        return CalculationFailed;
    } catch (const EMathError& e) {
        err << "corvalen-table: math error" << grid.failurePlace() << ": " << e.what() << '\n';
        return CalculationFailed;
    } catch (const EPrintError& e) {
        err << "corvalen-table: " << e.message() << '\n';
        return OutputFailed;
    }
    return Done;
}
