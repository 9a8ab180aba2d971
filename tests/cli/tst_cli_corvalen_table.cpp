/*
 * Runs the corvalen-table program at CORVALEN_TABLE as a child process and checks its exit code,
 * standard output and standard error. The helper strips every LC_ variable and LANGUAGE before
 * setting LANG, and LC_ALL when given, so each row decides the locale alone. The tests cover the
 * default CSV table and its locale handling, and single-line failures: exit code 1 for calculation
 * and conversion errors, 2 for argument errors. They also cover JSON output with exact APRs, the
 * audit, numbers read in a requested locale, help and version, and the equal meaning of different
 * argument spellings.
 */
#include "DefaultTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds the exit code, and the whole standard output and standard error decoded as UTF-8.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Runs in `locale` (LANG), with LC_ALL set to `forced` where that is given.
Run corvalenTable(const QStringList& arguments, const QString& locale = u"en_US.UTF-8"_s,
                  const QString& forced = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inherited LC_ variables or LANGUAGE would override LANG, so they are all removed before the
    // row's own settings are applied.
    for (const QString& name : env.keys()) {
        if (name.startsWith(u"LC_"_s) || name == u"LANGUAGE"_s)
            env.remove(name);
    }
    // An empty locale removes LANG completely, for the row that has no locale set.
    if (locale.isEmpty())
        env.remove(u"LANG"_s);
    else
        env.insert(u"LANG"_s, locale);
    if (!forced.isEmpty())
        env.insert(u"LC_ALL"_s, forced);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVALEN_TABLE), arguments);
    // A run that has not finished after 30 seconds ends the whole test binary, rather than
    // comparing partial output.
    if (!process.waitForFinished(30000))
        qFatal("corvalen-table did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CorvalenTableTest : public QObject {
    Q_OBJECT
private slots:
    void csvWithoutArgumentsIsTheDefaultTable();
    void everyLocalePrintsTheTableAndNothingElse_data();
    void everyLocalePrintsTheTableAndNothingElse();
    void failuresExitWithTheirCodeAndOneLine_data();
    void failuresExitWithTheirCodeAndOneLine();
    void aTermOfZeroWarnsAndGoesOn();
    void jsonCarriesTheTableAndTheExactAprs();
    void auditFlagsCellsOutsideTheTolerance();
    void auditTellsTheCellsItCannotSolve_data();
    void auditTellsTheCellsItCannotSolve();
    void numbersAreReadInTheRequestedLocale();
    void whatALocalePrintsReadsBackInIt_data();
    void whatALocalePrintsReadsBackInIt();
    void helpPrintsUsage();
    void helpAndVersionEndTheRun_data();
    void helpAndVersionEndTheRun();
    void spellingsReadAlike_data();
    void spellingsReadAlike();
};

void CorvalenTableTest::csvWithoutArgumentsIsTheDefaultTable() {
    // With only --format csv, the output must equal DefaultTable::csv() exactly, and standard
    // error must stay empty.
    const Run run = corvalenTable({QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, DefaultTable::csv());
    QCOMPARE(run.err, QString());
}

void CorvalenTableTest::everyLocalePrintsTheTableAndNothingElse_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("forced");
    // The rows cover LANG unset, C or POSIX set through LANG or through LC_ALL, and a locale that
    // is not installed. Each must print the default table with nothing on standard error.
    QTest::newRow("no locale set") << QString() << QString();
    QTest::newRow("LANG=C") << u"C"_s << QString();
    QTest::newRow("LC_ALL=C") << u"en_US.UTF-8"_s << u"C"_s;
    QTest::newRow("LC_ALL=POSIX") << QString() << u"POSIX"_s;
    QTest::newRow("a locale not installed") << u"xx_YY.UTF-8"_s << QString();
}

// A script reads standard output and error; no toolkit warning about the locale may reach it.
void CorvalenTableTest::everyLocalePrintsTheTableAndNothingElse() {
    QFETCH(QString, locale);
    QFETCH(QString, forced);
    const Run run = corvalenTable({u"--format"_s, u"csv"_s}, locale, forced);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, DefaultTable::csv());
    QCOMPARE(run.exitCode, 0);
}

