/*
 * Qt Test cases that put two TFnpNumericEdit fields in one window and log their entered, exited,
 * clicked and invalidEntry signals as one space-separated string, then compare that log with the
 * expected order. init builds a new window for each case with "first" above "second", makes the
 * window active, gives first the focus and clears the log. cleanup hands the window and the modal
 * guard to finishWatched and fails if that reports anything. Data rows pick a way of entering,
 * leaving or stepping away. They check select-all on entry, the range check before exit, and that
 * popups, other windows and message boxes are not treated as leaving.
 */
#include "Application.h"
#include "FnpNumericEdit.h"
#include "FreshContext.h"
#include "Regional.h"
#include "TestApplication.h"
#include "UnexpectedModalGuard.h"

#include <QMenu>
#include <QMessageBox>
#include <QtTest>
#include <memory>

namespace {

// Each way leaveFirst can take the focus off the first field; used as a data column.
enum class Leave { Tab, Backtab, ClickOnOther, ProgramFocus, ClearFocus, Hide, Disable };
// Ways the focus goes elsewhere that the field must not treat as leaving.
enum class Away { ContextMenu, OtherWindow, MessageBox };

} // namespace

// Entering and leaving the field: select-all, the range check, and the order of the signals.
class FnpNumericEditFocusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enteringSelectsAllUnlessByALeftPress_data();
    void enteringSelectsAllUnlessByALeftPress();
    void leavingChecksTheRangeBeforeExit_data();
    void leavingChecksTheRangeBeforeExit();
    void everyWayOfLeavingChecksTheRange_data();
    void everyWayOfLeavingChecksTheRange();
    void popupsAndOtherWindowsAreNotLeaving_data();
    void popupsAndOtherWindowsAreNotLeaving();
    void messageBoxFromTheExitHandlerDoesNotFireTheExitAgain();
    void invalidEntryHandlerCanPutTheFocusBack();
    void programFocusMovesReportATextOnce_data();
    void programFocusMovesReportATextOnce();
    void leftClickOnTheFieldRaisesClick_data();
    void leftClickOnTheFieldRaisesClick();
    void leavingWithTextThatIsNotANumberReportsItAndSkipsBothSignals();

private:
    // Creates a field owned by m_window and connects its four signals so each appends a prefix
    // plus the object name, for example "exit:first". The outer lambda makes one slot per prefix,
    // and the prefixes are string literals that stay valid.
    TFnpNumericEdit* addField(const QString& name, int y);
    // Joining with single spaces lets a whole sequence be compared as one string, such as
    // "invalid:first exit:first enter:second".
    QString events() const { return m_events.join(QLatin1Char(' ')); }
    void showModalBox();
    void leaveFirst(Leave leave);

    // Created again in init for each case, and consumed with the window by finishWatched in
    // cleanup.
    std::unique_ptr<UnexpectedModalGuard> m_watch;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through parenting, so these pointers are only valid between init and
    // cleanup.
    TFnpNumericEdit* m_first = nullptr;
    TFnpNumericEdit* m_second = nullptr;
    // Signals in the order they were emitted; cleared at the end of init.
    QStringList m_events;
};

TFnpNumericEdit* FnpNumericEditFocusTest::addField(const QString& name, int y) {
    auto* field = new TFnpNumericEdit(m_window.get());
    field->setObjectName(name);
    field->move(20, y);
    auto record = [this, name](const char* what) {
        return [this, name, what](TFnpNumericEdit*) { m_events << QLatin1String(what) + name; };
    };
    connect(field, &TFnpNumericEdit::entered, this, record("enter:"));
    connect(field, &TFnpNumericEdit::exited, this, record("exit:"));
    connect(field, &TFnpNumericEdit::clicked, this, record("click:"));
    connect(field, &TFnpNumericEdit::invalidEntry, this, record("invalid:"));
    return field;
}

