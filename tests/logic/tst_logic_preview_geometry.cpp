/*
 * Checks the print preview's zoom and window placement with data-driven Qt tests: each _data slot
 * fills a table of rows, and its paired slot fetches one row at a time and compares what
 * PreviewZoom or PreviewPlacement returns with the expected columns. The zoom rows fit a letter
 * page of 816 x 1056 into views of several shapes. The placement rows give a 1024 x 768 screen
 * whose available area is cut by a panel on one side.
 */
#include "PreviewPlacement.h"
#include "PreviewZoom.h"

#include <QTest>

// The print preview's arithmetic: the zooms that fit a page into the view and where the window
// goes on the desktop.
class PreviewGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void fitZoomsLeaveTheMarginAroundThePage_data() {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("wholePage");
        QTest::addColumn<int>("pageWidth");
        // A letter page at 96 dpi is 816 x 1056 pixels at zoom 100.
        QTest::newRow("tall view") << QSize(836, 2000) << 100 << 100;
        QTest::newRow("wide view") << QSize(2000, 548) << 50 << 240;
        QTest::newRow("page width needs the scroll bar") << QSize(836, 600) << 54 << 98;
        // The expected values are PreviewZoom::Minimum itself for both fits, so this row holds
        // whatever that constant is set to.
        QTest::newRow("tiny view keeps a minimum")
            << QSize(10, 10) << PreviewZoom::Minimum << PreviewZoom::Minimum;
    }
    void fitZoomsLeaveTheMarginAroundThePage() {
        QFETCH(QSize, view);
        QFETCH(int, wholePage);
        QFETCH(int, pageWidth);
        const QSizeF letter(816, 1056);
        QCOMPARE(PreviewZoom::wholePage(view, letter), wholePage);
        // The same page goes to both fits, but only pageWidth takes a third argument, 16.
        QCOMPARE(PreviewZoom::pageWidth(view, letter, 16), pageWidth);
    }

    void activationPlacesTheWindowOverTheFreeArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<QRect>("frame");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("panel at the top")
            << QRect(0, 30, 1024, 738) << false << QRect(0, 30, 1024, 738);
        QTest::newRow("panel at the left")
            << QRect(48, 0, 976, 768) << false << QRect(48, 0, 976, 768);
        QTest::newRow("panel at the bottom")
            << QRect(0, 0, 1024, 728) << false << QRect(0, 0, 1024, 728);
        // Maximise is expected only when the available area is the whole screen; with a panel the
        // frame is exactly the available rectangle.
        QTest::newRow("no panel") << screen << true << screen;
    }
    void activationPlacesTheWindowOverTheFreeArea() {
        QFETCH(QRect, available);
        QFETCH(bool, maximise);
        QFETCH(QRect, frame);
        const PreviewPlacement placement =
            PreviewPlacement::forDesktop({QRect(0, 0, 1024, 768), available});
        QCOMPARE(placement.maximise, maximise);
        QCOMPARE(placement.frame, frame);
    }
};

QTEST_GUILESS_MAIN(PreviewGeometryTest)
#include "tst_logic_preview_geometry.moc"