void CorvalenTableTest::failuresExitWithTheirCodeAndOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine");
    // firstLine is the first line of standard error. Here a loan of 3000 makes row 3's loan zero,
    // so the message names cell (2, 3) as (column, row).
    QTest::newRow("math error names the cell")
        << QStringList{u"--loan"_s, u"3000"_s} << 1
        << "corvalen-table: math error at cell (2, 3): Invalid floating point operation";
    QTest::newRow("overflowing rate")
        << QStringList{u"--rate"_s, u"-1200"_s} << 1
        << "corvalen-table: math error at cell (2, 1): Invalid floating point operation";
    // When the fault arises in the fee total or in the loan amounts, the message names that stage
    // instead of a cell.
    QTest::newRow("overflowing fee total")
        << QStringList{u"--fee"_s, u"other=1e300"_s} << 1
        << "corvalen-table: math error in the fee total: Floating point overflow";
    QTest::newRow("overflowing loan amounts")
        << QStringList{u"--loan"_s, u"1e300"_s} << 1
        << "corvalen-table: math error in the loan amounts: Floating point overflow";
    QTest::newRow("conversion error")
        << QStringList{u"--loan"_s, u"12x"_s} << 1
        << "corvalen-table: conversion error: '12x' is not a valid floating point value";
    // A fractional year count fails the integer conversion whatever the output format.
    QTest::newRow("fractional term")
        << QStringList{u"--years"_s, u"2.5"_s, u"--format"_s, u"json"_s} << 1
        << "corvalen-table: conversion error: '2.5' is not a valid integer value";
    // A step must be one of the nine amounts, and the message lists them all.
    QTest::newRow("step not offered") << QStringList{u"--fee-step"_s, u"750"_s} << 2
                                      << "corvalen-table: --fee-step must be one of 100, 250, 500, "
                                         "1000, 2000, 2500, 3000, 4000, 5000, not '750'";
    QTest::newRow("fee category twice")
        << QStringList{u"--fee"_s, u"points=1"_s, u"--fee"_s, u"points=2"_s} << 2
        << "corvalen-table: fee category 'points' is given twice";
    QTest::newRow("unknown category")
        << QStringList{u"--fee"_s, u"tips=1"_s} << 2
        << "corvalen-table: --fee takes CATEGORY=AMOUNT with CATEGORY one of origination, points, "
           "prepaid-interest, mortgage-insurance, buydown, flood-check, tax-servicing, other";
    QTest::newRow("audit in csv")
        << QStringList{u"--audit"_s, u"--format"_s, u"csv"_s} << 2
        << "corvalen-table: --audit goes with --format text or json, not csv";
    QTest::newRow("unknown argument")
        << QStringList{u"--frobnicate"_s} << 2 << "corvalen-table: unknown argument '--frobnicate'";
    QTest::newRow("empty amount")
        << QStringList{u"--rate"_s, u""_s} << 1
        << "corvalen-table: conversion error: '' is not a valid floating point value";
    QTest::newRow("missing value")
        << QStringList{u"--loan"_s} << 2 << "corvalen-table: --loan needs a value";
    QTest::newRow("unknown locale") << QStringList{u"--locale"_s, u"nonsense"_s} << 2
                                    << "corvalen-table: --locale: unknown locale 'nonsense'";
    // Control characters in a value or an option name appear in the message as \xNN text, not as
    // raw bytes.
    QTest::newRow("terminal escape in a number")
        << QStringList{u"--loan"_s, u"12\x1b[2J\x07"_s} << 1
        << "corvalen-table: conversion error: '12\\x1b[2J\\x07' is not a valid floating point "
           "value";
    QTest::newRow("terminal escape in an option")
        << QStringList{u"--\x1b]0;owned\x07"_s} << 2
        << "corvalen-table: unknown argument '--\\x1b]0;owned\\x07'";
    QTest::newRow("unknown option with a value")
        << QStringList{u"--frobnicate=1"_s} << 2
        << "corvalen-table: unknown argument '--frobnicate=1'";
    // The only short option is -h. Single-dash long names, --h, -hh, -h=1, a bare word, an empty
    // argument, "-" and "--" are all unknown arguments.
    QTest::newRow("a short option never offered")
        << QStringList{u"-x"_s} << 2 << "corvalen-table: unknown argument '-x'";
    QTest::newRow("a long name with one dash")
        << QStringList{u"-loan"_s, u"5"_s} << 2 << "corvalen-table: unknown argument '-loan'";
    QTest::newRow("a long spelling of -h")
        << QStringList{u"--h"_s} << 2 << "corvalen-table: unknown argument '--h'";
    QTest::newRow("-h twice in one word")
        << QStringList{u"-hh"_s} << 2 << "corvalen-table: unknown argument '-hh'";
    QTest::newRow("-h with a value")
        << QStringList{u"-h=1"_s} << 2 << "corvalen-table: unknown argument '-h=1'";
    QTest::newRow("a word that is no option") << QStringList{u"--loan"_s, u"5"_s, u"250000"_s} << 2
                                              << "corvalen-table: unknown argument '250000'";
    QTest::newRow("an empty argument")
        << QStringList{u""_s} << 2 << "corvalen-table: unknown argument ''";
    QTest::newRow("a lone dash") << QStringList{u"-"_s} << 2
                                 << "corvalen-table: unknown argument '-'";
    QTest::newRow("a double dash") << QStringList{u"--"_s, u"--loan"_s, u"5"_s} << 2
                                   << "corvalen-table: unknown argument '--'";
    // An unknown argument fails the run even when --help is also given.
    QTest::newRow("help does not excuse an unknown argument")
        << QStringList{u"--help"_s, u"--frobnicate"_s} << 2
        << "corvalen-table: unknown argument '--frobnicate'";
    QTest::newRow("missing value after other options")
        << QStringList{u"--rate"_s, u"5"_s, u"--fee"_s} << 2
        << "corvalen-table: --fee needs a value";
    QTest::newRow("missing file name")
        << QStringList{u"--pdf"_s} << 2 << "corvalen-table: --pdf needs a value";
    QTest::newRow("empty file name")
        << QStringList{u"--pdf="_s} << 2 << "corvalen-table: --pdf needs a file name";
    // The next argument is taken as the value even when it starts with dashes, so it fails as a
    // number rather than being read as an option.
    QTest::newRow("a value that looks like an option is the value")
        << QStringList{u"--loan"_s, u"--rate"_s} << 1
        << "corvalen-table: conversion error: '--rate' is not a valid floating point value";
    // An empty --years= value fails the float conversion, before any integer check.
    QTest::newRow("empty value after =")
        << QStringList{u"--years="_s} << 1
        << "corvalen-table: conversion error: '' is not a valid floating point value";
    // Each repetition of a step is checked, so a bad first value fails even though the last value
    // is valid.
    QTest::newRow("every repetition of a step is checked")
        << QStringList{u"--loan-step"_s, u"750"_s, u"--loan-step"_s, u"1000"_s} << 2
        << "corvalen-table: --loan-step must be one of 100, 250, 500, 1000, 2000, 2500, 3000, "
           "4000, "
           "5000, not '750'";
    QTest::newRow("a fee twice in both spellings")
        << QStringList{u"--fee=points=1"_s, u"--fee"_s, u"points=2"_s} << 2
        << "corvalen-table: fee category 'points' is given twice";
    // Faults are reported in the order the arguments are given, so whichever bad argument comes
    // first is the one named.
    QTest::newRow("the first fault in the order given: a bad value")
        << QStringList{u"--format"_s, u"xml"_s, u"--frobnicate"_s} << 2
        << "corvalen-table: --format must be text, csv or json, not 'xml'";
    QTest::newRow("the first fault in the order given: an unknown argument")
        << QStringList{u"--frobnicate"_s, u"--format"_s, u"xml"_s} << 2
        << "corvalen-table: unknown argument '--frobnicate'";
    // The quoted value is cut after 40 characters, QuotedText::Limit, and ends with an ellipsis.
    QTest::newRow("a huge argument is cut")
        << QStringList{u"--format"_s, QString(131000, u'x')} << 2
        << u"corvalen-table: --format must be text, csv or json, not '"_s + QString(40, u'x') +
               QChar(0x2026) + u"'"_s;
}