void FnpNumericEditFocusTest::initTestCase() {
    // US English locale, so the decimal separator is '.' and the value 123.45 is shown as
    // "123.45".
    Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FnpNumericEditFocusTest::init() {
    m_watch = std::make_unique<UnexpectedModalGuard>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    m_first = addField(QStringLiteral("first"), 20);
    m_second = addField(QStringLiteral("second"), 60);
    // The window is made active first; otherwise the setFocus below would not make the field the
    // focus widget, and hasFocus would fail.
    QVERIFY(showActive(m_window.get()));
    m_first->setFocus();
    QVERIFY(m_first->hasFocus());
    // Clearing here drops the enter:first caused by the setFocus above, so expected strings list
    // only what the case itself does.
    m_events.clear();
}

void FnpNumericEditFocusTest::cleanup() {
    // A non-empty result is used as the failure message.
    const QString unexpected = finishWatched(m_window, m_watch);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void FnpNumericEditFocusTest::showModalBox() {
    // The guard is told this modal is expected, and only while the box runs.
    m_watch->expectAny(true);
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("Notice"), QMessageBox::Ok,
                    m_window.get());
    // The timer is parented to the box, so it fires inside exec's event loop and closes the box
    // after 100 ms.
    QTimer::singleShot(100, &box, &QMessageBox::accept);
    box.exec();
    m_watch->expectAny(false);
    // A window manager gives the activation back to the window under the box; offscreen does not.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void FnpNumericEditFocusTest::enteringSelectsAllUnlessByALeftPress_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<bool>("selectsAll");
    // Only a left click skips select-all; a right press still selects, and with AutoSelect off
    // nothing is selected.
    QTest::newRow("Tab") << "tab" << true << true;
    QTest::newRow("Backtab") << "backtab" << true << true;
    QTest::newRow("program call") << "program" << true << true;
    QTest::newRow("left click") << "left" << true << false;
    QTest::newRow("right press") << "right" << true << true;
    QTest::newRow("Tab without AutoSelect") << "tab" << false << false;
}

void FnpNumericEditFocusTest::enteringSelectsAllUnlessByALeftPress() {
    QFETCH(QString, how);
    QFETCH(bool, autoSelect);
    m_first->setValue(123.45);
    m_first->setAutoSelect(autoSelect);
    // Focus starts on second, so each way of reaching first is a real entry.
    m_second->setFocus();
    // A sentinel that matches neither "123.45" nor an empty string, so a missing entered signal
    // fails the compare.
    QString selectedAtEnter = QStringLiteral("no enter");
    connect(m_first, &TFnpNumericEdit::entered, this, [&selectedAtEnter](TFnpNumericEdit* field) {
        selectedAtEnter = field->selectedText();
    });
    // In field coordinates: 10 px from the left edge, vertically centered. Adding
    // geometry().topLeft() turns it into window coordinates for the mouse click.
    const QPoint inside(10, m_first->height() / 2);
    // With only two fields in the focus chain, both Tab and Backtab from second land on first.
    if (how == QLatin1String("tab"))
        QTest::keyClick(m_second, Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(m_second, Qt::Key_Backtab);
    else if (how == QLatin1String("program"))
        m_first->setFocus();
    else if (how == QLatin1String("left"))
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                          m_first->geometry().topLeft() + inside);
    else
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                          m_first->geometry().topLeft() + inside);
    QVERIFY(m_first->hasFocus());
    QFETCH(bool, selectsAll);
    const QString expected = selectsAll ? QStringLiteral("123.45") : QString();
    QCOMPARE(selectedAtEnter, expected); // the field's own work comes before enter
    QCOMPARE(m_first->selectedText(), expected);
    // A right press may open the context menu, which is closed so the next case starts without a
    // popup.
    if (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
}

void FnpNumericEditFocusTest::leavingChecksTheRangeBeforeExit_data() {
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString fine = QStringLiteral("exit:first enter:second");
    const QString invalid = QStringLiteral("invalid:first exit:first enter:second");
    // Equal bounds (0..0 and 5..5) accept any value, both bounds are inclusive, and a minimum
    // above the maximum rejects everything.
    QTest::newRow("no range") << 0.0 << 0.0 << "-7" << fine;
    QTest::newRow("equal bounds") << 5.0 << 5.0 << "7" << fine;
    QTest::newRow("0 below 1..999") << 1.0 << 999.0 << "0" << invalid;
    QTest::newRow("1000 above 1..999") << 1.0 << 999.0 << "1000" << invalid;
    QTest::newRow("1 inside 1..999") << 1.0 << 999.0 << "1" << fine;
    QTest::newRow("999 inside 1..999") << 1.0 << 999.0 << "999" << fine;
    QTest::newRow("minimum above maximum") << 10.0 << 1.0 << "5" << invalid;
}

void FnpNumericEditFocusTest::leavingChecksTheRangeBeforeExit() {
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, text);
    // With no decimals the typed text stays exactly as typed, so it can be compared again after
    // leaving.
    m_first->setDecimals(0);
    m_first->setMinValue(minValue);
    m_first->setMaxValue(maxValue);
    // Selecting everything first makes the typed text replace the current contents.
    m_first->selectAll();
    QTest::keyClicks(m_first, text);
    QCOMPARE(m_first->text(), text);
    // An out-of-range value does not stop the Tab; invalid comes before exit, and the focus still
    // reaches second.
    QTest::keyClick(m_first, Qt::Key_Tab);
    QTEST(events(), "expected");
    // The field neither clamps nor reformats a rejected value.
    QCOMPARE(m_first->text(), text);
    QVERIFY(m_second->hasFocus());
}

