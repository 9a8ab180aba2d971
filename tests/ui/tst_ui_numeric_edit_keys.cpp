/*
 * Drives a shown TFnpNumericEdit through real key events, context-menu actions, input-method
 * events, shortcuts, drops and clipboard pastes, and checks that each edit leaves a number in the
 * field's shape. Each test gets a fresh NumericFieldFixture from init, which shows the window,
 * focuses the field and empties the clipboard. cleanup then asks the fixture to finish and fails
 * on any text it reports. Data-driven tests set the text and selection, send one kind of input,
 * and compare the resulting text, caret and clipboard. Helpers in the anonymous namespace find a
 * popup menu's action by object name and match a text against the expected digit pattern.
 */
#include "CalcErrors.h"
#include "FnpNumericEdit.h"
#include "NumericFieldFixture.h"
#include "Regional.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Editing through real key events, the properties, and every route that could bypass the rules.
class FnpNumericEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedKeysPassTheRules_data();
    void typedKeysPassTheRules();
    void deleteWithAnyModifierDeletesAndCopiesNothing_data();
    void deleteWithAnyModifierDeletesAndCopiesNothing();
    void everyEditingRouteKeepsTheShape_data();
    void everyEditingRouteKeepsTheShape();
    void undoAndRedoShortcutsAreRefused();
    void contextMenuOffersTheFieldsOwnCommandsWithoutUndo();
    void droppedTextIsRefused();
    void readOnlyFieldRefusesEditsButCopies();
    void longPasteKeepsItsDecimals();

private:
    // A zero length only places the caret at start, so data rows can describe either a plain caret
    // or a selection with the same two columns.
    void placeSelection(int start, int length);

    // Rebuilt by init for every test function, so no field state carries over between tests;
    // m_field points into it and is valid only while the fixture lives.
    std::unique_ptr<NumericFieldFixture> m_fixture;
    TFnpNumericEdit* m_field = nullptr;
};

namespace {

// Each way the test asks the field to change its text other than by typing; the data function
// pairs each one with the text and clipboard expected afterwards.
enum class Route {
    CtrlV,
    ShiftInsert,
    CtrlX,
    CtrlBackspace,
    MenuCut,
    MenuPaste,
    MenuDelete,
    ImePreedit,
    ImeCommit,
};

// Looks up an action by objectName in the popup that is open now, and returns null when no popup
// is open, the popup is not a QMenu, or it has no action of that name.
QAction* menuAction(const QString& name) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->findChild<QAction*>(name) : nullptr;
}

// The pattern is anchored, so the whole text must match: an optional minus, one or more digits
// and, when decimals is above zero, a dot followed by exactly that many digits. With decimals 2,
// "1299.50" matches while "129x95" and "12.5" do not.
bool isShaped(const QString& text, int decimals) {
    const QString pattern = decimals > 0 ? QStringLiteral("-?[0-9]+\\.[0-9]{%1}").arg(decimals)
                                         : QStringLiteral("-?[0-9]+");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

} // namespace

