/*
 * Tests the print preview window TFmPreview inside a HookedApplication, whose shared printer is
 * fitted with a FakePrintTarget that records jobs into the test's list. A FakeDesktop stands in
 * for the screen, and each test sets the area it reports. One window is created in initTestCase
 * and reused by every test, and init resets the jobs, the captured errors, the target and the
 * desktop area before each test. Each test runs its checks in the callback given to
 * PagedReport::preview, or in the printer's OnPreview for the real chart, and shows the window
 * itself through showActive. A 50 ms timer closes any other modal window and records it. cleanup
 * then requires that no such window appeared, that no error was captured and that no override
 * cursor is left behind.
 */
#include "Announcer.h"
#include "AprTable.h"
#include "DesktopGeometry.h"
#include "ExplorerButton.h"
#include "FakePrintTarget.h"
#include "GridChartSource.h"
#include "HookedApplication.h"
#include "PagedReport.h"
#include "Preview.h"
#include "QRLabel.h"
#include "QRPreview.h"
#include "QRPrinter.h"
#include "Qrchart.h"
#include "QuickReport.h"
#include "Regional.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The chart of the table built from `inputs`, printing on `printer`.
struct BuiltChart {
    // The members are initialised in declaration order: inputs, grid, source, then chart. source
    // is therefore built from grid before the body fills grid from inputs and the regional
    // symbols, and is attached to the chart only after that.
    BuiltChart(TQRPrinter& printer, const AprTable::Values& values)
        : inputs(values)
        , chart(printer) {
        AprTable::build(inputs, grid, Regional::symbols());
        chart.setSource(&source);
    }
    AprTable::Values inputs;
    AprTable::Grid grid;
    GridChartSource source{grid, inputs.loanValue, inputs.rateValue, inputs.termValue};
    TQRPaymentChart chart;
};

// The cast holds only because main creates a HookedApplication as the single application object.
HookedApplication* hookedApp() {
    return static_cast<HookedApplication*>(qApp);
}

TQRPrinter& printer() {
    return hookedApp()->printer();
}

// Reports the same screen rectangle and free area for any widget, whatever the test last stored in
// desktop.
struct FakeDesktop : DesktopGeometry {
    DesktopArea desktop;
    DesktopArea area(const QWidget&) const override { return desktop; }
};