void FnpNumericEditFocusTest::everyWayOfLeavingChecksTheRange_data() {
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("expected");
    const QString toSecond = QStringLiteral("invalid:first exit:first enter:second");
    QTest::newRow("Tab") << Leave::Tab << toSecond;
    QTest::newRow("Backtab") << Leave::Backtab << toSecond;
    // The click on second is logged after it has been entered.
    QTest::newRow("click on another field")
        << Leave::ClickOnOther << toSecond + QStringLiteral(" click:second");
    QTest::newRow("program focus") << Leave::ProgramFocus << toSecond;
    // With clearFocus no widget takes the focus, so nothing is entered.
    QTest::newRow("focus cleared") << Leave::ClearFocus << "invalid:first exit:first";
    // Hiding or disabling the focused field passes the focus on to second.
    QTest::newRow("field hidden") << Leave::Hide << toSecond;
    QTest::newRow("field disabled") << Leave::Disable << toSecond;
}

void FnpNumericEditFocusTest::everyWayOfLeavingChecksTheRange() {
    QFETCH(Leave, leave);
    // The untouched field shows 0.00, which is below 1, so every way of leaving reports it.
    m_first->setMinValue(1);
    m_first->setMaxValue(999);
    leaveFirst(leave);
    QTEST(events(), "expected");
}

void FnpNumericEditFocusTest::leaveFirst(Leave leave) {
    switch (leave) {
    case Leave::Tab:
        QTest::keyClick(m_first, Qt::Key_Tab);
        break;
    case Leave::Backtab:
        QTest::keyClick(m_first, Qt::Key_Backtab);
        break;
    case Leave::ClickOnOther:
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                          m_second->geometry().center());
        break;
    case Leave::ProgramFocus:
        m_second->setFocus();
        break;
    case Leave::ClearFocus:
        m_first->clearFocus();
        break;
    case Leave::Hide:
        m_first->hide();
        break;
    case Leave::Disable:
        m_first->setEnabled(false);
        break;
    }
}

void FnpNumericEditFocusTest::popupsAndOtherWindowsAreNotLeaving_data() {
    QTest::addColumn<Away>("away");
    QTest::newRow("context menu") << Away::ContextMenu;
    QTest::newRow("another window") << Away::OtherWindow;
    QTest::newRow("message box") << Away::MessageBox;
}

void FnpNumericEditFocusTest::popupsAndOtherWindowsAreNotLeaving() {
    QFETCH(Away, away);
    m_first->setMinValue(1);
    m_first->setMaxValue(999);
    // No selection, cursor at 1: if the return were treated as an entry, select-all would move the
    // cursor.
    m_first->setCursorPosition(1);
    switch (away) {
    case Away::ContextMenu: {
        const QPoint at(5, 5);
        // The event is sent straight to the field; the QVERIFY below confirms the field opened a
        // popup menu for it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_first->mapToGlobal(at));
        QApplication::sendEvent(m_first, &event);
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        menu->close();
        break;
    }
    case Away::OtherWindow: {
        // A second top-level window on the stack takes the activation, and with it the focus, and
        // is destroyed at the end of this case.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!m_first->hasFocus());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        break;
    }
    case Away::MessageBox:
        showModalBox();
        break;
    }
    QVERIFY(m_first->hasFocus());
    // While away, nothing is logged: no invalid, exit or enter.
    QCOMPARE(events(), QString());
    QCOMPARE(m_first->cursorPosition(), 1); // coming back is no entering: nothing selected
    QTest::keyClick(m_first, Qt::Key_Tab);
    // A real Tab afterwards still runs the range check.
    QCOMPARE(events(), QStringLiteral("invalid:first exit:first enter:second"));
}

void FnpNumericEditFocusTest::messageBoxFromTheExitHandlerDoesNotFireTheExitAgain() {
    connect(m_first, &TFnpNumericEdit::exited, this, [this] { showModalBox(); });
    // Second also shows a box on exit, so a box taking the activation from second would show up as
    // an extra exit in the log.
    connect(m_second, &TFnpNumericEdit::exited, this, [this] { showModalBox(); });
    QTest::keyClick(m_first, Qt::Key_Tab);
    // Retried, because the activation comes back to the window asynchronously after the box.
    QTRY_VERIFY(m_second->hasFocus());
    QCOMPARE(events(), QStringLiteral("exit:first enter:second"));
}

