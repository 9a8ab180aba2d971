#include "CalcErrors.h"
#include "ChartPdf.h"
#include "FileOutput.h"
#include "GridChartSource.h"
#include "NumberText.h"
#include "Options.h"
#include "PrintError.h"
#include "Product.h"
#include "QuotedText.h"
#include "Regional.h"
#include "Report.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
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
    if (!text)
        return startValue;
    try {
        return NumberText::strToFloat(*text, Regional::symbols());
    } catch (const EConvertError&) {
        // The message quotes the argument, so it is shown escaped and cut, not as typed.
        throw EConvertError::notFloat(QuotedText::escaped(*text));
    }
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

QList<QByteArray> commandLine(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

// A closed standard stream gets a placeholder, so no file opened later takes its number: the
// table is never written into the PDF, and a write to a closed stdout fails (EBADF) as it should.
bool holdStandardStreams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) < 0 &&
            ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) != fd)
            return false;
    }
    return true;
}

// The chart needs fonts but no display, as it is drawn straight into the file: the offscreen
// platform always, so a missing, foreign or unanswering display never stops or delays the PDF.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[], bool gui) {
    if (!gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The application keeps both for its lifetime.
    static std::vector<char*> arguments(argv, argv + argc);
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    arguments.insert(arguments.begin() + 1, {platformOption, offscreen});
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // The platform start-up looks for a sandbox marker in the runtime folder; without
    // XDG_RUNTIME_DIR Qt makes one in the temporary folder for that, so for this moment the
    // temporary folder is a path where nothing can be made and the look-up fails quietly.
    const bool noRuntimeFolder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
    const std::optional<QByteArray> tmpdir =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    if (noRuntimeFolder)
        qputenv("TMPDIR", "/dev/null");
    auto app = std::make_unique<QGuiApplication>(argc, arguments.data());
    if (noRuntimeFolder && tmpdir)
        qputenv("TMPDIR", *tmpdir);
    else if (noRuntimeFolder)
        qunsetenv("TMPDIR");
    return app;
}

// Standard output, every byte checked; a failure ends the run with OutputFailed.
void print(const QString& text) {
    FileOutput::writeStandardOutput(text.toUtf8());
}

int run(int argc, char* argv[]) {
    QTextStream err(stderr);
    Options options;
    try {
        options = parseOptions(commandLine(argc, argv));
    } catch (const UsageError& e) {
        err << "corvalen-table: " << e.message << "\nTry 'corvalen-table --help'.\n";
        return BadUsage;
    }
    if (options.help) {
        print(usageText());
        return Done;
    }
    if (options.version) {
        print(QStringLiteral("corvalen-table %1\n").arg(QLatin1String(Product::Version)));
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
        if (result.termReset) {
            err << "corvalen-table: " << AprTable::TermResetMessage << '\n';
            err.flush();
        }
        if (pdf) {
            // As in the window, a term that was reset shows as the 30 years used.
            const double term = result.termReset ? 30.0 : inputs.termValue;
            const QByteArray chart =
                ChartPdf::render(GridChartSource(grid, inputs.loanValue, inputs.rateValue, term));
            if (options.pdf == "-")
                FileOutput::writeStandardOutput(chart);
            else
                FileOutput::write(options.pdf, chart);
            return Done;
        }
        std::optional<Audit> audit;
        if (options.audit)
            audit = auditTable(inputs, result);
        switch (options.format) {
        case Options::Format::Csv:
            print(renderCsv(grid));
            break;
        case Options::Format::Json:
            print(renderJson(grid, result, audit));
            break;
        case Options::Format::Text:
            print(renderText(grid, result, audit));
            break;
        }
    } catch (const EConvertError& e) {
        err << "corvalen-table: conversion error: " << e.message() << '\n';
        return CalculationFailed;
    } catch (const EMathError& e) {
        err << "corvalen-table: math error" << grid.failurePlace() << ": " << e.what() << '\n';
        return CalculationFailed;
    }
    return Done;
}

} // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit the write fails with EFBIG and is reported, not killed by a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!holdStandardStreams()) {
        std::fprintf(stderr, "corvalen-table: cannot hold the closed standard streams\n");
        return OutputFailed;
    }
    qInstallMessageHandler(toolkitMessage);
    try {
        return run(argc, argv);
    } catch (const EPrintError& e) {
        QTextStream(stderr) << "corvalen-table: " << e.message() << '\n';
        return OutputFailed;
    }
}