void FnpNumericEditTest::initTestCase() {
    // Fixes the locale for every row so the dot is the decimal separator their texts assume.
    Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FnpNumericEditTest::init() {
    m_fixture = std::make_unique<NumericFieldFixture>();
    m_field = m_fixture->field();
    // The window must show before focus is set, so the key clicks that follow reach a visible,
    // focused widget.
    QVERIFY(m_fixture->show());
    m_field->setFocus();
    // Starting from an empty clipboard means any clipboard text a test checks was put there by
    // that test or by the field.
    QGuiApplication::clipboard()->clear();
}

void FnpNumericEditTest::cleanup() {
    // finish returns a description of anything unexpected the fixture saw during the test, and
    // empty text when there was none.
    const QString unexpected = m_fixture->finish();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void FnpNumericEditTest::placeSelection(int start, int length) {
    if (length > 0)
        m_field->setSelection(start, length);
    else
        m_field->setCursorPosition(start);
}

void FnpNumericEditTest::typedKeysPassTheRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keys"); // ⌫ Backspace, ⌦ Delete
    QTest::addColumn<QString>("expected");
    // The caret is checked as well as the text because the field moves it itself, for example past
    // the separator.
    QTest::addColumn<int>("expectedCaret");
    // The seventh character is refused: with two decimals, 123.456 can only fill 123.45, leaving
    // the caret at the end, position 6.
    QTest::newRow("digits and separator") << "0.00" << 0 << 0 << "123.456"
                                          << "123.45" << 6;
    // A digit typed at caret 1 replaces the 2 instead of widening the number, and the caret
    // advances to 2.
    QTest::newRow("overwrite and insert") << "123.45" << 1 << 0 << "9"
                                          << "193.45" << 2;
    // Four Backspaces from the end cross the separator and are expected to end at 12.00 with the
    // caret after the 2.
    QTest::newRow("backspace across separator") << "123.45" << 6 << 0 << "⌫⌫⌫⌫"
                                                << "12.00" << 2;
    // Delete just before the separator removes nothing and moves the caret past it, from 2 to 3.
    QTest::newRow("delete before separator") << "12.00" << 2 << 0 << "⌦"
                                             << "12.00" << 3;
    // A minus typed mid-number puts the sign in front, and the caret shifts by one, from 2 to 3,
    // so it stays beside the same digit.
    QTest::newRow("sign toggles") << "123.45" << 2 << 0 << "-"
                                  << "-123.45" << 3;
    QTest::newRow("selection replaced") << "100000.00" << 0 << 9 << "2"
                                        << "2.00" << 1;
    // A letter over a full selection still clears it, but the letter itself is not inserted,
    // leaving 0.00 with the caret at 1.
    QTest::newRow("letter over selection") << "123.45" << 0 << 6 << "x"
                                           << "0.00" << 1;
    QTest::newRow("keypad digits") << "0.00" << 0 << 0 << "7"
                                   << "7.00" << 1;
}

void FnpNumericEditTest::typedKeysPassTheRules() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    m_field->setText(text);
    placeSelection(selStart, selLength);
    // Only the row tagged "keypad digits" sends its keys with the keypad modifier, so renaming
    // that tag would silently turn it into a plain-digit row.
    const bool keypad = QByteArray(QTest::currentDataTag()) == "keypad digits";
    for (QChar key : keys) {
        // The two code points are the ⌫ and ⌦ marks used in the keys column. Every other character
        // is sent as its Latin-1 key, which covers the digits, dot, minus and letter in the data.
        if (key == QChar(0x232B))
            QTest::keyClick(m_field, Qt::Key_Backspace);
        else if (key == QChar(0x2326))
            QTest::keyClick(m_field, Qt::Key_Delete);
        else
            QTest::keyClick(m_field, key.toLatin1(), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QTEST(m_field->text(), "expected");
    QTEST(m_field->cursorPosition(), "expectedCaret");
}

void FnpNumericEditTest::deleteWithAnyModifierDeletesAndCopiesNothing_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    // Each row starts from 123.45; selection 1,2 covers "23", so removing it leaves 1.45.
    QTest::newRow("Delete, selection") << int(Qt::NoModifier) << 1 << 2 << "1.45";
    QTest::newRow("Shift+Delete, selection") << int(Qt::ShiftModifier) << 1 << 2 << "1.45";
    // Deleting the 4 at caret 4 shifts the 5 into the first decimal place and the field pads a 0,
    // giving 123.50. Shift+Delete, which standard key bindings can treat as Cut, must not copy.
    QTest::newRow("Shift+Delete, caret") << int(Qt::ShiftModifier) << 4 << 0 << "123.50";
    // Ctrl+Delete removes only the one character after the caret, not a word: 123.45 becomes
    // 23.45.
    QTest::newRow("Ctrl+Delete, caret") << int(Qt::ControlModifier) << 0 << 0 << "23.45";
}

void FnpNumericEditTest::deleteWithAnyModifierDeletesAndCopiesNothing() {
    QFETCH(int, modifiers);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    // A known clipboard text is set first, so any copy made by the delete would show up as a
    // change.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    m_field->setText(QStringLiteral("123.45"));
    placeSelection(selStart, selLength);
    QTest::keyClick(m_field, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QTEST(m_field->text(), "expected");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void FnpNumericEditTest::everyEditingRouteKeepsTheShape_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedClipboard");
    // Each starts from 123.45 with "3.4" selected and "9x9" on the clipboard; the base's own
    // commands would leave 125 or 129x95.
    QTest::newRow("Ctrl+V pastes by the rules") << Route::CtrlV << "1299.50"
                                                << "9x9";
    // As with Ctrl+V, removing the selected 3.4 leaves 12 and 5. The letter in 9x9 is dropped, so
    // 99 joins the integer part and the lone decimal 5 is padded, giving 1299.50.
    QTest::newRow("Shift+Insert pastes by the rules") << Route::ShiftInsert << "1299.50"
                                                      << "9x9";
    // Cutting puts exactly the selected 3.4 on the clipboard, while the field keeps its shape as
    // 12.50.
    QTest::newRow("Ctrl+X cuts by the rules") << Route::CtrlX << "12.50"
                                              << "3.4";
    // Ctrl+Backspace removes only the selection, like Backspace, and the clipboard keeps 9x9.
    QTest::newRow("Ctrl+Backspace is Backspace") << Route::CtrlBackspace << "12.50"
                                                 << "9x9";
    QTest::newRow("menu Cut") << Route::MenuCut << "12.50"
                              << "3.4";
    QTest::newRow("menu Paste") << Route::MenuPaste << "1299.50"
                                << "9x9";
    QTest::newRow("menu Delete") << Route::MenuDelete << "12.50"
                                 << "9x9";
    // A composition string is refused outright, so the selection stays and the text is unchanged.
    QTest::newRow("input method composition refused") << Route::ImePreedit << "123.45"
                                                      << "9x9";
    // A committed x replaces the selection but is itself filtered out, giving the same 12.50 as a
    // plain delete.
    QTest::newRow("input method commit filtered") << Route::ImeCommit << "12.50"
                                                  << "9x9";
}

void FnpNumericEditTest::everyEditingRouteKeepsTheShape() {
    QFETCH(Route, route);
    m_field->setText(QStringLiteral("123.45"));
    // Characters 2 to 4 of 123.45 are 3.4, the selection every row starts from.
    m_field->setSelection(2, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("9x9"));
    // Opens the context menu as the keyboard would, then triggers the named action. The menu must
    // still be the active popup once sendEvent returns, since menuAction looks it up there, and
    // the action must be enabled.
    auto viaMenu = [this](const char* name) {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, m_field->mapToGlobal(at));
        QApplication::sendEvent(m_field, &event);
        QAction* action = menuAction(QLatin1String(name));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QApplication::activePopupWidget()->close();
    };
    switch (route) {
    case Route::CtrlV:
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QTest::keyClick(m_field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::CtrlX:
        QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
        break;
    case Route::CtrlBackspace:
        QTest::keyClick(m_field, Qt::Key_Backspace, Qt::ControlModifier);
        break;
    case Route::MenuCut:
        viaMenu("edit-cut");
        break;
    case Route::MenuPaste:
        viaMenu("edit-paste");
        break;
    case Route::MenuDelete:
        viaMenu("delete");
        break;
    case Route::ImePreedit: {
        // A preedit string with no attributes and no commit models an input method that is still
        // composing.
        QInputMethodEvent event(QStringLiteral("abc"), {});
        QApplication::sendEvent(m_field, &event);
        break;
    }
    case Route::ImeCommit: {
        // A commit-only event delivers x as finished input, the path input methods use to insert
        // text.
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("x"));
        QApplication::sendEvent(m_field, &event);
        break;
    }
    }
    QTEST(m_field->text(), "expected");
    // The shape check runs on every row, including the unchanged one, with the two decimals the
    // 123.45 start text shows.
    QVERIFY(isShaped(m_field->text(), 2));
    QTEST(QGuiApplication::clipboard()->text(), "expectedClipboard");
}

void FnpNumericEditTest::undoAndRedoShortcutsAreRefused() {
    // The base inserts "23" so that its history holds a step to take back.
    m_field->setText(QStringLiteral("1.45"));
    m_field->setCursorPosition(1);
    m_field->insert(QStringLiteral("23"));
    // Ctrl+Z must be ignored even though the history now holds a step.
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("123.45"));
    // Calling undo directly does take the step back, which shows the history was there and only
    // the shortcut was refused.
    m_field->undo();
    QCOMPARE(m_field->text(), QStringLiteral("1.45"));
    // Ctrl+Y and Ctrl+Shift+Z, the redo shortcuts on different platforms, must both leave the
    // undone text alone.
    QTest::keyClick(m_field, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), QStringLiteral("1.45"));
}