void CorvalenTableTest::failuresExitWithTheirCodeAndOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    const Run run = corvalenTable(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Only the first line of standard error is compared, and a failed run must print nothing to
    // standard output.
    QCOMPARE(run.err.section(QLatin1Char('\n'), 0, 0), firstLine);
    QCOMPARE(run.out, QString());
}

void CorvalenTableTest::aTermOfZeroWarnsAndGoesOn() {
    // A zero term prints one warning, keeps exit code 0 and prints the 30-year default table.
    const Run run = corvalenTable({u"--years"_s, u"0"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err,
             QStringLiteral("corvalen-table: The number of years must be greater than 0.\n"));
    QCOMPARE(run.out, DefaultTable::csv());
}

void CorvalenTableTest::jsonCarriesTheTableAndTheExactAprs() {
    // The fees 1500 + 100 total 1600, so with a fee step of 250 header column 3 is $1,850.00.
    const Run run =
        corvalenTable({u"--format"_s, u"json"_s, u"--fee"_s, u"origination=1500"_s, u"--fee"_s,
                       u"other=100"_s, u"--fee-step"_s, u"250"_s, u"--loan-step"_s, u"2500"_s});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(root[u"feeTotal"].toDouble(), 1600.0);
    QCOMPARE(root[u"payments"].toInteger(), 360);
    QCOMPARE(root[u"termReset"].toBool(), false);
    QCOMPARE(root[u"loanStep"].toDouble(), 2500.0);
    QCOMPARE(root[u"feeStep"].toDouble(), 250.0);
    const QJsonArray cells = root[u"cells"].toArray();
    // The cells are 12 rows by 8 columns. The apr array holds the 11 × 6 numbers behind columns 2
    // to 7 of rows 1 to 11.
    QCOMPARE(cells.size(), 12);
    QCOMPARE(cells[0].toArray().size(), 8);
    QCOMPARE(cells[0].toArray()[0].toString(), QStringLiteral(" Loan/Fees"));
    QCOMPARE(cells[0].toArray()[3].toString(), QStringLiteral("$1,850.00"));
    QCOMPARE(cells[6].toArray()[0].toString(), QStringLiteral("$100,000.00"));
    const QJsonArray apr = root[u"apr"].toArray();
    QCOMPARE(apr.size(), 11);
    QCOMPARE(apr[0].toArray().size(), 6);
    // apr[5][0] is cell (2, 6). Printed with three decimals in the " N%" form, it must equal that
    // cell's text.
    QCOMPARE(QStringLiteral(" %1%").arg(apr[5].toArray()[0].toDouble(), 0, 'f', 3),
             cells[6].toArray()[2].toString());
    // Without --audit, the JSON has no audit key.
    QVERIFY(!root.contains(u"audit"));
}

void CorvalenTableTest::auditFlagsCellsOutsideTheTolerance() {
    const Run run = corvalenTable(
        {u"--format"_s, u"json"_s, u"--audit"_s, u"--rate"_s, u"5"_s, u"--years"_s, u"1"_s});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray audit = root[u"audit"].toArray();
    QCOMPARE(audit.size(), 11);
    const QJsonObject base = audit[5].toArray()[0].toObject();
    QCOMPARE(base[u"steps"].toInt(), 99);
    QVERIFY(std::fabs(base[u"exact"].toDouble() - 5.0) < 1e-9);
    QCOMPARE(base[u"outsideTolerance"].toBool(), true);
    const Run text = corvalenTable({u"--audit"_s, u"--rate"_s, u"5"_s, u"--years"_s, u"1"_s});
    // The text audit names the cell, its loan and fee amounts, the table APR, the exact APR and
    // the step count.
    QVERIFY(text.out.contains(
        QStringLiteral("(2, 6) $100,000.00 + $0.00: table 5.3482, exact 5.0000, 99 steps")));
    // With default inputs, no cell is flagged.
    const Run usual = corvalenTable({u"--format"_s, u"json"_s, u"--audit"_s});
    for (const QJsonValue& row :
         QJsonDocument::fromJson(usual.out.toUtf8()).object()[u"audit"].toArray())
        for (const QJsonValue& cell : row.toArray())
            QCOMPARE(cell.toObject()[u"outsideTolerance"].toBool(), false);
}

void CorvalenTableTest::auditTellsTheCellsItCannotSolve_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("audit");
    // audit is a fragment that must appear in the text output, and unsolved lists the cells whose
    // exact APR must be null in the JSON.
    QTest::addColumn<QStringList>("unsolved"); // "column,row" of cells whose exact APR is null
    // (2, 1) finances nothing, so it has no root; the solver runs out of steps on the other three.
    QTest::newRow("fees that cancel the loan")
        << QStringList{u"--loan"_s, u"100000"_s, u"--fee"_s, u"other=-95000"_s}
        << u"Audit: 4 APR cell(s) could not be solved for the exact APR:\n"
           "  (2, 1) $95,000.00 + ($95,000.00): table 0.0000, 2 steps\n"
           "  (3, 1) $95,000.00 + ($94,000.00): table 0.0000, 4 steps\n"
           "  (2, 2) $96,000.00 + ($95,000.00): table 0.0000, 4 steps\n"
           "  (2, 3) $97,000.00 + ($95,000.00): table 0.0000, 4 steps\n"_s
        << QStringList{u"2,1"_s, u"3,1"_s, u"2,2"_s, u"2,3"_s};
    // A −200000 fee makes every loan row's financed amount negative, so all 11 × 6 = 66 APR cells
    // are unsolved. The JSON check uses only the first and last of them.
    QTest::newRow("nothing financed anywhere")
        << QStringList{u"--fee"_s, u"other=-200000"_s}
        << u"\nAudit: 66 APR cell(s) could not be solved for the exact APR:\n"
           "  (2, 1) $95,000.00 + ($200,000.00): table -10.4341, 99 steps\n"_s
        << QStringList{u"2,1"_s, u"7,11"_s};
    // With default inputs, the text states that every APR is within 0.125 points.
    QTest::newRow("every cell solved")
        << QStringList{} << u"\nAudit: every APR is within 0.125 points of the exact APR.\n"_s
        << QStringList{};
}

