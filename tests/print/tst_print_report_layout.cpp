/*
 * Tests how TQuickReport lays bands out on pages and how the rules it uses behave. MarkedReport
 * builds a report with four bands: title, page header, detail and page footer. Each band holds one
 * label, and OnNeedData feeds the detail band its rows. pages() lays the report out on one page
 * size and replays each page through capturePage, so every band reads back as a "text@top" mark.
 * Other tests call BandFlow's break rule directly and check the fallback paper that PageGeometry
 * picks for a locale.
 */
#include "BandFlow.h"
#include "PageCapture.h"
#include "PageGeometry.h"
#include "QRLabel.h"
#include "QRPrinter.h"
#include "QuickReport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A report of marked bands: each band prints its name, detail bands their row number.
struct MarkedReport {
    TQRPrinter printer; // only laid out on, never stored into
    TQuickReport report{printer};
    TQRLabel* detailText = nullptr;
    int rows = 0;
    int delivered = 0;
    // Holds the value of `more` as each OnNeedData call receives it, before the handler overwrites
    // it.
    QList<bool> flagsOnEntry;

    MarkedReport(int titleHeight, int headerHeight, int detailHeight, int footerHeight) {
        band(TQRBand::Kind::Title, titleHeight, QStringLiteral("title"));
        band(TQRBand::Kind::PageHeader, headerHeight, QStringLiteral("header"));
        detailText = band(TQRBand::Kind::Detail, detailHeight, QString());
        band(TQRBand::Kind::PageFooter, footerHeight, QStringLiteral("footer"));
        // Resets the row count at the start of each run, so a second layOut starts again at row 0
        // instead of at `rows`.
        report.BeforePrint = [this](bool&) { delivered = 0; };
        // With rows = 3 the handler is called four times: delivered 0, 1 and 2 set `more` true,
        // and the fourth call sets it false. That fourth call still writes "row 3" into the label,
        // but the expected pages show no such row.
        report.OnNeedData = [this](bool& more) {
            flagsOnEntry << more;
            detailText->setText(QStringLiteral("row %1").arg(delivered));
            more = delivered < rows;
            ++delivered;
        };
    }
    // The label sits at the band's origin with an empty rectangle, so the top of its text is the
    // top of the band.
    TQRLabel* band(TQRBand::Kind kind, int height, const QString& text) {
        auto* b = new TQRBand(&report, kind, height);
        auto* label = new TQRLabel(b);
        label->setGeometry(0, 0, 0, 0);
        label->setText(text);
        return label;
    }
    // Per page, the band marks with their tops, e.g. "title@0".
    QList<QStringList> pages(qreal pageHeight) {
        // The printable area covers the whole paper, so tops are measured from the paper's edge
        // with no margin added.
        PageGeometry page;
        page.paper = QSizeF(800, pageHeight);
        page.printable = QRectF(0, 0, 800, pageHeight);
        QList<QStringList> result;
        for (const QPicture& picture : report.layOut(page)) {
            QStringList marks;
            for (const DrawnText& text : capturePage(picture).texts)
                marks << QStringLiteral("%1@%2").arg(text.text).arg(qRound(text.topLeft.y()));
            result << marks;
        }
        return result;
    }
};

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void bandsFlowDownPagesBetweenHeaderAndFooter() {
        MarkedReport r(100, 50, 200, 100);
        // Rows 3 and 4 move to page two because row 3 at 750 would end at 950, past the footer top
        // at 900.
        r.rows = 5;
        // Page of 1000: body from 150 (title and header) or 50 (header) down to the footer at 900.
        QCOMPARE(
            r.pages(1000),
            QList<QStringList>({{u"title@0"_s, u"header@100"_s, u"row 0@150"_s, u"row 1@350"_s,
                                 u"row 2@550"_s, u"footer@900"_s},
                                {u"header@0"_s, u"row 3@50"_s, u"row 4@250"_s, u"footer@900"_s}}));
    }

    void titleFollowsTheHeaderWhenNotBeforeIt() {
        MarkedReport r(100, 50, 200, 100);
        // The header now takes the top at 0 and the title follows at 50. The body still starts at
        // 150 because the same two heights stand above it.
        r.report.TitleBeforeHeader = false;
        r.rows = 1;
        QCOMPARE(r.pages(1000), QList<QStringList>({{u"header@0"_s, u"title@50"_s, u"row 0@150"_s,
                                                     u"footer@900"_s}}));
    }

    void aBandTallerThanAPageStillGetsAPage() {
        // With no title and a detail band of 2000, each row starts at 50 below the header on a
        // page of its own. It is neither dropped nor broken before forever.
        MarkedReport r(0, 50, 2000, 100);
        r.rows = 2;
        const QList<QStringList> pages = r.pages(1000);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains(u"row 0@50"_s));
        QVERIFY(pages[1].contains(u"row 1@50"_s));
    }

    void theRowSourceFlagEntersTrueOnlyOnTheFirstCall() {
        MarkedReport r(0, 10, 10, 10);
        r.rows = 3;
        r.pages(1000);
        // Three rows take four calls, because the last call reports no more data. A second run
        // enters with true again, since the flag is set fresh for each run and is not left false
        // from the end of the last one.
        QCOMPARE(r.flagsOnEntry, QList<bool>({true, false, false, false}));
        r.flagsOnEntry.clear();
        r.pages(1000);
        QCOMPARE(r.flagsOnEntry.value(0), true);
    }

    void aBandWhoseEventClearsTheFlagIsLeftOut() {
        MarkedReport r(100, 50, 200, 100);
        r.rows = 1;
        // With the header left out, the row moves up to 100, right below the title. The footer
        // keeps its place.
        r.report.band(TQRBand::Kind::PageHeader)->BeforePrint = [](bool& print) { print = false; };
        QCOMPARE(r.pages(1000),
                 QList<QStringList>({{u"title@0"_s, u"row 0@100"_s, u"footer@900"_s}}));
    }

    void clearingTheStartFlagCancelsTheRun() {
        MarkedReport r(100, 50, 200, 100);
        // This replaces the handler that resets `delivered` and produces no pages at all.
        r.report.BeforePrint = [](bool& go) { go = false; };
        QVERIFY(r.pages(1000).isEmpty());
    }

    void bandFlowBreaksOnlyWhenANewPageHoldsTheBandHigher_data() {
        QTest::addColumn<qreal>("above");
        QTest::addColumn<qreal>("used");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("breaks");
        // Pages of 1000 with a header of 50 and a footer of 100; `above` is what stands above
        // the body: the header alone, or a title of 800 and the header.
        QTest::newRow("fits exactly above the footer") << 50.0 << 650.0 << 200.0 << false;
        // The band starts at 50 + 650 = 700. A band of 200 ends at 900, the footer top, and fits.
        // A band of 201 passes it.
        QTest::newRow("one unit too tall") << 50.0 << 650.0 << 201.0 << true;
        // A new page would start this band at 50 as well, so breaking gains nothing and the band
        // stays where it is.
        QTest::newRow("taller than a page, below the header") << 50.0 << 0.0 << 5000.0 << false;
        // The body starts at 850, and 850 + 200 passes the footer at 900. A new page starts the
        // band at 50, so the flow breaks.
        QTest::newRow("no room left below the title") << 850.0 << 0.0 << 200.0 << true;
        // The band does not fit on either page, but a new page holds it higher (50 against 850),
        // so the flow still breaks.
        QTest::newRow("taller than a page, below the title") << 850.0 << 0.0 << 5000.0 << true;
    }
    void bandFlowBreaksOnlyWhenANewPageHoldsTheBandHigher() {
        QFETCH(qreal, above);
        QFETCH(qreal, used);
        QFETCH(qreal, height);
        QFETCH(bool, breaks);
        BandFlow flow(1000, 50, 100);
        flow.startPage();
        flow.place(above);
        // The body start is taken after `above` and before `used`. The break rule compares against
        // this mark.
        flow.markBodyStart();
        flow.place(used);
        QCOMPARE(flow.breakBefore(height), breaks);
    }

    void detailLinesStayAboveTheFooterOnSmallPages_data() {
        QTest::addColumn<qreal>("pageHeight");
        // Printable heights in layout units of the chart's bands laid out unscaled.
        QTest::newRow("index card 3 x 5 in") << 480.0;
        QTest::newRow("card 5 x 3.5 in") << 336.0;
        QTest::newRow("A6") << 559.0;
        QTest::newRow("room for one line per page") << 75.0 + 24 + 109;
    }
    void detailLinesStayAboveTheFooterOnSmallPages() {
        QFETCH(qreal, pageHeight);
        MarkedReport r(316, 75, 24, 109); // the chart's bands
        r.rows = 12;
        // The footer stands at the bottom of the page, e.g. 480 − 109 = 371.
        const qreal footerTop = pageHeight - 109;
        const QList<QStringList> pages = r.pages(pageHeight);
        QMap<QString, int> printed;
        for (int i = 0; i < pages.size(); ++i) {
            // Every page after the first opens with the header at 0. No row may come before it.
            if (i > 0)
                QCOMPARE(pages[i].value(0), QStringLiteral("header@0"));
            for (const QString& mark : pages[i]) {
                if (!mark.startsWith(QStringLiteral("row ")))
                    continue;
                const qreal top = mark.section(QLatin1Char('@'), 1).toDouble();
                // The row's bottom is its top plus the detail height of 24.
                QVERIFY2(top + 24 <= footerTop, qPrintable(mark + u" runs into the footer"_s));
                ++printed[mark.section(QLatin1Char('@'), 0, 0)];
            }
        }
        // Twelve distinct row texts, each counted once, so no row is lost or repeated across page
        // breaks.
        QCOMPARE(printed.size(), 12);
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key() + u" printed more than once"_s));
    }

    void fallbackPaperFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSizeF>("paper");
        // 816 × 1056 is 8.5 × 11 in at 96 units per inch. A4, 210 × 297 mm, gives 793.7 × 1122.5
        // at the same scale.
        QTest::newRow("Letter in the United States") << "en_US" << QSizeF(816, 1056);
        QTest::newRow("A4 elsewhere") << "de_DE" << QSizeF(793.7, 1122.5);
    }
    void fallbackPaperFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QSizeF, paper);
        const PageGeometry page =
            PageGeometry::fromLayout(PageGeometry::fallbackLayout(QLocale(locale)));
        // A4 is not a whole number of units, so the sizes are compared within half a unit instead
        // of exactly.
        QVERIFY(qAbs(page.paper.width() - paper.width()) < 0.5);
        QVERIFY(qAbs(page.paper.height() - paper.height()) < 0.5);
        // The printable area is inset 24 units, a quarter inch at 96 per inch, from the top left
        // and from the right.
        QCOMPARE(page.printable.topLeft(), QPointF(24, 24));
        QVERIFY(qAbs(page.printable.right() - (paper.width() - 24)) < 0.5);
    }
};

QTEST_MAIN(ReportLayoutTest)
#include "tst_print_report_layout.moc"