QRect realScreen() {
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private:
    TFmPreview* preview = nullptr;
    FakeDesktop* desktop = nullptr;
    QList<FakePrintTarget::Job> jobs;
    FakePrintTarget* target = nullptr;
    // Any other modal window found by this timer is closed and its title kept, so cleanup fails
    // the test that opened it.
    QTimer modalWatch;
    QStringList unexpectedModals;

    // The printer takes ownership of the new fake; target stays valid only until the next call
    // replaces it. installed false stands for no printer and fail for a refused job, and either
    // way jobs land in this test's list.
    void useTarget(bool installed, bool fail) {
        auto fake = std::make_unique<FakePrintTarget>();
        fake->installed = installed;
        fake->fail = fail;
        fake->jobs = &jobs;
        target = fake.get();
        printer().setTarget(std::move(fake));
    }
    // Shows the window without a modal loop and makes it the active window.
    bool showActive() {
        preview->show();
        preview->activateWindow();
        // Returns false if the window does not become active within QTest's default timeout, which
        // fails the QVERIFY around each call.
        return QTest::qWaitForWindowActive(preview);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Key clicks go to the window handle, so the window's focus widget handles them as it
        // would real key presses.
        QTest::keyClick(preview->windowHandle(), key, modifiers);
    }

private slots:
    void initTestCase() {
        // This single window outlives all tests and is deleted in cleanupTestCase.
        preview = new TFmPreview(printer());
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        preview->setDesktopGeometry(std::move(fake));
        // Only the preview window may ever run modally here.
        connect(&modalWatch, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != preview) {
                unexpectedModals << modal->windowTitle();
                modal->close();
            }
        });
        modalWatch.start(50);
    }
    void cleanupTestCase() { delete preview; }

    void init() {
        jobs.clear();
        hookedApp()->errors.clear();
        useTarget(true, false);
        // The default desktop leaves a 30-pixel panel at the top of the real screen.
        desktop->desktop = {realScreen(), realScreen().adjusted(0, 30, 0, 0)};
    }
    void cleanup() {
        // Closing here keeps a test that failed inside its callback from leaving the window shown
        // for the next test.
        if (preview->isVisible())
            preview->close();
        QVERIFY(unexpectedModals.isEmpty());
        QVERIFY(hookedApp()->errors.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void showingStartsAtZoom100OnPage1_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("one page") << 1 << false;
        QTest::newRow("three pages") << 3 << true;
    }
    // After showing, the window is at zoom 100 so Zoom In is disabled, and it is on page 1 so Prev
    // is disabled. The page buttons and the page label are hidden even when Next is enabled.
    void showingStartsAtZoom100OnPage1() {
        QFETCH(int, pages);
        QFETCH(bool, nextEnabled);
        PagedReport(printer(), pages).preview([&] {
            QVERIFY(showActive());
            QCOMPARE(preview->QRPreview1->Zoom(), 100);
            QCOMPARE(preview->QRPreview1->PageNumber(), 1);
            QCOMPARE(preview->Label1->text(), QStringLiteral("Page 1 of %1").arg(pages));
            QVERIFY(!preview->bbPrev->isEnabled());
            QCOMPARE(preview->bbNext->isEnabled(), nextEnabled);
            QVERIFY(!preview->bbZoomIn->isEnabled());
            QVERIFY(preview->bbZoomW->isEnabled());
            QVERIFY(preview->bbZoomOut->isEnabled());
            QVERIFY(!preview->bbPrev->isVisible());
            QVERIFY(!preview->bbNext->isVisible());
            QVERIFY(!preview->Label1->isVisible());
            QCOMPARE(preview->windowTitle(), QStringLiteral("Print Preview"));
        });
    }

    void pageKeysMoveThroughTheReport_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        using K = QList<QKeyCombination>;
        const QKeyCombination pgDn(Qt::Key_PageDown), pgUp(Qt::Key_PageUp), home(Qt::Key_Home),
            end(Qt::Key_End);
        QTest::newRow("one page: no key moves")
            << 1 << K{pgDn, end, pgUp, home, QKeyCombination(Qt::CTRL, Qt::Key_PageDown)} << 1
            << false << false;
        QTest::newRow("End shows the last page") << 3 << K{end} << 3 << true << false;
        QTest::newRow("End then Page Up") << 3 << K{end, pgUp} << 2 << true << true;
        QTest::newRow("End then Home") << 3 << K{end, home} << 1 << false << true;
        QTest::newRow("Page Down") << 3 << K{pgDn} << 2 << true << true;
        QTest::newRow("Page Down past the end") << 3 << K{pgDn, pgDn, pgDn} << 3 << true << false;
        QTest::newRow("Page Up on page 1") << 3 << K{pgUp} << 1 << false << true;
        // Ctrl alone turns Page Down and Page Up into End and Home, while Shift or Ctrl+Shift
        // still move one page.
        QTest::newRow("Ctrl+Page Down is End")
            << 3 << K{QKeyCombination(Qt::CTRL, Qt::Key_PageDown)} << 3 << true << false;
        QTest::newRow("Ctrl+Page Up is Home")
            << 3 << K{end, QKeyCombination(Qt::CTRL, Qt::Key_PageUp)} << 1 << false << true;
        QTest::newRow("Ctrl+Shift+Page Down moves one page")
            << 3 << K{QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_PageDown)} << 2 << true << true;
        QTest::newRow("Shift+Page Down moves one page")
            << 3 << K{QKeyCombination(Qt::SHIFT, Qt::Key_PageDown)} << 2 << true << true;
    }
    void pageKeysMoveThroughTheReport() {
        QFETCH(int, pages);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, page);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        PagedReport(printer(), pages).preview([&] {
            QVERIFY(showActive());
            // The keys are sent in the row's order, and each takes effect before the next one is
            // sent.
            for (const QKeyCombination& k : keys)
                key(k.key(), k.keyboardModifiers());
            QCOMPARE(preview->QRPreview1->PageNumber(), page);
            QCOMPARE(preview->Label1->text(), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
            QCOMPARE(preview->bbPrev->isEnabled(), prev);
            QCOMPARE(preview->bbNext->isEnabled(), next);
        });
    }

    void arrowKeysScrollByFiftyAndKeepTheFocus() {
        // A 600 by 400 free area shrinks the window, so the page at 100% scrolls both ways. Each
        // arrow key moves by 50: two Downs give 100 and one Up gives 50, then two more Ups stop at
        // 0 instead of -50.
        desktop->desktop = {realScreen(), QRect(0, 30, 600, 400)};
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            QWidget* focus = QApplication::focusWidget();
            QScrollBar* h = preview->QRPreview1->HorzScrollBar();
            QScrollBar* v = preview->QRPreview1->VertScrollBar();
            QVERIFY(h->maximum() > 100);
            QVERIFY(v->maximum() > 100);
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            QCOMPARE(v->value(), 100);
            key(Qt::Key_Up);
            QCOMPARE(v->value(), 50);
            key(Qt::Key_Up);
            key(Qt::Key_Up);
            QCOMPARE(v->value(), 0); // kept within the scroll range
            key(Qt::Key_Right);
            QCOMPARE(h->value(), 50);
            key(Qt::Key_Left);
            QCOMPARE(h->value(), 0);
            // Scrolling must not move the keyboard focus to the scroll bars or the page.
            QCOMPARE(QApplication::focusWidget(), focus);
        });
    }

    void escapeClosesTheWindowAsCloseDoes() {
        PagedReport(printer(), 3).preview([&] {
            QVERIFY(showActive());
            key(Qt::Key_End);
            QCOMPARE(preview->QRPreview1->PageNumber(), 3);
            key(Qt::Key_Escape);
            // The check polls because the window may still be visible when keyClick returns.
            QTRY_VERIFY(!preview->isVisible());
            // Closed as Close closes it: the next showing starts on page 1 again.
            QCOMPARE(preview->QRPreview1->PageNumber(), 1);
            QVERIFY(!preview->bbPrev->isEnabled());
        });
    }

    void zoomAndPageChangesAreAnnounced_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("announced");
        QTest::newRow("End") << QList<int>{Qt::Key_End} << u""_s << u"Page 3 of 3"_s;
        QTest::newRow("End, Page Up")
            << QList<int>{Qt::Key_End, Qt::Key_PageUp} << u""_s << u"Page 2 of 3"_s;
        QTest::newRow("Zoom In after Zoom Out") << QList<int>{} << u"bbZoomIn"_s << u"Zoom 100%"_s;
        QTest::newRow("Page Width") << QList<int>{} << u"bbZoomW"_s << u"Page width, zoom"_s;
        QTest::newRow("Zoom Out") << QList<int>{} << u"bbZoomOut"_s << u"Whole page, zoom"_s;
    }
    void zoomAndPageChangesAreAnnounced() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, button);
        QFETCH(QString, announced);
        PagedReport(printer(), 3).preview([&] {
            QVERIFY(showActive());
            // Zoom In is disabled at 100%, so this row zooms out first to give the Zoom In click
            // something to do and announce.
            if (button == u"bbZoomIn"_s)
                preview->bbZoomOutClick();
            for (int k : keys)
                key(Qt::Key(k));
            if (!button.isEmpty())
                QTest::mouseClick(preview->findChild<TExplorerButton*>(button), Qt::LeftButton);
            // Only the start is fixed, because the fit rows go on to name a zoom that depends on
            // the window size.
            QVERIFY2(preview->announcer->lastAnnouncement().startsWith(announced),
                     qPrintable(preview->announcer->lastAnnouncement()));
            // The announcer exposes the same text as its accessible name under the Notification
            // role, so assistive tools receive what lastAnnouncement holds.
            QAccessibleInterface* notice =
                QAccessible::queryAccessibleInterface(preview->announcer);
            QCOMPARE(notice->role(), QAccessible::Notification);
            QCOMPARE(notice->text(QAccessible::Name), preview->announcer->lastAnnouncement());
            preview->bbCloseClick();
        });
    }

    void zoomButtonsKeepExactlyTheActiveModeDisabled_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<int>("mode");
        QTest::newRow("Zoom Out fits the whole page")
            << QStringList{u"bbZoomOut"_s} << u"bbZoomOut"_s
            << int(TQRPreview::ZoomMode::WholePage);
        QTest::newRow("Page Width")
            << QStringList{u"bbZoomW"_s} << u"bbZoomW"_s << int(TQRPreview::ZoomMode::PageWidth);
        QTest::newRow("Zoom Out then Zoom In")
            << QStringList{u"bbZoomOut"_s, u"bbZoomIn"_s} << u"bbZoomIn"_s
            << int(TQRPreview::ZoomMode::Percent);
        QTest::newRow("Page Width then Zoom Out")
            << QStringList{u"bbZoomW"_s, u"bbZoomOut"_s} << "bbZoomOut"
            << int(TQRPreview::ZoomMode::WholePage);
    }
    void zoomButtonsKeepExactlyTheActiveModeDisabled() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, disabled);
        QFETCH(int, mode);
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            for (const QString& name : clicks)
                QTest::mouseClick(preview->findChild<TExplorerButton*>(name), Qt::LeftButton);
            // Exactly the button of the active mode is disabled and the other two are enabled.
            // Percent mode after Zoom In is back at 100, and either fit lands below 100 in this
            // window.
            for (const char* name : {"bbZoomOut", "bbZoomW", "bbZoomIn"}) {
                QCOMPARE(preview->findChild<TExplorerButton*>(QLatin1String(name))->isEnabled(),
                         disabled != QLatin1String(name));
            }
            QCOMPARE(int(preview->QRPreview1->zoomMode()), mode);
            if (mode == int(TQRPreview::ZoomMode::Percent))
                QCOMPARE(preview->QRPreview1->Zoom(), 100);
            else
                QVERIFY(preview->QRPreview1->Zoom() < 100);
        });
    }

    void acceleratorsWorkLikeClicks_data() {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("disabled");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << "bbZoomOut";
        QTest::newRow("Alt+W") << int(Qt::Key_W) << "bbZoomW";
    }
    void acceleratorsWorkLikeClicks() {
        QFETCH(int, letter);
        QFETCH(QString, disabled);
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            // An accelerator presses the button visibly, so its click comes a moment later.
            key(Qt::Key(letter), Qt::AltModifier);
            QTRY_VERIFY(!preview->findChild<TExplorerButton*>(disabled)->isEnabled());
            key(Qt::Key_I, Qt::AltModifier);
            QTRY_VERIFY(!preview->bbZoomIn->isEnabled());
            key(Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!preview->isVisible());
        });
    }

    void fitZoomsFallBackTo100WithoutAPrinter() {
        // Without an installed printer both fits stay at 100%, yet Page Width still becomes the
        // active, disabled mode.
        useTarget(false, false);
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            QTest::mouseClick(preview->bbZoomOut, Qt::LeftButton);
            QCOMPARE(preview->QRPreview1->Zoom(), 100);
            QTest::mouseClick(preview->bbZoomW, Qt::LeftButton);
            QCOMPARE(preview->QRPreview1->Zoom(), 100);
            QVERIFY(!preview->bbZoomW->isEnabled());
        });
    }

    void aFitIsKeptWhenTheWindowIsResized() {
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            QTest::mouseClick(preview->bbZoomOut, Qt::LeftButton);
            const int fitted = preview->QRPreview1->Zoom();
            // Halving the height must shrink a whole-page fit once the resize has been handled,
            // and the mode must stay WholePage rather than turning into a fixed percentage.
            preview->resize(preview->width(), preview->height() / 2);
            QTRY_VERIFY(preview->QRPreview1->Zoom() < fitted);
            QCOMPARE(preview->QRPreview1->zoomMode(), TQRPreview::ZoomMode::WholePage);
        });
    }

    void closingResetsPageAndScrollForTheNextPreview() {
        // One report is previewed twice. The second showing must start on page 1 with no scroll
        // and zoom 100, whatever page, scroll and Page Width the first showing left behind.
        PagedReport report(printer(), 3);
        report.preview([&] {
            QVERIFY(showActive());
            key(Qt::Key_PageDown);
            key(Qt::Key_Down);
            QCOMPARE(preview->QRPreview1->PageNumber(), 2);
            QCOMPARE(preview->QRPreview1->VertScrollBar()->value(), 50);
            QTest::mouseClick(preview->bbZoomW, Qt::LeftButton);
            QTest::mouseClick(preview->bbClose, Qt::LeftButton);
            QVERIFY(!preview->isVisible());
        });
        report.preview([&] {
            QVERIFY(showActive());
            QCOMPARE(preview->QRPreview1->PageNumber(), 1);
            QCOMPARE(preview->QRPreview1->HorzScrollBar()->value(), 0);
            QCOMPARE(preview->QRPreview1->VertScrollBar()->value(), 0);
            QCOMPARE(preview->QRPreview1->Zoom(), 100);
            QCOMPARE(preview->Label1->text(), QStringLiteral("Page 1 of 3"));
            QVERIFY(!preview->bbPrev->isEnabled());
            QVERIFY(preview->bbNext->isEnabled());
        });
    }

    void activationCoversWhatThePanelsLeaveFree_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("maximisedBefore");
        const QRect screen = realScreen();
        // Each free area is tried both alone and after a maximised showing, giving six rows.
        for (const bool before : {false, true}) {
            const char* const after = before ? ", after a maximised showing" : "";
            QTest::addRow("panel at the top%s", after) << screen.adjusted(0, 32, 0, 0) << before;
            QTest::addRow("panel at the left%s", after) << screen.adjusted(48, 0, 0, 0) << before;
            QTest::addRow("no panel%s", after) << screen << before;
        }
    }
    void activationCoversWhatThePanelsLeaveFree() {
        QFETCH(QRect, available);
        QFETCH(bool, maximisedBefore);
        if (maximisedBefore) {
            // The first showing fills the whole screen and is maximised, so the second shows
            // whether a window mapped maximised comes back as a plain one.
            desktop->desktop = {realScreen(), realScreen()};
            PagedReport(printer(), 1).preview([&] {
                QVERIFY(showActive());
                preview->setWindowState(Qt::WindowMaximized);
                QTRY_VERIFY(preview->isMaximized());
                preview->close();
            });
        }
        desktop->desktop = {realScreen(), available};
        PagedReport(printer(), 1).preview([&] {
            QVERIFY(showActive());
            QTRY_COMPARE(preview->frameGeometry(), available);
            // Covered by its frame: a manager that keeps to the window's hints would neither
            // maximise it nor, once it was mapped maximised, restore it.
            QVERIFY(!preview->isMaximized());
            // Close and Print sit at fixed offsets from the right of the free width. For example,
            // with 1920 free pixels Close is at x 1844 and Print at x 1776; with a 48-pixel left
            // panel the width shrinks by 48.
            QCOMPARE(preview->bbClose->x(), available.width() - 76);
            QCOMPARE(preview->bbPrint->x(), available.width() - 144);
            QCOMPARE(preview->bbClose->y(), 3);
        });
    }

    void printPrintsEveryPageOnceAndClosesTheWindow() {
        int result = -1;
        PagedReport(printer(), 3).preview([&] {
            // exec() blocks in a modal loop, so the click is queued on a zero timer to run inside
            // it. The window ends Rejected even after a successful print, with exactly one
            // three-page job recorded.
            QTimer::singleShot(0, preview,
                               [&] { QTest::mouseClick(preview->bbPrint, Qt::LeftButton); });
            result = preview->exec();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].pages, 3);
        QVERIFY(!preview->isVisible());
        // The printer must be idle again once exec has returned.
        QVERIFY(printer().isIdle());
    }

    void aFailingPrintKeepsTheWindowOpenAndThrows_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("fail");
        QTest::newRow("no printer") << false << false;
        QTest::newRow("job refused") << true << true;
    }
    void aFailingPrintKeepsTheWindowOpenAndThrows() {
        QFETCH(bool, installed);
        QFETCH(bool, fail);
        // Either failure must raise EPrintError out of the print handler while the window stays
        // shown, no override cursor is left, the page stays at 3 and no job is recorded.
        useTarget(installed, fail);
        PagedReport(printer(), 3).preview([&] {
            QVERIFY(showActive());
            key(Qt::Key_End);
            QVERIFY_THROWS_EXCEPTION(EPrintError, preview->bbPrintClick());
            QVERIFY(preview->isVisible());
            QVERIFY(!QGuiApplication::overrideCursor());
            QCOMPARE(preview->QRPreview1->PageNumber(), 3);
        });
        QVERIFY(jobs.isEmpty());
    }

    void previewShowsTheChartAsPrinted() {
        BuiltChart built(printer(), AprTable::Values());
        TQRPaymentChart& chart = built.chart;
        // The checks run when PrintPreview shows the window. OnPreview is cleared afterwards
        // because this lambda captures chart and built by reference, and both die when the test
        // returns.
        printer().OnPreview = [&] {
            QVERIFY(showActive());
            const QString dir = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
            QVERIFY(preview->grab().save(dir + QStringLiteral("/preview-window.png")));
            // At 900 by 1150 and Zoom Out the whole page fits, so both scroll bars must end up
            // hidden.
            preview->resize(900, 1150);
            QTest::mouseClick(preview->bbZoomOut, Qt::LeftButton);
            // The whole page fits: no scroll bar once the view has settled.
            QTRY_VERIFY(!preview->QRPreview1->VertScrollBar()->isVisible());
            QVERIFY(!preview->QRPreview1->HorzScrollBar()->isVisible());
            const QImage page = preview->grab().toImage();
            QVERIFY(page.save(dir + QStringLiteral("/preview-whole-page.png")));
            // The sheet is white, with the dark title text across its middle.
            const QPoint sheet = preview->QRPreview1->widget()->mapTo(preview, QPoint(20, 20));
            QCOMPARE(QColor(page.pixel(sheet)), QColor(Qt::white));
            int dark = 0;
            // The title's middle: 96 layout units down the paper, past the 10-pixel desk margin.
            const int down = 10 + 96 * preview->QRPreview1->Zoom() / 100;
            const int titleY = preview->QRPreview1->widget()->mapTo(preview, QPoint(0, down)).y();
            for (int x = 0; x < page.width(); ++x)
                dark += QColor(page.pixel(x, titleY)).lightness() < 100;
            QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
        };
        chart.PrintPreview();
        printer().OnPreview = nullptr;
    }

    void thePageIsReadInReadingOrder() {
        AprTable::Values inputs;
        // A loan of 245000 is easy to find exactly once in the header above the table.
        inputs.loanValue = 245000;
        BuiltChart built(printer(), inputs);
        TQRPaymentChart& chart = built.chart;
        printer().OnPreview = [&] {
            QVERIFY(showActive());
            // The tool bar panel is a pane inside the window, not a second window.
            QCOMPARE(QAccessible::queryAccessibleInterface(preview->Panel1)->role(),
                     QAccessible::Pane);
            QAccessibleInterface* page =
                QAccessible::queryAccessibleInterface(preview->QRPreview1->widget());
            QVERIFY(page && page->textInterface());
            QCOMPARE(page->role(), QAccessible::Document);
            QAccessibleTextInterface* text = page->textInterface();
            // The whole accessible text of the page is split into lines for comparison.
            const QStringList lines =
                text->text(0, text->characterCount()).split(QLatin1Char('\n'));
            QCOMPARE(lines.first(), u"Chart of Annual Percentage Rates"_s);
            QCOMPARE(page->text(QAccessible::Name), lines.first());
            // Each table row is one line, cells left to right, the rows in order, after the
            // header lines and before the footer.
            int previous = 0;
            // Each row's non-blank trimmed cells, joined by spaces, must be found at an index
            // above the previous row's. Since previous starts at 0, the first row must come after
            // the title line, and a row that is missing (index -1) fails.
            for (int r = 0; r < AprTable::Rows; ++r) {
                QStringList cells;
                for (int c = 0; c < AprTable::Columns; ++c)
                    if (!built.grid.cells[r][c].trimmed().isEmpty())
                        cells << built.grid.cells[r][c].trimmed();
                const int at = static_cast<int>(lines.indexOf(cells.join(QLatin1Char(' '))));
                QVERIFY2(at > previous, qPrintable(cells.join(QLatin1Char(' '))));
                previous = at;
            }
            // An index below size - 1 leaves at least one line after the last row.
            QVERIFY2(previous < lines.size() - 1, "no footer after the table");
            // The loan, rate and term line comes before the table's heading row.
            const QString heading = lines.filter(u"IR"_s).value(0);
            const QStringList above = lines.mid(0, static_cast<int>(lines.indexOf(heading)));
            QVERIFY2(above.filter(u"245000"_s).size() == 1 && above.filter(u"8.75"_s).size() == 1,
                     qPrintable(lines.join(QLatin1Char('\n'))));
            preview->bbCloseClick();
        };
        chart.PrintPreview();
        printer().OnPreview = nullptr;
    }
};

int main(int argc, char* argv[]) {
    // The HookedApplication must exist before qExec, so that hookedApp's cast and the shared
    // printer are valid in every test; this replaces a QTEST_MAIN macro.
    HookedApplication app(argc, argv);
    PreviewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_preview.moc"