// A cell without an exact APR is told as such, never passed over as within the tolerance.
void CorvalenTableTest::auditTellsTheCellsItCannotSolve() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, audit);
    QFETCH(QStringList, unsolved);
    const Run text = corvalenTable(arguments + QStringList{u"--audit"_s});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(audit), qPrintable(text.out));
    // The "could not be solved" text appears exactly when some cell is unsolved.
    QCOMPARE(text.out.contains(u"could not be solved"_s), !unsolved.isEmpty());
    // No summary that covers only the solved APRs may stand in for the report on the unsolved
    // ones.
    QVERIFY(!text.out.contains(u"every solved APR"_s));
    const Run json = corvalenTable(arguments + QStringList{u"--audit"_s, u"--format"_s, u"json"_s});
    QCOMPARE(json.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object()[u"audit"].toArray();
    for (const QString& cell : unsolved) {
        const int column = cell.section(u',', 0, 0).toInt();
        const int row = cell.section(u',', 1, 1).toInt();
        // Audit rows start at table row 1 and their entries at column 2, hence the offsets.
        const QJsonObject entry = rows[row - 1].toArray()[column - 2].toObject();
        QVERIFY2(entry[u"exact"].isNull(), qPrintable(cell));
        // An unsolved cell must not also be flagged as outside the tolerance.
        QCOMPARE(entry[u"outsideTolerance"].toBool(), false);
    }
}

