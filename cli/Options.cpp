#include "Options.h"

#include "AprTable.h"
#include "QuotedText.h"

#include <QLocale>

namespace {

// The builder's step amounts, as "100, 250, ..., 5000".
QString stepList() {
    QStringList steps;
    for (const char* step : AprTable::StepTexts)
        steps << QLatin1String(step);
    return steps.join(QStringLiteral(", "));
}

int stepIndex(const QString& option, const QString& value) {
    for (int i = 0; i < AprTable::StepCount; ++i) {
        if (value == QLatin1String(AprTable::StepTexts[i]))
            return i;
    }
    throw UsageError{QStringLiteral("%1 must be one of %2, not '%3'")
                         .arg(option, stepList(), QuotedText::escaped(value))};
}

Options::Format format(const QString& value) {
    if (value == QLatin1String("text"))
        return Options::Format::Text;
    if (value == QLatin1String("csv"))
        return Options::Format::Csv;
    if (value == QLatin1String("json"))
        return Options::Format::Json;
    throw UsageError{QStringLiteral("--format must be text, csv or json, not '%1'")
                         .arg(QuotedText::escaped(value))};
}

void setFee(Options& options, const QString& value) {
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    const QString category = value.left(eq);
    const qsizetype index = eq < 0 ? -1 : FeeCategories.indexOf(category);
    if (index < 0)
        throw UsageError{QStringLiteral("--fee takes CATEGORY=AMOUNT with CATEGORY one of %1")
                             .arg(FeeCategories.join(QStringLiteral(", ")))};
    if (options.fees[index])
        throw UsageError{
            QStringLiteral("fee category '%1' is given twice").arg(QuotedText::escaped(category))};
    options.fees[index] = value.mid(eq + 1);
}

// QLocale falls back to C for a name it does not know; only C and POSIX may ask for that.
QString knownLocale(const QString& name) {
    const QLocale locale(name);
    const bool asksForC = name == QLatin1String("C") || name == QLatin1String("POSIX");
    if (locale.language() == QLocale::C && !asksForC)
        throw UsageError{
            QStringLiteral("--locale: unknown locale '%1'").arg(QuotedText::escaped(name))};
    return name;
}

} // namespace

Options parseOptions(const QList<QByteArray>& raw) {
    QStringList arguments;
    for (const QByteArray& argument : raw)
        arguments << QString::fromLocal8Bit(argument);
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasInlineValue = false;
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            value = name.mid(name.indexOf(QLatin1Char('=')) + 1);
            name = name.left(name.indexOf(QLatin1Char('=')));
            hasInlineValue = true;
        }
        auto next = [&]() -> QString {
            if (hasInlineValue)
                return value;
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
            return arguments[++i];
        };
        // A file name keeps its bytes: a name that is not text in the locale stays that name.
        auto nextBytes = [&]() -> QByteArray {
            if (hasInlineValue)
                return raw[i].mid(raw[i].indexOf('=') + 1);
            next();
            return raw[i];
        };
        if (name == QLatin1String("--help") || name == QLatin1String("-h"))
            options.help = true;
        else if (name == QLatin1String("--version"))
            options.version = true;
        else if (name == QLatin1String("--audit"))
            options.audit = true;
        else if (name == QLatin1String("--loan"))
            options.loan = next();
        else if (name == QLatin1String("--rate"))
            options.rate = next();
        else if (name == QLatin1String("--years"))
            options.years = next();
        else if (name == QLatin1String("--fee"))
            setFee(options, next());
        else if (name == QLatin1String("--loan-step"))
            options.loanStepIndex = stepIndex(name, next());
        else if (name == QLatin1String("--fee-step"))
            options.feeStepIndex = stepIndex(name, next());
        else if (name == QLatin1String("--format")) {
            options.format = format(next());
            options.formatGiven = true;
        } else if (name == QLatin1String("--pdf")) {
            options.pdf = nextBytes();
            if (options.pdf.isEmpty())
                throw UsageError{QStringLiteral("--pdf needs a file name")};
        } else if (name == QLatin1String("--locale"))
            options.locale = knownLocale(next());
        else
            throw UsageError{
                QStringLiteral("unknown argument '%1'").arg(QuotedText::escaped(raw[i]))};
    }
    if (options.audit && options.format == Options::Format::Csv)
        throw UsageError{QStringLiteral("--audit goes with --format text or json, not csv")};
    if (!options.pdf.isEmpty() && (options.formatGiven || options.audit))
        throw UsageError{
            QStringLiteral("--pdf writes the chart only; it takes no --format or --audit")};
    return options;
}

QString usageText() {
    const QString text = QStringLiteral(
        "Usage: corvalen-table [--loan AMOUNT] [--rate PERCENT] [--years N]\n"
        "                      [--fee CATEGORY=AMOUNT ...] [--loan-step AMOUNT] [--fee-step "
        "AMOUNT]\n"
        "                      [--format text|csv|json] [--locale NAME] [--audit] [--pdf FILE]\n"
        "                      [--help] [--version]\n"
        "\n"
        "Prints the %2 x %3 APR table of a loan whose closing fees are financed.\n"
        "Defaults: loan 100000, rate 8.75, years 30, every fee 0, both steps 1000.\n"
        "Fee categories: origination, points, prepaid-interest, mortgage-insurance, buydown,\n"
        "                flood-check, tax-servicing, other.\n"
        "Steps: %1.\n"
        "--audit adds the exact APR of every cell and flags cells more than 0.125 points off.\n"
        "--pdf FILE writes the printed chart of the table to FILE (- for standard output) as a\n"
        "           one-page PDF instead.\n"
        "Numbers are read in the regional settings (--locale, e.g. de_DE; default: system).\n"
        "Exit status: 0 done, 1 math or conversion error, 2 usage error, 3 output not written.\n");
    return text.arg(stepList(), QString::number(AprTable::Rows),
                    QString::number(AprTable::Columns));
}
