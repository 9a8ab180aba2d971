/*
 * Implements the numeric field by sending every text change through NumericEditModel. edit() loads
 * the model with the widget's separator, length limit, text and selection, applies one step, and
 * writes the result back. Keys, cut, paste, the context menu and input-method commits all take
 * that path; only caret, selection and copy commands reach QLineEdit directly. Focus handling
 * pairs each enter with at most one exit and ignores focus lost to popups or other windows. The
 * exit runs the range check, which may emit invalidEntry before exited.
 */
#include "FnpNumericEdit.h"

#include "Application.h"
#include "ControlAccessible.h"

#include "Regional.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <array>
#include <limits>

namespace {

// Focus moves that count as leaving the field; a popup, a menu bar or another window taking
// the focus do not, so a message box shown from an exit handler cannot fire the exit again.
bool isLeaving(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    // OtherFocusReason counts as leaving, so a setFocus call from program code ends the field's
    // visit.
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// Keys the base handles without touching the text.
bool isCommand(QKeyEvent* event) {
    static constexpr std::array keys = {QKeySequence::MoveToNextChar,
                                        QKeySequence::MoveToPreviousChar,
                                        QKeySequence::MoveToNextWord,
                                        QKeySequence::MoveToPreviousWord,
                                        QKeySequence::MoveToStartOfLine,
                                        QKeySequence::MoveToEndOfLine,
                                        QKeySequence::MoveToStartOfBlock,
                                        QKeySequence::MoveToEndOfBlock,
                                        QKeySequence::MoveToStartOfDocument,
                                        QKeySequence::MoveToEndOfDocument,
                                        QKeySequence::SelectNextChar,
                                        QKeySequence::SelectPreviousChar,
                                        QKeySequence::SelectNextWord,
                                        QKeySequence::SelectPreviousWord,
                                        QKeySequence::SelectStartOfLine,
                                        QKeySequence::SelectEndOfLine,
                                        QKeySequence::SelectStartOfBlock,
                                        QKeySequence::SelectEndOfBlock,
                                        QKeySequence::SelectStartOfDocument,
                                        QKeySequence::SelectEndOfDocument,
                                        QKeySequence::SelectAll,
                                        QKeySequence::Deselect,
                                        QKeySequence::Copy};
    // matches() compares the key and modifiers with the platform's own bindings for each standard
    // key, so the list follows whatever bindings the platform uses.
    for (QKeySequence::StandardKey key : keys) {
        if (event->matches(key))
            return true;
    }
    // Enter bypasses the filter on purpose: the filter deletes the selection before it
    // refuses a key, so Enter in a field entered by Tab would wipe its whole text.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isTyping(QKeyEvent* event) {
    // Keys such as Shift or the arrows carry no text and are never typing.
    if (event->text().isEmpty())
        return false;
    // Chords with Ctrl, Alt or Meta are left to shortcuts, while Shift alone still types, as for
    // capitals or symbols.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (QChar c : event->text()) {
        // One control character, such as a tab, rejects the whole key.
        if (!c.isPrint())
            return false;
    }
    return true;
}

} // namespace

TFnpNumericEdit::TFnpNumericEdit(QWidget* parent)
    : QLineEdit(parent) {
    ControlAccessible::install();
    // The base's default limit of 32767 would cut a long text, and its decimals with it.
    setMaxLength(std::numeric_limits<int>::max());
    resize(73, sizeHint().height());
    setAlignment(Qt::AlignRight);
    // Drops are refused here and again in the drag handlers below, so no dragged text gets past
    // edit().
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The field starts by showing zero, formatted with the current decimals and separator.
    setValue(0.0);
}

double TFnpNumericEdit::value() const {
    // The separator is asked for on each call rather than stored in the field.
    return NumericEditModel::parse(text(), Regional::decimalSeparator());
}

void TFnpNumericEdit::setValue(double value) {
    // setText replaces the whole text, so the caret and selection do not survive a setValue.
    setText(NumericEditModel::format(value, decimals(), Regional::decimalSeparator()));
}

void TFnpNumericEdit::setDecimals(int decimals) {
    // Decimals live in the model, so changing them goes through edit() and reshapes the current
    // text as the model decides.
    edit([decimals](NumericEditModel& model) { model.setDecimals(decimals); });
}