void CorvalenTableTest::numbersAreReadInTheRequestedLocale() {
    // Under de_DE, "100000,5" reads as 100000.5. The output uses de_DE's currency form, with a
    // no-break space before the € sign.
    const Run run = corvalenTable(
        {u"--locale"_s, u"de_DE"_s, u"--loan"_s, u"100000,5"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QString::fromUtf8("\" Loan/Fees\",\"IR\",\"0,00\u00a0€\"")));
    QVERIFY(run.out.contains(QString::fromUtf8("\"100.000,50\u00a0€\",\" 8,750%\"")));
}

void CorvalenTableTest::whatALocalePrintsReadsBackInIt_data() {
    QTest::addColumn<QString>("locale");
    // zero is the locale's digit zero. Every digit printed in the table must lie between it and
    // zero + 9.
    QTest::addColumn<QChar>("zero");
    QTest::newRow("en_US, ASCII digits") << u"en_US"_s << QChar(u'0');
    QTest::newRow("de_DE, decimal comma") << u"de_DE"_s << QChar(u'0');
    QTest::newRow("ar_EG, Arabic-Indic digits") << u"ar_EG"_s << QChar(0x0660);
    QTest::newRow("fa_IR, Persian digits") << u"fa_IR"_s << QChar(0x06f0);
}

