/*
 * Tests the mortgage payment chart report by laying it out on a letter page and reading back what
 * was drawn. init() gives each test a fresh printer object and chart, a FakePrintTarget in place
 * of the system printer, and a FakeChartSource whose rows start as the grid AprTable builds from
 * its default values. layOut() asks the chart's report for its pages and captures each one as
 * positioned texts and rectangles, and detailLines() keeps only the lines between the body top and
 * the footer. Other tests call the chart's event handlers directly, or go through PrintPreview()
 * with an OnPreview hook that inspects the stored pages.
 */
#include "AprTable.h"
#include "DefaultTable.h"
#include "FakeChartSource.h"
#include "FakePrintTarget.h"
#include "PageCapture.h"
#include "PagePainter.h"
#include "QRLabel.h"
#include "QRPrinter.h"
#include "QRSysData.h"
#include "Qrchart.h"
#include "QuickReport.h"
#include "Regional.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
const PageGeometry Letter = PageGeometry::fromLayout(PageGeometry::fallbackLayout(UnitedStates));
// 316 is where the page header band starts on page one, since the header tests read the lines from
// 316 to BodyTop; on later pages the body starts at 75.
constexpr qreal BodyTop = 316 + 75; // title and page header on the first page
// smallPaperHoldsTheWholeChart also subtracts 109 from the printable height, so this is the
// footer's top on a page whose printable area is 1008 high.
constexpr qreal FooterTop = 1008 - 109;

// Built afresh from the default values on each call, so a test that replaces source.rows cannot
// change the rows later tests expect.
QList<QStringList> builtGrid() {
    AprTable::Grid grid;
    AprTable::build(AprTable::Values(), grid, Regional::symbols());
    QList<QStringList> rows;
    for (const auto& row : grid.cells) {
        QStringList texts;
        for (const QString& cell : row)
            texts << cell;
        rows << texts;
    }
    return rows;
}

// A printer object and a chart printing on it, made afresh for each test.
struct ChartInUse {
    // Declared before chart, so it is constructed first and destroyed last; the chart is built
    // holding this printer.
    TQRPrinter printer;
    TQRPaymentChart chart{printer};
};

// Gives the line expected for a grid row: blank cells are dropped and the rest trimmed and joined
// with '|', so {" 8.75", "", "x"} gives "8.75|x".
QString joined(const QStringList& row) {
    QStringList trimmed;
    for (const QString& text : row) {
        if (!text.trimmed().isEmpty())
            trimmed << text.trimmed();
    }
    return trimmed.join(QLatin1Char('|'));
}

} // namespace

class ChartTest : public QObject {
    Q_OBJECT

private:
    // The chart holds only a pointer to this, so it lives in the test object and outlives every
    // chart made in init.
    FakeChartSource source;
    // Rebuilt in init and destroyed in cleanup, so no stored pages, hooks or target carry over
    // from one test to the next.
    std::unique_ptr<ChartInUse> inUse;

    TQRPrinter& printer() { return inUse->printer; }
    TQRPaymentChart& chart() { return inUse->chart; }

    // Lays out on the Letter geometry directly, without going through PrintPreview or its hook.
    QList<PageContent> layOut() {
        QList<PageContent> pages;
        for (const QPicture& page : chart().Rep->layOut(Letter))
            pages << capturePage(page);
        return pages;
    }
    static QStringList detailLines(const QList<PageContent>& pages) {
        QStringList lines;
        for (int i = 0; i < pages.size(); ++i)
            lines << pages[i].lines(i == 0 ? BodyTop : 75, FooterTop);
        return lines;
    }

private slots:
    void init() {
        Regional::setLocale(UnitedStates);
        // Assigned whole, which also clears badValue and rowCountCalls left by the previous test.
        source = FakeChartSource();
        source.rows = builtGrid();
        inUse = std::make_unique<ChartInUse>();
        chart().setSource(&source);
        // The fake target reports a US letter page, which matches Letter.
        printer().setTarget(std::make_unique<FakePrintTarget>());
    }
    void cleanup() { inUse.reset(); }