void FnpNumericEditTest::contextMenuOffersTheFieldsOwnCommandsWithoutUndo() {
    m_field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            m_field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_field, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList names;
    // Separators are skipped, so only the commands' object names and their order are compared; any
    // undo or redo entry would make the list differ.
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            names << action->objectName();
    }
    QCOMPARE(names, QStringList({u"edit-cut"_s, u"edit-copy"_s, u"edit-paste"_s, u"delete"_s,
                                 u"select-all"_s}));
    menu->close();
}

void FnpNumericEditTest::droppedTextIsRefused() {
    QMimeData data;
    data.setText(QStringLiteral("abc"));
    // The drag is refused on entry and again at the drop itself, so neither event may be accepted.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_field, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_field, &drop);
    QVERIFY(!drop.isAccepted());
    // 0.00 is the text of a fresh field, so nothing from the drop got in.
    QCOMPARE(m_field->text(), QStringLiteral("0.00"));
    // Drops are also switched off on the widget itself, not only refused in its handlers.
    QVERIFY(!m_field->acceptDrops());
}

void FnpNumericEditTest::readOnlyFieldRefusesEditsButCopies() {
    m_field->setValue(123.45);
    m_field->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    // Selecting 23 gives delete, cut and paste something to act on, so their refusal can be seen.
    m_field->setSelection(1, 2);
    QTest::keyClicks(m_field, QStringLiteral("5-"));
    QTest::keyClick(m_field, Qt::Key_Delete);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("123.45"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9"));
    // The selection is made again because the refused keys may have moved the caret or cleared it.
    m_field->setSelection(1, 2);
    QTest::keyClick(m_field, Qt::Key_C, Qt::ControlModifier);
    // Copy still works on a read-only field and replaces the clipboard's 9 with the selected 23.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("23"));
}

void FnpNumericEditTest::longPasteKeepsItsDecimals() {
    // The base would cut any text at 32767 characters, and the decimals with it.
    const QString digits(40000, QLatin1Char('4'));
    QGuiApplication::clipboard()->setText(digits + QStringLiteral(".5"));
    m_field->selectAll();
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    // The single pasted decimal is padded to two.
    QCOMPARE(m_field->text(), digits + QStringLiteral(".50"));
    // The digits alone exceed the range of a double, so reading the value is expected to throw the
    // conversion error instead of returning a number.
    QVERIFY_THROWS_EXCEPTION(EConvertError, m_field->value());
}

QTEST_MAIN(FnpNumericEditTest)
#include "tst_ui_numeric_edit_keys.moc"