// One digit system for the whole table, and the percent it prints is a rate it reads.
void CorvalenTableTest::whatALocalePrintsReadsBackInIt() {
    QFETCH(QString, locale);
    QFETCH(QChar, zero);
    const Run printed = corvalenTable({u"--locale"_s, locale, u"--format"_s, u"json"_s});
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
    const QJsonArray cells =
        QJsonDocument::fromJson(printed.out.toUtf8()).object()[u"cells"].toArray();
    QCOMPARE(cells.size(), 12);
    for (qsizetype r = 0; r < cells.size(); ++r) {
        // Row 0 has labels in columns 0 and 1, so checking starts at column 2 there.
        for (qsizetype c = r == 0 ? 2 : 0; c < 8; ++c) {
            const QString cell = cells[r].toArray()[c].toString();
            for (QChar ch : cell) {
                const bool otherDigits =
                    ch.isDigit() && (ch < zero || ch > QChar(zero.unicode() + 9));
                QVERIFY2(!otherDigits, qPrintable(u"(%1, %2) %3"_s.arg(c).arg(r).arg(cell)));
            }
        }
    }
    // The rate as printed gives the same table; an APR as printed becomes the rate shown.
    const QString rateText = cells[6].toArray()[1].toString().trimmed().chopped(1);
    const Run same =
        corvalenTable({u"--locale"_s, locale, u"--rate"_s, rateText, u"--format"_s, u"json"_s});
    QVERIFY2(same.exitCode == 0, qPrintable(same.err));
    // Feeding the printed default rate back in must give byte-identical JSON.
    QCOMPARE(same.out, printed.out);
    // The APR in row 6, column 4, given back as the rate, must print identically in column 1.
    const QString apr = cells[6].toArray()[4].toString();
    const Run reread = corvalenTable(
        {u"--locale"_s, locale, u"--rate"_s, apr.trimmed().chopped(1), u"--format"_s, u"json"_s});
    QVERIFY2(reread.exitCode == 0, qPrintable(reread.err));
    const QJsonArray rereadCells =
        QJsonDocument::fromJson(reread.out.toUtf8()).object()[u"cells"].toArray();
    QCOMPARE(rereadCells[6].toArray()[1].toString(), apr);
}

void CorvalenTableTest::helpPrintsUsage() {
    const Run run = corvalenTable({u"--help"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Usage: corvalen-table")));
}

void CorvalenTableTest::helpAndVersionEndTheRun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    const QString usage = u"Usage: corvalen-table [--loan AMOUNT] [--rate PERCENT] [--years N]"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << usage;
    // -h and --help win over --version in either order. --version alone prints the program name
    // first.
    QTest::newRow("-h") << QStringList{u"-h"_s} << usage;
    QTest::newRow("help wins over version") << QStringList{u"--version"_s, u"-h"_s} << usage;
    QTest::newRow("help among other options")
        << QStringList{u"--loan"_s, u"5"_s, u"--help"_s, u"--audit"_s} << usage;
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"corvalen-table "_s;
    QTest::newRow("--version among other options")
        << QStringList{u"--format=json"_s, u"--version"_s} << u"corvalen-table "_s;
}

// Help and version print to standard output and leave the table undone, whatever else is given.
void CorvalenTableTest::helpAndVersionEndTheRun() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    // Whatever else is given, no table header is printed and standard error stays empty.
    const Run run = corvalenTable(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(firstLine), qPrintable(run.out));
    QVERIFY(!run.out.contains(u"Loan/Fees"_s));
}

