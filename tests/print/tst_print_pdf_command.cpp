/*
 * Runs the built table program, whose path comes from CORVALEN_TABLE, as a child process without
 * display variables, and checks its --pdf mode. It uses pdfinfo and pdftotext to check the page
 * count and text of the PDF. It also checks the exit code and stderr of each kind of failure, and
 * that a failed run leaves no file behind. The expected rows come from DefaultTable::printedRow,
 * so the test follows the program's own table data. All tests are skipped when either poppler tool
 * is missing.
 */
#include "DefaultTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps exitCode at -1 and both texts empty when table() gives up on the child, so that case fails
// every exit-code comparison.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// corvalen-table as a user without a display runs it.
Run table(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing all three variables means the child can find no display, so a passing run shows
    // that --pdf needs none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // A fixed English UTF-8 locale keeps the messages the tests compare independent of the host's
    // locale.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    // A login session gives every user a private runtime directory; a GUI start-up without
    // one warns on stderr.
    static const QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVALEN_TABLE), arguments);
    // A child still running after 30 s is abandoned, and a default Run is returned.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Returns only stdout and ignores a timeout; a missing tool has an empty path, fails to start and
// gives an empty string.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, one line per text line, blanks squeezed.
QStringList pdfLines(const QString& file) {
    QStringList lines;
    // -layout keeps a table row's cells on one line, and simplified() squeezes the column padding
    // to single spaces, so a row can be compared with its cells joined by spaces.
    for (const QString& line :
         run(tool("pdftotext"), {u"-layout"_s, file, u"-"_s}).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

} // namespace

class PdfCommandTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        if (tool("pdftotext").isEmpty() || tool("pdfinfo").isEmpty())
            QSKIP("poppler-utils is not installed");
        QVERIFY(dir.isValid());
    }

    void writesTheChartAsAOnePagePdfWithoutADisplay() {
        const QString file = dir.filePath(u"chart.pdf"_s);
        const Run result = table({u"--pdf"_s, file});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QString());
        // The pattern needs "Pages:", spaces, then 1 directly followed by a line end, so a 10- or
        // 11-page file would not match.
        QVERIFY(run(tool("pdfinfo"), {file}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
        const QStringList lines = pdfLines(file);
        QVERIFY(lines.contains(u"Chart of Annual Percentage Rates"_s));
        QVERIFY(lines.contains(u"Loan Amount: $100000 Interest Rate: 8.75% Term: 30 years"_s));
        // Every printed row of the default table must appear as one whole line, joined with single
        // spaces as pdfLines squeezes them.
        for (int r = 0; r < DefaultTable::Rows; ++r) {
            const QString line = DefaultTable::printedRow(r).join(QLatin1Char(' '));
            QVERIFY2(lines.contains(line), qPrintable(line));
        }
        // The time-stamped footer line must appear exactly once.
        QVERIFY(lines.filter(QRegularExpression(u"^Printed at \\d"_s)).size() == 1);

        // When CORVALEN_ARTIFACTS is set, a copy of the PDF and a 100 dpi PNG of it are kept
        // there. Removing the old PNG first makes the exists check prove that this run rendered
        // it.
        const QString artifacts = qEnvironmentVariable("CORVALEN_ARTIFACTS");
        if (!artifacts.isEmpty() && !tool("pdftoppm").isEmpty()) {
            QFile::remove(artifacts + u"/pdf-chart.png"_s);
            QFile::copy(file, artifacts + u"/pdf-chart.pdf"_s);
            run(tool("pdftoppm"), {u"-r"_s, u"100"_s, u"-png"_s, u"-singlefile"_s, file,
                                   artifacts + u"/pdf-chart"_s});
            QVERIFY(QFile::exists(artifacts + u"/pdf-chart.png"_s));
        }
    }

    void headerShowsTheArgumentsAsTheTableUsedThem() {
        const QString file = dir.filePath(u"header.pdf"_s);
        // --years 0 is refused with a warning, yet the run still exits 0. The header then shows a
        // 30-year term next to the loan and rate as given, with the loan's .5 kept.
        const Run result = table({u"--pdf"_s, file, u"--loan"_s, u"100000.5"_s, u"--rate"_s, u"8"_s,
                                  u"--years"_s, u"0"_s});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains(u"The number of years must be greater than 0."_s));
        QVERIFY(
            pdfLines(file).contains(u"Loan Amount: $100000.5 Interest Rate: 8% Term: 30 years"_s));
    }

    void failuresExitWithTheirCodeAndWriteNoFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 2 is expected for option misuse, 1 for a bad value or a failed calculation,
        // and 3 for an unwritable file; each message is matched as a substring of stderr.
        QTest::newRow("no file name")
            << QStringList{u"--pdf"_s, u""_s} << 2 << u"--pdf needs a file name"_s;
        QTest::newRow("with a format")
            << QStringList{u"--pdf"_s, u"@"_s, u"--format"_s, u"csv"_s} << 2 << "takes no --format";
        QTest::newRow("with an audit")
            << QStringList{u"--pdf"_s, u"@"_s, u"--audit"_s} << 2 << "takes no --format or --audit";
        QTest::newRow("rate not a number")
            << QStringList{u"--pdf"_s, u"@"_s, u"--rate"_s, u"8..75"_s} << 1
            << "'8..75' is not a valid floating point value";
        QTest::newRow("a loan of zero in the table")
            << QStringList{u"--pdf"_s, u"@"_s, u"--loan"_s, u"3000"_s} << 1 << "math error";
        QTest::newRow("directory missing")
            << QStringList{u"--pdf"_s, u"/nonexistent-corvalen/chart.pdf"_s} << 3
            << u"cannot write"_s;
    }
    void failuresExitWithTheirCodeAndWriteNoFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString file = dir.filePath(u"failed.pdf"_s);
        // Each whole "@" argument becomes a real path in the temporary directory, so the no-file
        // check looks exactly where a write would have gone.
        arguments.replaceInStrings(QRegularExpression(u"^@$"_s), file);
        const Run result = table(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A failed run must create no file at the target path and print nothing on stdout.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(result.out, QString());
    }

    void usageNamesThePdfOption() {
        const Run result = table({u"--help"_s});
        QCOMPARE(result.exitCode, 0);
        // Usage goes to stdout with exit code 0 and must list the PDF option with its argument.
        QVERIFY(result.out.contains(u"[--pdf FILE]"_s));
    }
};

QTEST_GUILESS_MAIN(PdfCommandTest)
#include "tst_print_pdf_command.moc"
