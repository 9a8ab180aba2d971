/*
 * Drives a shown main window the way a user does: typing into fields, tabbing out of them, picking
 * context-menu entries and meeting modal windows. The constructor builds the main form, the
 * preview and the payment chart in a fresh program context, then shows the form and waits for it
 * to become active. The guard member watches for modal windows for the fixture's whole life. The
 * destructor copies the guard's report into a file-level string, which takeUnexpectedModals hands
 * out once after the fixture is gone.
 */
#include "MainWindowFixture.h"

#include "ActiveWindow.h"
#include "FnpNumericEdit.h"
#include "StringAlignGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <utility>

namespace {
// Holds the report of the last fixture destroyed until takeUnexpectedModals empties it; the next
// fixture's destructor overwrites a report nobody took.
QString lastUnexpected;
}

MainWindowFixture::MainWindowFixture() {
    // Each text the program presents is appended to m_messages instead of being shown.
    m_context->messages.setPresenter([this](const QString& text) { m_messages << text; });
    m_context->frmMain = std::make_unique<TfrmMain>(*m_context);
    // The preview and the chart are built after the main form, each on the context's printer.
    m_context->FmPreview = std::make_unique<TFmPreview>(m_context->printer);
    m_context->QRPaymentChart = std::make_unique<TQRPaymentChart>(m_context->printer);
    window().show();
    makeActiveWindow(&window());
    // A window that never becomes active only warns, so the test still runs and fails at its own
    // checks.
    if (!QTest::qWaitForWindowActive(&window()))
        qWarning("main window did not become active");
    // Delivers the events queued by showing and activating before the test's first step.
    QCoreApplication::processEvents();
}

MainWindowFixture::~MainWindowFixture() {
    // Read in the body, while the guard member still exists; members are destroyed only after this
    // body ends.
    lastUnexpected = m_guard.unexpected();
}

void MainWindowFixture::tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Lets the focus change and whatever the field does on leaving run before the next step.
    QCoreApplication::processEvents();
}

void MainWindowFixture::enter(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    // Ctrl+A selects the whole text, so the typed keys replace it rather than being inserted at
    // the click point.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void MainWindowFixture::calculate() {
    QTest::mouseClick(window().edtLoan, Qt::LeftButton);
    tab();
}

bool MainWindowFixture::chooseFromContextMenu(QWidget* on, QAction* entry) {
    // Horizontally centred, two pixels above the bottom edge; for a 100 × 20 widget that is (50,
    // 18).
    const QPoint at(on->width() / 2, on->height() - 2);
    QTest::mousePress(on, Qt::RightButton, {}, at);
    // The context-menu request is sent explicitly at the same point, between press and release.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
    QApplication::sendEvent(on, &request);
    QTest::mouseRelease(on, Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
    // Only a menu that is now the active popup counts; anything else returns false without
    // clicking.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->actions().contains(entry))
        return false;
    // The pointer slides onto the entry as a hand moves it: QMenu takes a command on the release
    // of the button, and ignores the first few moves after it opened as jitter.
    const QPoint centre = menu->actionGeometry(entry).center();
    // Nine moves, from 8 pixels left of the entry's centre onto it.
    for (int step = 8; step >= 0; --step)
        QTest::mouseMove(menu, centre - QPoint(step, 0));
    QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
    return true;
}

bool MainWindowFixture::saveShot(const QString& name) {
    // Falls back to the temporary folder when the artefacts variable is unset.
    const QString dir = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
    return window().grab().save(dir + QLatin1Char('/') + name);
}

QString MainWindowFixture::takeUnexpectedModals() {
    // Leaves the string empty, so a second call returns nothing until another fixture is
    // destroyed.
    return std::exchange(lastUnexpected, QString());
}

void MainWindowFixture::whileModal(const std::function<void()>& action,
                                   const std::function<void(QWidget*)>& inspect) {
    // While set, the guard leaves every modal window alone, including the one `inspect` receives.
    m_guard.expectAny(true);
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer fires inside the modal window's own event loop, started by `action`; stopping it
    // at the first modal makes `inspect` run once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            seen = true;
            inspect(modal);
            // `inspect` may already have closed the window; it is closed here only when still
            // visible.
            if (modal->isVisible())
                modal->close();
        }
    });
    poll.start();
    action();
    poll.stop();
    m_guard.expectAny(false);
    // Fails the test when `action` returned without any modal window having appeared while the
    // timer ran.
    QVERIFY2(seen, "no modal window was shown");
}

QString MainWindowFixture::cell(int column, int row) const {
    return window().grdAPR->cell(column, row);
}
