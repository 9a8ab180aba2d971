/*
 * Presents a context menu to accessibility tools, with the window it was opened for as its parent
 * and one child per action. `TContextMenuAccessible::entry` reuses the interface already known for
 * an action, or registers a new `TMenuEntryAccessible`. Each entry reads its action's text,
 * shortcut and state every time it is asked, and offers a single press action that triggers it.
 * The mnemonic helpers strip `&` marks from spoken names and derive an Alt-plus-letter accelerator
 * from the marked letter.
 */
#include "MenuAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>

namespace {

// Where the mnemonic mark stands in a caption, or -1; "&&" is a plain ampersand.
qsizetype mnemonicIndex(const QString& caption) {
    // The loop stops before the last character, so a trailing `&` is never a mark. "Save &As"
    // gives 5, and "R&&D" gives -1.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return i;
        // Skips the second `&` of an escaped pair, so it cannot start a mark.
        ++i;
    }
    return -1;
}

QString withoutMnemonic(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Drops each `&` and keeps the character after it. "&File" becomes "File", "&&" becomes
        // "&", and a trailing `&` stays.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption.at(i);
    }
    return plain;
}

} // namespace

TContextMenuAccessible::TContextMenuAccessible(QMenu* menu, QWidget* window)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
    , m_window(window) {}

QMenu* TContextMenuAccessible::menu() const {
    return static_cast<QMenu*>(widget());
}

QAccessibleInterface* TContextMenuAccessible::entry(QAction* action) const {
    if (!action)
        return nullptr;
    // Reusing the known interface means repeated queries for an action return the same one rather
    // than a new registration each time.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action))
        return known;
    auto* made = new TMenuEntryAccessible(menu(), action);
    QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* TContextMenuAccessible::parent() const {
    // When no window is given, or it is gone, the widget's default parent is used.
    return m_window ? QAccessible::queryAccessibleInterface(m_window.data())
                    : QAccessibleWidget::parent();
}

int TContextMenuAccessible::childCount() const {
    // Separators count as children too, so indexes match `actions()`.
    return int(menu()->actions().size());
}

QAccessibleInterface* TContextMenuAccessible::child(int index) const {
    // `value()` yields null outside the list, and `entry` then returns null.
    return entry(menu()->actions().value(index));
}

int TContextMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    // A child whose object is not an action casts to null, which `indexOf` reports as -1.
    return int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* TContextMenuAccessible::childAt(int x, int y) const {
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    // A point over a separator reports no child.
    return action && !action->isSeparator() ? entry(action) : nullptr;
}

QString TContextMenuAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    // An unnamed menu is named by its window title.
    if (own.isEmpty() && t == QAccessible::Name)
        return menu()->windowTitle();
    return own;
}

TMenuEntryAccessible::TMenuEntryAccessible(QMenu* menu, QAction* action)
    : m_menu(menu)
    , m_action(action) {}

bool TMenuEntryAccessible::isValid() const {
    return m_menu && m_action;
}

QObject* TMenuEntryAccessible::object() const {
    return m_action;
}

QWindow* TMenuEntryAccessible::window() const {
    return m_menu ? m_menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TMenuEntryAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_menu.data());
}

QString TMenuEntryAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return withoutMnemonic(m_action->text());
    if (t == QAccessible::Accelerator) {
        // An explicit shortcut takes precedence over the mnemonic.
        if (!m_action->shortcut().isEmpty())
            return m_action->shortcut().toString(QKeySequence::NativeText);
        const QString caption = m_action->text();
        const qsizetype mark = mnemonicIndex(caption);
        if (mark >= 0)
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(mark + 1);
    }
    return {};
}

QRect TMenuEntryAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect local = m_menu->actionGeometry(m_action);
    // Action geometry is relative to the menu, so it is moved by the menu's screen position.
    return local.translated(m_menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TMenuEntryAccessible::role() const {
    return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State TMenuEntryAccessible::state() const {
    QAccessible::State s;
    // A tool may still hold an entry whose menu is gone.
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // Hidden if the menu is not shown or the action is not visible.
    s.invisible = !m_menu->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible();
    s.focused = m_menu->activeAction() == m_action;
    // Whether entries follow the mouse is the style's choice, not the entry's.
    s.hotTracked = m_menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, m_menu);
    // Separators always report as disabled.
    s.disabled = m_action->isSeparator() || !m_action->isEnabled();
    s.checked = m_action->isChecked();
    s.checkable = m_action->isCheckable();
    return s;
}

void* TMenuEntryAccessible::interface_cast(QAccessible::InterfaceType t) {
    // Only the action interface is offered; entries have no text or value interface.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
}

QStringList TMenuEntryAccessible::actionNames() const {
    // Separators offer no actions.
    if (!m_action || m_action->isSeparator())
        return {};
    return {pressAction()};
}

void TMenuEntryAccessible::doAction(const QString& actionName) {
    // Only the standard press action triggers the action, and only while the action is enabled.
    if (m_action && m_action->isEnabled() && actionName == pressAction())
        m_action->trigger();
}