    void pageHeaderShowsTheValuesInGeneralNumberForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("loan");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("term");
        QTest::addColumn<QString>("loanText");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("termText");
        // Values appear in general number form: no thousands separator, trailing zeros dropped and
        // the sign stays $ whatever the locale.
        QTest::newRow("start values") << "en_US" << 100000.0 << 8.75 << 30.0 << "$100000"
                                      << "8.75%"
                                      << "30 years";
        QTest::newRow("fraction of a loan") << "en_US" << 100000.5 << 8.75 << 30.0 << "$100000.5"
                                            << "8.75%"
                                            << "30 years";
        QTest::newRow("whole rate drops its decimals")
            << "en_US" << 100000.0 << 8.0 << 30.0 << "$100000"
            << "8%"
            << "30 years";
        // A third prints as 15 significant digits, 0.333333333333333.
        QTest::newRow("no thousands separators, 15 digits")
            << "en_US" << 123456789012.345 << 1.0 / 3.0 << 1.0 << "$123456789012.345"
            << "0.333333333333333%"
            << "1 years";
        // 1e15 and 0.00001 switch to scientific form with a capital E and no padding of the
        // exponent.
        QTest::newRow("huge and tiny in scientific form")
            << "en_US" << 1e15 << 0.00001 << 30.0 << "$1E15"
            << "1E-5%"
            << "30 years";
        // Under de_DE only the decimal separator changes, to a comma.
        QTest::newRow("regional decimal separator")
            << "de_DE" << 100000.5 << 8.75 << 30.0 << "$100000,5"
            << "8,75%"
            << "30 years";
    }
    void pageHeaderShowsTheValuesInGeneralNumberForm() {
        QFETCH(QString, locale);
        QFETCH(double, loan);
        QFETCH(double, rate);
        QFETCH(double, term);
        // Overrides the en_US that init set, for this layout only.
        Regional::setLocale(QLocale(locale));
        source.loan = loan;
        source.rate = rate;
        source.term = term;
        QFETCH(QString, loanText);
        QFETCH(QString, rateText);
        QFETCH(QString, termText);
        const PageContent page = layOut().value(0);
        // The band from 316 to BodyTop must hold exactly one line, captions and values together.
        QCOMPARE(page.lines(316, BodyTop),
                 QStringList({QStringLiteral("Loan Amount:|%1|Interest Rate:|%2|Term:|%3")
                                  .arg(loanText, rateText, termText)}));
    }

    void everyGridRowIsOneDetailLineWithTheHeadingRowFirst() {
        const QList<PageContent> pages = layOut();
        QCOMPARE(pages.size(), 1);
        QStringList expected;
        for (int r = 0; r < DefaultTable::Rows; ++r)
            expected << DefaultTable::printedRow(r).join(QLatin1Char('|'));
        QCOMPARE(detailLines(pages), expected);
        // The heading row is the first line directly under BodyTop, within one 24-unit row.
        QCOMPARE(pages[0].lines(BodyTop, BodyTop + 24).value(0), expected.first());
        // Each of the 12 rows draws 8 outlines.
        QCOMPARE(pages[0].outlines(), 12 * 8);
        // 12 data rows plus the one closing call that finds no row left.
        QCOMPARE(source.rowCountCalls, 13); // the row count is read on every call
    }

    // Drives the handlers as the report would: BeforePrint, then NeedData with more preset true on
    // the first call only. Each of the 12 calls must set more and load row call - 1 into the
    // labels; the 13th must clear more and empty every label.
    void theCallAfterTheLastRowClearsTheFlagAndTheLabels() {
        bool run = true;
        chart().RepBeforePrint(run);
        QVERIFY(run);
        for (int call = 1; call <= 12; ++call) {
            bool more = call == 1;
            chart().RepNeedData(more);
            QVERIFY2(more, qPrintable(QStringLiteral("call %1").arg(call)));
            QCOMPARE(chart().lblColumn[0]->text(), source.rows[call - 1][0]);
        }
        bool more = false;
        chart().RepNeedData(more);
        QVERIFY(!more);
        for (const TQRLabel* label : chart().lblColumn)
            QVERIFY(label->text().isEmpty());
    }

    void aGridOfNRowsGivesNDetailLines_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // Even an empty grid gives one page with title, header and footer.
        QTest::newRow("empty grid") << 0 << 1;
        QTest::newRow("one row") << 1 << 1;
        // 508 / 24 is 21.2, so 21 whole rows.
        QTest::newRow("first page full") << 21 << 1; // (899 - 391) / 24 rows fit under the title
        QTest::newRow("one more starts a page") << 22 << 2;
        // (899 - 75) / 24 is 34.3, so 34 rows; 56 rows need a third page.
        QTest::newRow("three pages") << 21 + 34 + 1 << 3; // 34 rows fit under a page header
    }
    void aGridOfNRowsGivesNDetailLines() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        source.rows = FakeChartSource::numberedRows(rows);
        const QList<PageContent> laidOut = layOut();
        QCOMPARE(laidOut.size(), pages);
        QStringList expected;
        for (const QStringList& row : source.rows)
            expected << row.join(QLatin1Char('|'));
        QCOMPARE(detailLines(laidOut), expected);
        for (const PageContent& page : laidOut) {
            // Every page repeats the page header and footer; only the first carries the title.
            QVERIFY(page.find(QStringLiteral("Loan Amount:")));
            QVERIFY(
                page.find(QStringLiteral("Please check with your own financial advisor before")));
        }
        QCOMPARE(laidOut.count(), pages);
        QVERIFY(laidOut[0].find(QStringLiteral("Chart of Annual Percentage Rates")));
        for (int i = 1; i < laidOut.size(); ++i)
            QVERIFY(!laidOut[i].find(QStringLiteral("Chart of Annual Percentage Rates")));
    }

    // The second layout must begin at the first row again, so the position left by the first run
    // must be reset before printing.
    void twoRunsInARowPrintTheSameLines() {
        const QStringList first = detailLines(layOut());
        const QStringList second = detailLines(layOut());
        QCOMPARE(first.size(), 12);
        QCOMPARE(second, first);
    }

    void smallPaperHoldsTheWholeChart_data() {
        QTest::addColumn<QSizeF>("paper"); // inches
        QTest::addColumn<qreal>("margin"); // layout units on every side
        // Margins of 12 on each side shrink the printable area by 24 in each direction.
        QTest::newRow("index card 3 x 5 in") << QSizeF(3, 5) << 0.0;
        QTest::newRow("card 5 x 3.5 in") << QSizeF(5, 3.5) << 0.0;
        QTest::newRow("A6") << QSizeF(105 / 25.4, 148 / 25.4) << 0.0;
        QTest::newRow("A6 with margins") << QSizeF(105 / 25.4, 148 / 25.4) << 12.0;
        QTest::newRow("wide strip 8.5 x 3 in") << QSizeF(8.5, 3) << 12.0;
    }
    // Each page played as the printer plays it, scaled into the paper's printable area: nothing
    // falls outside it, and every detail line is printed once, clear of the footer.
    void smallPaperHoldsTheWholeChart() {
        QFETCH(QSizeF, paper);
        QFETCH(qreal, margin);
        auto target = std::make_unique<FakePrintTarget>();
        target->page.paper = paper * PageGeometry::UnitsPerInch;
        target->page.printable =
            QRectF(QPointF(margin, margin), target->page.paper - QSizeF(2 * margin, 2 * margin));
        // The sheets are checked in a frame at 0,0 of the printable size, the area each page is
        // scaled into.
        const QRectF printable(QPointF(0, 0), target->page.printable.size());
        printer().setTarget(std::move(target));
        PageGeometry laidOutOn;
        QList<PageContent> sheets;
        // Records the geometry the chart was laid out on and plays each stored page scaled from
        // that geometry's printable size into the small printable area.
        printer().OnPreview = [&] {
            laidOutOn = printer().pageGeometry();
            for (const QPicture& page : printer().pages()) {
                QPicture sheet;
                QPainter painter(&sheet);
                PagePainter::drawScaled(painter, page, laidOutOn.printable.size(), printable);
                painter.end();
                sheets << capturePage(sheet);
            }
        };
        chart().PrintPreview();
        QVERIFY(!sheets.isEmpty());

        // The width ratio is used as the scale for heights too.
        const qreal scale = printable.width() / laidOutOn.printable.width();
        // The lowest top a detail line may have: the footer's top less the 21-unit height of a
        // detail box, scaled; on a 1008-high layout that is 1008 - 109 - 21 = 878 before scaling.
        const qreal lastDetailTop = (laidOutOn.printable.height() - 109 - 21) * scale;
        // Half a unit of slack on each side for scaled coordinates that fall just outside.
        const QRectF inside = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
        QMap<QString, int> printed;
        QMap<QString, int> clearOfFooter;
        for (const PageContent& sheet : sheets) {
            for (const DrawnText& text : sheet.texts) {
                const QRectF run(text.topLeft, QSizeF(text.width, text.pixelSize * scale));
                QVERIFY2(inside.contains(run), qPrintable(text.text + u" is cut off"_s));
            }
            for (const DrawnRect& rect : sheet.rects)
                QVERIFY2(inside.contains(rect.rect), "a box or rule is cut off");
            for (const QString& line : sheet.lines(0, printable.height()))
                ++printed[line];
            // The 0.01 lets a line that starts exactly at the limit count.
            for (const QString& line : sheet.lines(0, lastDetailTop + 0.01))
                ++clearOfFooter[line];
        }
        // Each grid row must be printed once in all and once above the limit, so none is lost,
        // repeated across pages or drawn under the footer.
        for (const QStringList& row : builtGrid()) {
            QCOMPARE(printed.value(joined(row)), 1);
            QCOMPARE(clearOfFooter.value(joined(row)), 1);
        }
    }

    void itemsSitAtTheirPlacesInTheirFonts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("title") << "Chart of Annual Percentage Rates" << 165.0 << 60.0 << 27 << true;
        QTest::newRow("compliments")
            << "Compliments of Brindlemoor Software" << 242.0 << 94.0 << 16 << true;
        QTest::newRow("web address") << "www.brindlemoor.example" << 563.0 << 206.0 << 12 << true;
        // 17 below the top of the page header band, the same line for caption and values.
        QTest::newRow("loan caption") << "Loan Amount:" << 65.0 << 316.0 + 17 << 13 << false;
        QTest::newRow("loan value") << "$100000" << 153.0 << 316.0 + 17 << 13 << true;
        QTest::newRow("term value") << "30 years" << 628.0 << 316.0 + 17 << 13 << true;
        QTest::newRow("disclaimer") << "Please check with your own financial advisor before"
                                    << 255.0 << FooterTop + 38 << 11 << false;
    }
    void itemsSitAtTheirPlacesInTheirFonts() {
        QFETCH(QString, text);
        QFETCH(qreal, x);
        QFETCH(qreal, top);
        QFETCH(int, size);
        QFETCH(bool, bold);
        const PageContent page = layOut().value(0);
        const DrawnText* drawn = page.find(text);
        QVERIFY(drawn);
        // x is compared in whole units, top within one unit.
        QCOMPARE(qRound(drawn->topLeft.x()), qRound(x));
        QVERIFY2(qAbs(drawn->topLeft.y() - top) < 1.0,
                 qPrintable(QStringLiteral("top %1").arg(drawn->topLeft.y())));
        QCOMPARE(drawn->pixelSize, size);
        QCOMPARE(drawn->bold, bold);
    }

    void rulesAndBoxesFormTheTable() {
        const PageContent page = layOut().value(0);
        QList<QRectF> rules;
        for (const DrawnRect& r : page.rects) {
            if (r.filled)
                rules << r.rect;
        }
        // The only filled rectangles are three 1-unit rules: two in the page header band and one
        // just below FooterTop.
        QCOMPARE(rules, QList<QRectF>({QRectF(15, 316 + 3, 735, 1), QRectF(15, 316 + 46, 735, 1),
                                       QRectF(15, FooterTop + 2, 735, 1)}));
        // Turns the first unfilled rectangle found by find_if back into an index; this test
        // expects one to exist.
        const DrawnRect& firstBox = page.rects[std::distance(
            page.rects.begin(), std::find_if(page.rects.begin(), page.rects.end(),
                                             [](const DrawnRect& r) { return !r.filled; }))];
        QCOMPARE(firstBox.rect, QRectF(34.5, BodyTop + 0.5, 89, 21));
    }

    void footerCarriesThePrintTime() {
        const PageContent page = layOut().value(0);
        // The report stamps the time of layout, so the expectation is built from today's date;
        // only the date and the space after it are checked, not the time.
        const QString today =
            Regional::locale().toString(QDate::currentDate(), QLocale::ShortFormat);
        const auto printed =
            std::find_if(page.texts.begin(), page.texts.end(), [](const DrawnText& t) {
                return t.text.startsWith(QLatin1String("Printed at "));
            });
        QVERIFY(printed != page.texts.end());
        QVERIFY2(printed->text.startsWith(QStringLiteral("Printed at %1 ").arg(today)),
                 qPrintable(printed->text));
        // The footer text starts at x 310 after rounding.
        QCOMPARE(qRound(printed->topLeft.x()), 310);
    }

    void dateTimeTextIsTheShortDateASpaceAndTheLongTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("United States") << "en_US"
                                       << "^Printed at 3/9/24 2:05:07\\sPM\\b";
        QTest::newRow("Germany") << "de_DE"
                                 << "^Printed at 09\\.03\\.24 14:05:07\\b";
    }
    void dateTimeTextIsTheShortDateASpaceAndTheLongTime() {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        // A fixed moment, so the expected text does not depend on the clock.
        const QDateTime moment(QDate(2024, 3, 9), QTime(14, 5, 7));
        const QString text =
            TQRSysData::dateTimeText(QStringLiteral("Printed at "), moment, QLocale(locale));
        // Newer locale data puts a narrow no-break space before "PM", a space all the same.
        const QRegularExpression expected(pattern, QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(expected.match(text).hasMatch(), qPrintable(text));
    }

    // While the hook runs the printer is busy, holds the one page and carries both titles; after
    // PrintPreview returns it must be idle with no pages.
    void printPreviewShowsThePagesThroughTheHookThenDiscardsThem() {
        int calls = 0;
        printer().OnPreview = [&] {
            ++calls;
            QVERIFY(!printer().isIdle());
            QCOMPARE(printer().PageCount(), 1);
            QCOMPARE(printer().PreviewTitle, QStringLiteral("Preview of Mortgage Payment Chart"));
            QCOMPARE(printer().ProgressTitle, QStringLiteral("Preparing Mortgage Payment Chart"));
        };
        chart().PrintPreview();
        QCOMPARE(calls, 1);
        QVERIFY(printer().isIdle());
        QCOMPARE(printer().PageCount(), 0);
    }

    void aHeaderValueThatIsNotANumberEndsTheRunWithTheStoreIdle_data() {
        QTest::addColumn<QString>("bad");
        QTest::newRow("loan") << "loan";
        QTest::newRow("rate") << "rate";
        QTest::newRow("term") << "term";
    }
    // A failing value read throws EConvertError out of PrintPreview before the hook runs; the
    // printer must still end idle with no pages.
    void aHeaderValueThatIsNotANumberEndsTheRunWithTheStoreIdle() {
        QFETCH(QString, bad);
        int calls = 0;
        printer().OnPreview = [&] { ++calls; };
        source.badValue = bad;
        QVERIFY_THROWS_EXCEPTION(EConvertError, chart().PrintPreview());
        QCOMPARE(calls, 0);
        QVERIFY(printer().isIdle());
        QCOMPARE(printer().PageCount(), 0);

        // A later run with good values must preview normally, so the failure leaves nothing
        // behind.
        source.badValue.clear();
        chart().PrintPreview();
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(ChartTest)
#include "tst_print_chart.moc"
