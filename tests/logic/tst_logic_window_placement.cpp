#include "WindowPlacement.h"

#include <QtTest>

// Where frames go, as measured on a 1280 x 1024 screen under four window managers.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void centredIn_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 1280, 1024);
        // The main window's client area is 564 x 386; each manager frames it differently.
        QTest::newRow("openbox frame") << screen << QSize(566, 411) << QPoint(357, 306);
        QTest::newRow("mutter frame") << screen << QSize(564, 423) << QPoint(358, 300);
        QTest::newRow("kwin frame") << screen << QSize(564, 427) << QPoint(358, 298);
        QTest::newRow("xfwm4 frame") << screen << QSize(574, 420) << QPoint(353, 302);
        QTest::newRow("area not at the origin")
            << QRect(60, 40, 1220, 984) << QSize(566, 411) << QPoint(387, 326);
        // An About box larger than its main window: half the difference, toward zero.
        QTest::newRow("larger, odd difference")
            << QRect(100, 100, 400, 300) << QSize(415, 305) << QPoint(93, 98);
        QTest::newRow("larger than the screen") << screen << QSize(1291, 1035) << QPoint(-5, -5);
    }
    void centredIn() {
        QFETCH(QRect, area);
        QFETCH(QSize, outer);
        QFETCH(QPoint, topLeft);
        QCOMPARE(WindowPlacement::centredIn(area, outer), topLeft);
        // Never more than half a pixel off the area's centre.
        const QRectF frame(WindowPlacement::centredIn(area, outer), outer);
        QVERIFY(qAbs(frame.center().x() - QRectF(area).center().x()) <= 0.5);
        QVERIFY(qAbs(frame.center().y() - QRectF(area).center().y()) <= 0.5);
    }

    void stillAt_data() {
        QTest::addColumn<QPoint>("client");
        QTest::addColumn<bool>("stillAt");
        QTest::newRow("where it was put") << QPoint(362, 328) << true;
        QTest::newRow("moved by the user") << QPoint(400, 328) << false;
        QTest::newRow("placed by the frame's corner") << QPoint(358, 306) << false;
    }
    void stillAt() {
        QFETCH(QPoint, client);
        QFETCH(bool, stillAt);
        const QRect frame(358, 306, 572, 412);
        const QMargins margins(4, 22, 4, 4);
        QCOMPARE(WindowPlacement::clientFor(frame, margins), QRect(362, 328, 564, 386));
        QCOMPARE(WindowPlacement::stillAt(client, frame, margins), stillAt);
    }
};

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "tst_logic_window_placement.moc"