void CorvalenTableTest::spellingsReadAlike_data() {
    QTest::addColumn<QStringList>("spelled");
    QTest::addColumn<QStringList>("plain");
    // spelled is a set of arguments that must give the same run as plain.
    QTest::newRow("--opt=value") << QStringList{u"--loan=250000"_s, u"--rate=6.5"_s,
                                                u"--years=15"_s, u"--format=json"_s}
                                 << QStringList{u"--loan"_s,   u"250000"_s,  u"--rate"_s,
                                                u"6.5"_s,      u"--years"_s, u"15"_s,
                                                u"--format"_s, u"json"_s};
    QTest::newRow("--fee=CATEGORY=AMOUNT")
        << QStringList{u"--fee=points=1000"_s, u"--fee=other=50.5"_s, u"--format=csv"_s}
        << QStringList{u"--fee"_s,      u"points=1000"_s, u"--fee"_s,
                       u"other=50.5"_s, u"--format"_s,    u"csv"_s};
    QTest::newRow("steps with =") << QStringList{u"--loan-step=2500"_s, u"--fee-step=250"_s}
                                  << QStringList{u"--loan-step"_s, u"2500"_s, u"--fee-step"_s,
                                                 u"250"_s};
    QTest::newRow("a value that starts with a dash")
        << QStringList{u"--rate"_s, u"-5"_s, u"--fee"_s, u"other=-500"_s}
        << QStringList{u"--rate=-5"_s, u"--fee=other=-500"_s};
    QTest::newRow("a value with = in it") << QStringList{u"--fee=origination=1500"_s}
                                          << QStringList{u"--fee"_s, u"origination=1500"_s};
    // The last --loan and the last --format count, and earlier values are dropped.
    QTest::newRow("a repeated option: the last counts")
        << QStringList{u"--loan"_s, u"1"_s,        u"--loan=250000"_s, u"--format"_s,
                       u"csv"_s,    u"--format"_s, u"json"_s}
        << QStringList{u"--loan"_s, u"250000"_s, u"--format"_s, u"json"_s};
    // The order of the fees does not change the result.
    QTest::newRow("fees in another order")
        << QStringList{u"--fee"_s, u"other=100"_s, u"--fee"_s, u"points=1000"_s}
        << QStringList{u"--fee"_s, u"points=1000"_s, u"--fee"_s, u"other=100"_s};
    QTest::newRow("--locale=NAME")
        << QStringList{u"--locale=de_DE"_s, u"--loan=100000,5"_s}
        << QStringList{u"--locale"_s, u"de_DE"_s, u"--loan"_s, u"100000,5"_s};
    // --audit=no still turns the audit on, because a flag ignores its value.
    QTest::newRow("a flag with a value reads as the flag")
        << QStringList{u"--audit=no"_s, u"--rate"_s, u"5"_s, u"--years"_s, u"1"_s}
        << QStringList{u"--audit"_s, u"--rate"_s, u"5"_s, u"--years"_s, u"1"_s};
    // Standard error is compared too, so --years=0 must warn exactly once in both spellings.
    QTest::newRow("a term reset, told once")
        << QStringList{u"--years=0"_s} << QStringList{u"--years"_s, u"0"_s};
}

// Every spelling the command takes gives the same run as the plain one.
void CorvalenTableTest::spellingsReadAlike() {
    QFETCH(QStringList, spelled);
    QFETCH(QStringList, plain);
    const Run expected = corvalenTable(plain);
    // The plain run must itself succeed and print output, so the test never compares two failures.
    QCOMPARE(expected.exitCode, 0);
    QVERIFY(!expected.out.isEmpty());
    const Run run = corvalenTable(spelled);
    QCOMPARE(run.exitCode, expected.exitCode);
    QCOMPARE(run.err, expected.err);
    QCOMPARE(run.out, expected.out);
}

QTEST_GUILESS_MAIN(CorvalenTableTest)
#include "tst_cli_corvalen_table.moc"