void TFnpNumericEdit::edit(const std::function<void(NumericEditModel&)>& step) {
    // Any edit forgets the reported text, so an out-of-range text is reported again on the next
    // exit even when the edit ends on the same text.
    m_reported.reset();
    // The model is refreshed from the widget each time, so a separator, length limit, text or
    // selection set directly on the QLineEdit never goes stale in it.
    m_model.setSeparator(Regional::decimalSeparator());
    m_model.setMaxLength(maxLength());
    m_model.setText(text());
    // With no selection the caret is passed with length 0; with one, selectionStart() is its left
    // end, whichever way it was dragged.
    m_model.setSelection(hasSelectedText() ? selectionStart() : cursorPosition(),
                         selectionLength());
    step(m_model);
    const QString edited = m_model.text();
    // The text is compared first, so an unchanged text is not set again before the caret is
    // placed.
    if (edited != text())
        setText(edited);
    // The caret and selection come from the model after setText, which would otherwise leave the
    // caret at the end.
    if (m_model.selectionLength() > 0)
        setSelection(m_model.caret(), m_model.selectionLength());
    else
        setCursorPosition(m_model.caret());
}

void TFnpNumericEdit::type(const QString& characters) {
    // Every path through type() shares this read-only check.
    if (isReadOnly())
        return;
    edit([&characters](NumericEditModel& model) {
        // Example: a commit of "1,5" is three keyPress calls, each judged by the model on the text
        // the one before left.
        for (QChar c : characters)
            model.keyPress(c);
    });
}

void TFnpNumericEdit::cut() {
    // With no selection or in a read-only field nothing happens, and the clipboard keeps its
    // content.
    if (isReadOnly() || !hasSelectedText())
        return;
    QString cutText;
    edit([&cutText](NumericEditModel& model) { cutText = model.cut(); });
    // The text the model returns as cut goes to the clipboard, not the widget's earlier selection.
    QGuiApplication::clipboard()->setText(cutText);
}

void TFnpNumericEdit::paste() {
    pasteText(QGuiApplication::clipboard()->text());
}

// Shared by the keyboard paste, the menu paste and the middle-button paste, which differ only in
// which clipboard text they pass.
void TFnpNumericEdit::pasteText(const QString& clipboard) {
    if (isReadOnly())
        return;
    edit([&clipboard](NumericEditModel& model) { model.paste(clipboard); });
}

void TFnpNumericEdit::deleteSelectedText() {
    if (isReadOnly())
        return;
    // Only the context menu's Delete item calls this, and that item is enabled only with a
    // selection.
    edit([](NumericEditModel& model) { model.DeleteSelection(); });
}

void TFnpNumericEdit::keyPressEvent(QKeyEvent* event) {
    TApplication::guard(this, [&] {
        // Accepted first; only the last branch ignores the key, so keys no branch claims, such as
        // function keys, travel on to the parent.
        event->accept();
        // Whatever the modifiers: Shift+Delete deletes like Delete and copies nothing.
        if (event->key() == Qt::Key_Delete) {
            // Delete goes to the model's own delete key, so the text never changes without the
            // model.
            if (!isReadOnly())
                edit([](NumericEditModel& model) { model.deleteKey(); });
        } else if (event->matches(QKeySequence::Paste)) {
            paste();
        } else if (event->matches(QKeySequence::Cut)) {
            cut();
        } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            // The base's undo history would restore texts the rules never made.
        } else if (event->key() == Qt::Key_Backspace) {
            // Backspace is sent as the model's Backspace character, so it takes type() and its
            // read-only check like a typed key.
            type(QString(NumericEditModel::Backspace));
        } else if (isCommand(event)) {
            // Return and Enter also reach the base here, so it still emits its returnPressed and
            // editingFinished signals.
            QLineEdit::keyPressEvent(event);
        } else if (isTyping(event)) {
            type(event->text());
        } else {
            event->ignore();
        }
    });
}

void TFnpNumericEdit::focusInEvent(QFocusEvent* event) {
    TApplication::guard(this, [&] {
        // Example: a context menu opens (focus out for a popup, m_parked set) and closes (focus in
        // for a popup), so returning is true and the field neither selects again nor emits entered
        // again.
        const bool returning = m_parked && !isLeaving(event->reason());
        m_parked = false;
        // The base selects all on Tab whatever AutoSelect says; the choice is made below.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        // Only a mouse entry keeps its real reason, so the base can place the caret where the
        // click fell.
        QLineEdit::focusInEvent(event->reason() == Qt::MouseFocusReason ? event : &plain);
        if (returning)
            return;
        const bool leftPress = event->reason() == Qt::MouseFocusReason &&
                               (QGuiApplication::mouseButtons() & Qt::LeftButton);
        // Example: a left click into the field keeps the caret where the click put it; entering by
        // Tab or by a right click selects the whole text while AutoSelect is on.
        if (m_autoSelect && !leftPress)
            selectAll();
        // Pairs this entry with the exited emitted at the next focus-out that counts as leaving.
        m_entered = true;
        emit entered(this);
    });
}

void TFnpNumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup, menu bar or other window taking the focus only parks the field; the range check and
    // exited wait for a real leave.
    if (!isLeaving(event->reason())) {
        m_parked = true;
        return;
    }
    m_parked = false;
    if (!m_entered)
        return;
    // Cleared before the handlers run, so a focus change made from inside invalidEntry or exited
    // cannot run this exit a second time.
    m_entered = false;
    // A text that is no number fails the range check; that error goes to the application's
    // hook here, not through Qt's focus handling, and neither event is raised.
    const Qt::FocusReason reason = event->reason();
    TApplication::guard(this, [this, reason] {
        checkRange(reason);
        emit exited(this);
    });
}

void TFnpNumericEdit::checkRange(Qt::FocusReason reason) {
    // Equal bounds, including the default 0..0, turn the range check off.
    if (m_minValue == m_maxValue)
        return;
    const double v = value();
    // Both bounds are inclusive: for 1..100, 100 passes and 100.01 fails. A value back in range
    // forgets the report, so a later bad text is reported anew.
    if (v >= m_minValue && v <= m_maxValue) {
        m_reported.reset();
        return;
    }
    // The owner's message and focus hand-back move the focus by program; reporting the same
    // text again on such a move would repeat the message without end.
    if (reason == Qt::OtherFocusReason && m_reported == text())
        return;
    m_reported = text();
    emit invalidEntry(this);
}

void TFnpNumericEdit::mousePressEvent(QMouseEvent* event) {
    // The press is remembered so that a release counts as a click only when the press began on
    // this field.
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    QLineEdit::mousePressEvent(event);
}

void TFnpNumericEdit::mouseReleaseEvent(QMouseEvent* event) {
    TApplication::guard(this, [&] {
        if (event->button() == Qt::LeftButton) {
            // A drag that leaves the field before the release emits no click.
            const bool click = m_leftPressed && rect().contains(event->position().toPoint());
            m_leftPressed = false;
            if (click)
                emit clicked(this);
        }
        // The middle button pastes the selection clipboard, through the rules like any paste.
        if (event->button() == Qt::MiddleButton) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            // supportsSelection is false where the platform has no selection clipboard, and the
            // middle button then pastes nothing.
            if (clipboard->supportsSelection() && rect().contains(event->position().toPoint()))
                pasteText(clipboard->text(QClipboard::Selection));
            // Accepted and returned, so the base's own middle-button handling never runs.
            event->accept();
            return;
        }
        // Every other release, left ones included, still reaches the base for its selection
        // handling.
        QLineEdit::mouseReleaseEvent(event);
    });
}

void TFnpNumericEdit::contextMenuEvent(QContextMenuEvent* event) {
    TApplication::guard(this, [&] {
        QMenu* menu = createFieldMenu();
        // popup() returns at once and the menu is parented to the field, so WA_DeleteOnClose frees
        // it as soon as it closes instead of when the field goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    });
}

QMenu* TFnpNumericEdit::createFieldMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("fieldMenu"));
    auto add = [this, menu](const QString& caption, QKeySequence::StandardKey key, const char* name,
                            bool enabled, auto slot) {
        // UnknownKey gives an empty sequence, so the Delete item shows only its caption. The
        // shortcuts are display text only, and the keys themselves reach keyPressEvent.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(
            shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut, this,
            [this, slot] { TApplication::guard(this, [this, slot] { (this->*slot)(); }); });
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
    };
    // Enabled states are fixed when the menu is built, from the selection, the read-only flag and
    // the clipboard at that moment.
    const bool selected = hasSelectedText();
    const bool writable = !isReadOnly();
    const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    add(tr("Cu&t"), QKeySequence::Cut, "edit-cut", selected && writable, &TFnpNumericEdit::cut);
    // Copy and Select All use the base's slots, since neither changes the text.
    add(tr("&Copy"), QKeySequence::Copy, "edit-copy", selected, &QLineEdit::copy);
    add(tr("&Paste"), QKeySequence::Paste, "edit-paste", writable && clipboardText,
        &TFnpNumericEdit::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, "delete", selected && writable,
        &TFnpNumericEdit::deleteSelectedText);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, "select-all", !text().isEmpty(),
        &QLineEdit::selectAll);
    return menu;
}

void TFnpNumericEdit::inputMethodEvent(QInputMethodEvent* event) {
    TApplication::guard(this, [&] {
        // No composition is shown; committed characters pass the filter as typed ones.
        type(event->commitString());
        event->accept();
    });
}

void TFnpNumericEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Each drag stage is ignored, so a drop of any payload is refused and no dragged text enters
    // without the model.
    event->ignore();
}

void TFnpNumericEdit::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void TFnpNumericEdit::dropEvent(QDropEvent* event) {
    event->ignore();
}