void FnpNumericEditFocusTest::invalidEntryHandlerCanPutTheFocusBack() {
    // As the years field does: a message, then the focus goes back to the field.
    m_first->setMinValue(1);
    m_first->setMaxValue(999);
    connect(m_first, &TFnpNumericEdit::invalidEntry, this, [this](TFnpNumericEdit* field) {
        showModalBox();
        field->setFocus();
    });
    QTest::keyClick(m_first, Qt::Key_Tab);
    // The handler's setFocus logs enter:first before exit:first, and second is never entered.
    QCOMPARE(events(), QStringLiteral("invalid:first enter:first exit:first"));
    QVERIFY(m_first->hasFocus());
    // The 0.00 is selected because the program's focus call counts as an entry.
    QCOMPARE(m_first->selectedText(), QStringLiteral("0.00"));
}

void FnpNumericEditFocusTest::programFocusMovesReportATextOnce_data() {
    QTest::addColumn<Leave>("leaveAgain");
    QTest::addColumn<QString>("retyped");
    QTest::addColumn<QString>("expected");
    const QString reportedAgain = QStringLiteral("invalid:first enter:first exit:first");
    QTest::newRow("program moves on")
        << Leave::ProgramFocus << QString() << QStringLiteral("exit:first enter:second");
    QTest::newRow("user tabs on") << Leave::Tab << QString() << reportedAgain;
    QTest::newRow("program moves on after retyping")
        << Leave::ProgramFocus << "1000" << reportedAgain;
    QTest::newRow("program moves on after a new value")
        << Leave::ProgramFocus << "5000" << reportedAgain;
}

void FnpNumericEditFocusTest::programFocusMovesReportATextOnce() {
    // The years field's round: a message, the focus handed back, then the window's activation
    // after the message moving the focus on by program.
    QFETCH(Leave, leaveAgain);
    QFETCH(QString, retyped);
    m_first->setDecimals(0);
    m_first->setMinValue(1);
    m_first->setMaxValue(999);
    m_first->selectAll();
    // "1000" is above 999, so the first Tab reports it.
    QTest::keyClicks(m_first, QStringLiteral("1000"));
    connect(m_first, &TFnpNumericEdit::invalidEntry, this, [this](TFnpNumericEdit* field) {
        showModalBox();
        field->setFocus();
    });
    QTest::keyClick(m_first, Qt::Key_Tab);
    QCOMPARE(events(), QStringLiteral("invalid:first enter:first exit:first"));
    // Cleared so the expected string covers only the second leave.
    m_events.clear();
    // An empty value leaves the rejected text untouched.
    if (!retyped.isEmpty()) {
        m_first->selectAll();
        QTest::keyClicks(m_first, retyped);
    }
    leaveFirst(leaveAgain);
    QTEST(events(), "expected");
}

void FnpNumericEditFocusTest::leftClickOnTheFieldRaisesClick_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<QString>("expected");
    // Click is raised only when a left press is also released inside the field.
    QTest::newRow("left") << int(Qt::LeftButton) << true << "click:first";
    QTest::newRow("right") << int(Qt::RightButton) << true << "";
    QTest::newRow("left released outside") << int(Qt::LeftButton) << false << "";
}

void FnpNumericEditFocusTest::leftClickOnTheFieldRaisesClick() {
    QFETCH(int, button);
    QFETCH(bool, releaseInside);
    const QPoint inside = m_first->geometry().center();
    const QPoint outside(m_first->geometry().right() + 40, inside.y());
    QWindow* window = m_window->windowHandle();
    // Press and release are separate calls so the release point can differ from the press point.
    QTest::mousePress(window, Qt::MouseButton(button), {}, inside);
    QTest::mouseRelease(window, Qt::MouseButton(button), {}, releaseInside ? inside : outside);
    QTEST(events(), "expected");
    // A right press may leave a context menu open.
    if (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
}

void FnpNumericEditFocusTest::leavingWithTextThatIsNotANumberReportsItAndSkipsBothSignals() {
    // No window has installed an exception hook: the application's own policy takes the error,
    // and nothing is thrown back through the event delivery.
    QStringList messages;
    // messages here belong to this context; its presenter is replaced to collect every text that
    // would be shown.
    const FreshContext context;
    context->messages.setPresenter([&messages](const QString& text) { messages << text; });
    m_first->setMinValue(1);
    m_first->setMaxValue(999);
    m_first->setText(QStringLiteral("abc"));
    // Sent straight to the field with a Tab reason; the real focus does not move.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(m_first, &out);
    // Exactly one message, TApplication::UnidentifiedMessage, and neither invalid nor exit is
    // logged.
    QCOMPARE(messages, QStringList{TApplication::UnidentifiedMessage});
    QCOMPARE(events(), QString());
}

// The moc output is included at the end because the Q_OBJECT class is declared in this source
// file.
CORVALEN_TEST_MAIN(FnpNumericEditFocusTest)
#include "tst_ui_numeric_edit_focus.moc"
