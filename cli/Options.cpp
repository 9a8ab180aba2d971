#include "Options.h"

#include "AprTable.h"
#include "QuotedText.h"

#include <QCommandLineParser>
#include <QHash>
#include <QLocale>
#include <optional>

namespace {

const QString ProgramName = QStringLiteral("corvalen-table");

struct OptionName {
    const char* name;
    bool takesValue;
};

// "h" is the one short name, of help.
constexpr std::array<OptionName, 12> OptionNames = {{{"help", false},
                                                     {"version", false},
                                                     {"audit", false},
                                                     {"loan", true},
                                                     {"rate", true},
                                                     {"years", true},
                                                     {"fee", true},
                                                     {"loan-step", true},
                                                     {"fee-step", true},
                                                     {"format", true},
                                                     {"pdf", true},
                                                     {"locale", true}}};

bool takesValue(const QString& name) {
    for (const OptionName& option : OptionNames) {
        if (name == QLatin1String(option.name))
            return option.takesValue;
    }
    return false;
}

// The usage text is written out in full below, so the options carry no descriptions.
void addOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const OptionName& option : OptionNames) {
        QStringList names{QLatin1String(option.name)};
        if (names.first() == QLatin1String("help"))
            names.prepend(QStringLiteral("h"));
        parser.addOption(QCommandLineOption(
            names, QString(), option.takesValue ? QStringLiteral("value") : QString()));
    }
}

struct Fault {
    qsizetype at; // the argument it is about
    QString message;
};

// The parser also takes "-hh", "--h", "--" and plain words, which this command never has: each
// argument must name one option as spelled here, so each is first parsed on its own.
std::optional<Fault> firstMalformed(QCommandLineParser& parser, const QStringList& arguments,
                                    const QList<QByteArray>& raw) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Alone, an option that wants a value fails for the want of it; that is looked at below.
        parser.parse({ProgramName, argument});
        const QStringList names = parser.optionNames();
        const bool one = names.size() == 1 && parser.unknownOptionNames().isEmpty() &&
                         parser.positionalArguments().isEmpty();
        const bool spelled =
            one && (names[0].size() == 1 ? argument == QLatin1Char('-') + names[0]
                                         : argument.startsWith(QLatin1String("--")));
        if (!spelled)
            return Fault{i,
                         QStringLiteral("unknown argument '%1'").arg(QuotedText::escaped(raw[i]))};
        // A flag written with a value ("--audit=no") has always been read as the flag alone.
        if (!takesValue(names[0]) || argument.contains(QLatin1Char('=')))
            continue;
        if (i + 1 == arguments.size())
            return Fault{i, QStringLiteral("%1 needs a value").arg(argument)};
        ++i;
    }
    return std::nullopt;
}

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

// The options the parser found, each value checked in the order given. The arguments reached it
// as Latin-1, so every value turns back into its bytes: a file name stays those bytes, and text
// is read in the locale's encoding.
Options optionsOf(const QCommandLineParser& parser) {
    Options options;
    QHash<QString, qsizetype> seen;
    for (const QString& name : parser.optionNames()) {
        const QByteArray bytes =
            takesValue(name) ? parser.values(name).at(seen[name]++).toLatin1() : QByteArray();
        const QString value = QString::fromLocal8Bit(bytes);
        const QString option = QLatin1String("--") + name;
        if (name == QLatin1String("h") || name == QLatin1String("help"))
            options.help = true;
        else if (name == QLatin1String("version"))
            options.version = true;
        else if (name == QLatin1String("audit"))
            options.audit = true;
        else if (name == QLatin1String("loan"))
            options.loan = value;
        else if (name == QLatin1String("rate"))
            options.rate = value;
        else if (name == QLatin1String("years"))
            options.years = value;
        else if (name == QLatin1String("fee"))
            setFee(options, value);
        else if (name == QLatin1String("loan-step"))
            options.loanStepIndex = stepIndex(option, value);
        else if (name == QLatin1String("fee-step"))
            options.feeStepIndex = stepIndex(option, value);
        else if (name == QLatin1String("format")) {
            options.format = format(value);
            options.formatGiven = true;
        } else if (name == QLatin1String("pdf")) {
            options.pdf = bytes;
            if (options.pdf.isEmpty())
                throw UsageError{QStringLiteral("--pdf needs a file name")};
        } else if (name == QLatin1String("locale"))
            options.locale = knownLocale(value);
    }
    return options;
}

} // namespace

Options parseOptions(const QList<QByteArray>& raw) {
    QStringList arguments;
    for (const QByteArray& argument : raw)
        arguments << QString::fromLatin1(argument);
    QCommandLineParser parser;
    addOptions(parser);
    const std::optional<Fault> fault = firstMalformed(parser, arguments, raw);
    // The options before a malformed argument still count, so a bad value among them is told
    // first. The result is false only for a flag with a value, which firstMalformed lets pass.
    parser.parse(QStringList{ProgramName} + arguments.first(fault ? fault->at : arguments.size()));
    Options options = optionsOf(parser);
    if (fault)
        throw UsageError{fault->message};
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
