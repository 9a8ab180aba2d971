/*
 * Adapts the program's controls to Qt accessibility and filters the events assistive tools
 * receive. install registers a factory that gives each custom control its own interface. It also
 * registers an update handler that drops two kinds of false event: a window's activation change
 * around a popup menu, and a focus event for a widget that no longer has focus or that a closing
 * menu hands back. Interfaces built on TCoverableAccessible report themselves offscreen when
 * opaque siblings stacked above hide nearly all of them. The edit, radio item and link interfaces
 * read text, state and actions from their widget on every query.
 */
#include "ControlAccessible.h"

#include "Announcer.h"
#include "FnpNumericEdit.h"
#include "GridAccessible.h"
#include "RadioGroup.h"
#include "StringAlignGrid.h"
#include "UrlLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Qt asks this factory for the objects it needs an interface for; returning nullptr leaves the
// object to other factories. A button becomes a radio item only when its parent is a TRadioGroup.
QAccessibleInterface* createControl(const QString& className, QObject* object) {
    if (auto* edit = qobject_cast<TFnpNumericEdit*>(object))
        return new TFnpNumericEditAccessible(edit);
    if (auto* grid = qobject_cast<TStringAlignGrid*>(object))
        return new TStringAlignGridAccessible(grid);
    if (auto* link = qobject_cast<TUrlLabel*>(object))
        return new TUrlLabelAccessible(link);
    if (auto* announcer = qobject_cast<TAnnouncer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto* group = qobject_cast<TRadioGroup*>(object))
        return new TCoverableAccessible(group, QAccessible::Grouping);
    if (auto* item = qobject_cast<QAbstractButton*>(object);
        item && qobject_cast<TRadioGroup*>(item->parentWidget()))
        return new TRadioItemAccessible(item);
    // A plain frame holds controls; the toolkit would call it a top-level frame.
    if (auto* frame = qobject_cast<QFrame*>(object);
        frame && className == QLatin1String("QFrame")) {
        // A line shape, or a frame at most 3 pixels high with no children, is read as a separator.
        // An empty 2-pixel strip is a rule, while a 2-pixel frame holding a child is a pane.
        const bool rule = frame->frameShape() == QFrame::HLine ||
                          frame->frameShape() == QFrame::VLine ||
                          (frame->height() <= 3 && frame->children().isEmpty());
        return new TCoverableAccessible(frame, rule ? QAccessible::Separator : QAccessible::Pane);
    }
    return nullptr;
}

// The update handler in place before ours, possibly null. passTrueEvents hands surviving events to
// it.
QAccessible::UpdateHandler nextHandler = nullptr;

// A window's active state when a popup menu opened over it: its focus left for the menu, and
// coming back when the menu closes it changes nothing for assistive tools.
const char* const ActiveUnderPopup = "corvalenActiveUnderPopup";

// True for a state change event whose changed states include the active flag.
bool isActiveChange(const QAccessibleEvent& event) {
    return event.type() == QAccessible::StateChanged &&
           static_cast<const QAccessibleStateChangeEvent&>(event).changedStates().active;
}

bool isActive(const QAccessibleEvent& event) {
    QAccessibleInterface* window = event.accessibleInterface();
    return window && window->state().active;
}

// A menu still shown but no longer the active popup is closing: the focus it hands back is no
// move of the user's, and the menu's owner tells of it once it knows why the menu closed.
bool isPopupClosing() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return qobject_cast<const QMenu*>(window) && window->isVisible() &&
               window != QApplication::activePopupWidget();
    });
}

// isTrueEvent runs before the stored state is touched, because it must compare against the value
// stored while the popup was open. The step below stores the current active state while a popup is
// active and clears it otherwise.
void passTrueEvents(QAccessibleEvent* event) {
    const bool trueEvent = ControlAccessible::isTrueEvent(*event);
    if (isActiveChange(*event) && event->object()) {
        // Only the first change after the menu is its counterpart.
        event->object()->setProperty(ActiveUnderPopup, QApplication::activePopupWidget()
                                                           ? QVariant(isActive(*event))
                                                           : QVariant());
    }
    if (!trueEvent)
        return;
    // The bridges are reached only without a handler; ours steps aside while the event passes.
    const QAccessible::UpdateHandler own = QAccessible::installUpdateHandler(nextHandler);
    // Reinstalling the previous handler, null included, lets this call deliver the event as it
    // would without ours. Ours is restored right after, so the next event comes here again.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(own);
}

qint64 area(const QRegion& region) {
    // The rectangles of a QRegion do not overlap, so their summed areas give the region's area.
    // qint64 keeps a large region from overflowing int.
    qint64 sum = 0;
    for (const QRect& r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

} // namespace

void ControlAccessible::install() {
    // The static's initialiser runs once however often install is called. Without that, a second
    // call would record our own handler as nextHandler.
    static const bool installed = [] {
        QAccessible::installFactory(&createControl);
        nextHandler = QAccessible::installUpdateHandler(&passTrueEvents);
        return true;
    }();
    Q_UNUSED(installed);
}

bool ControlAccessible::isTrueEvent(const QAccessibleEvent& event) {
    // A popup menu takes the keyboard without activating any window; the window under it is
    // told of the change all the same, and would be announced as activated over the menu.
    if (isActiveChange(event)) {
        if (QApplication::activePopupWidget())
            return false;
        // The change is dropped when it only restores the state stored under the popup. A stored
        // true followed by active again is silent, while a different state, or nothing stored,
        // passes.
        const QVariant underPopup =
            event.object() ? event.object()->property(ActiveUnderPopup) : QVariant();
        return !underPopup.isValid() || underPopup.toBool() != isActive(event);
    }
    // Only focus events for the widget itself are filtered. Those naming a child, such as a grid
    // cell, pass, as do all other event types.
    if (event.type() != QAccessible::Focus || event.child() >= 0)
        return true;
    auto* widget = qobject_cast<QWidget*>(event.object());
    // Menus move their own focus mark and are told as they open.
    if (!widget || qobject_cast<QMenu*>(widget))
        return true;
    // A focus event for a widget that no longer holds focus is stale and dropped, as is any focus
    // event while a menu is closing.
    return widget->hasFocus() && !isPopupClosing();
}

bool ControlAccessible::isCovered(const QWidget* widget) {
    // A hidden widget or a window is treated as not covered, so it is never marked offscreen here.
    if (!widget->isVisible() || widget->isWindow())
        return false;
    QRegion shown(widget->rect());
    // shown starts as the widget's own rectangle. At each ancestor level, opaque siblings stacked
    // above the branch are subtracted after shifting by the widget's origin in that parent. For a
    // 200 by 30 field (6000), a remaining 200 by 1 strip (200) means covered, since 4000 < 6000. A
    // zero-sized widget is never covered.
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QPoint origin = widget->mapTo(parent, QPoint(0, 0));
        bool above = false;
        // Later children are stacked above earlier ones; only opaque ones hide what lies below.
        for (QObject* child : parent->children()) {
            // Siblings before w lie below it and are skipped; above turns true once w itself is
            // passed.
            if (child == w) {
                above = true;
                continue;
            }
            auto* sibling = qobject_cast<QWidget*>(child);
            if (above && sibling && !sibling->isWindow() && sibling->isVisible() &&
                sibling->autoFillBackground())
                shown -= sibling->geometry().translated(-origin);
        }
    }
    // A sliver left at a panel's edge shows nothing that can be read.
    return area(shown) * 20 < qint64(widget->width()) * widget->height();
}

TCoverableAccessible::TCoverableAccessible(QWidget* widget, QAccessible::Role role,
                                           const QString& name)
    : QAccessibleWidget(widget, role, name) {}

// Covered controls are marked offscreen, so assistive tools can skip what the user cannot see.
QAccessible::State TCoverableAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (ControlAccessible::isCovered(widget()))
        state.offscreen = true;
    return state;
}

TLabelAccessible::TLabelAccessible(QLabel* label, QAccessible::Role role)
    : TCoverableAccessible(label, role) {}

// With no accessible name set, the label's own text names it.
QString TLabelAccessible::text(QAccessible::Text t) const {
    QString text = TCoverableAccessible::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        text = static_cast<QLabel*>(widget())->text();
    return text;
}

TFnpNumericEditAccessible::TFnpNumericEditAccessible(TFnpNumericEdit* edit)
    : TCoverableAccessible(edit, QAccessible::EditableText) {}

TFnpNumericEdit* TFnpNumericEditAccessible::edit() const {
    return static_cast<TFnpNumericEdit*>(widget());
}

// Exposing the text interface lets tools read the edit's characters, selection and caret.
void* TFnpNumericEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return TCoverableAccessible::interface_cast(t);
}

QString TFnpNumericEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->text();
    return TCoverableAccessible::text(t);
}

// editable and readOnly both follow the edit's read-only flag, so they never disagree.
QAccessible::State TFnpNumericEditAccessible::state() const {
    QAccessible::State state = TCoverableAccessible::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

// The edit has at most one selection, index 0. Its end is the start plus the selected text's
// length, and both offsets are 0 when there is none.
void TFnpNumericEditAccessible::selection(int selectionIndex, int* startOffset,
                                          int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(edit()->selectedText().size());
}

int TFnpNumericEditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

// Adding a selection replaces the single one the edit can hold.
void TFnpNumericEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TFnpNumericEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void TFnpNumericEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int TFnpNumericEditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void TFnpNumericEditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

// Bad ranges give empty text, and an end past the text is clipped by mid: on "1250", text(2, 10)
// gives "50".
QString TFnpNumericEditAccessible::text(int startOffset, int endOffset) const {
    const QString all = edit()->text();
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
        return QString();
    return all.mid(startOffset, endOffset - startOffset);
}

int TFnpNumericEditAccessible::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

// The position is derived from the contents rectangle, the alignment and the font advance of the
// text before the offset. Right-aligned text ends at the contents' right edge. An offset outside
// the text gives an empty rect, and the result is in screen coordinates.
QRect TFnpNumericEditAccessible::characterRect(int offset) const {
    const QString all = edit()->text();
    if (offset < 0 || offset >= all.size())
        return QRect();
    QStyleOptionFrame option;
    option.initFrom(edit());
    const QRect contents =
        edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
    const QFontMetrics metrics = edit()->fontMetrics();
    const int width = metrics.horizontalAdvance(all);
    int left = contents.left();
    if (edit()->alignment() & Qt::AlignRight)
        left = contents.right() - width;
    else if (edit()->alignment() & Qt::AlignHCenter)
        left = contents.left() + (contents.width() - width) / 2;
    const int x = left + metrics.horizontalAdvance(all.left(offset));
    const QRect local(x, contents.top(), metrics.horizontalAdvance(all.at(offset)),
                      contents.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int TFnpNumericEditAccessible::offsetAtPoint(const QPoint& point) const {
    // The point arrives in screen coordinates and is mapped into the edit before the cursor
    // position is looked up.
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void TFnpNumericEditAccessible::scrollToSubstring(int, int) {}

QString TFnpNumericEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field has one font and one colour: its whole text is one run.
    const int count = characterCount();
    // offset may equal count, the position after the last character; beyond that, the run is
    // reported as -1, -1.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    return QString();
}

TRadioItemAccessible::TRadioItemAccessible(QAbstractButton* item)
    : TCoverableAccessible(item, QAccessible::RadioButton) {}

QAbstractButton* TRadioItemAccessible::item() const {
    return static_cast<QAbstractButton*>(widget());
}

QString TRadioItemAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = TCoverableAccessible::text(t);
        // Without an accessible name, the button's trimmed text names the item.
        return name.isEmpty() ? item()->text().trimmed() : name;
    }
    if (t != QAccessible::Description)
        return TCoverableAccessible::text(t);
    const auto* group = static_cast<TRadioGroup*>(item()->parentWidget());
    // The position comes from scanning the group's items: the third of four reads "3 of 4".
    int index = 0;
    while (index < group->count() && group->item(index) != item())
        ++index;
    return QStringLiteral("%1 of %2").arg(index + 1).arg(group->count());
}

QAccessible::State TRadioItemAccessible::state() const {
    QAccessible::State state = TCoverableAccessible::state();
    state.checkable = true;
    state.checked = item()->isChecked();
    return state;
}

QStringList TRadioItemAccessible::actionNames() const {
    QStringList names = TCoverableAccessible::actionNames();
    // Press is offered, first in the list, only while the button is enabled. doAction then clicks
    // the button as a user would.
    if (item()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void TRadioItemAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        item()->click();
    else
        TCoverableAccessible::doAction(actionName);
}

TUrlLabelAccessible::TUrlLabelAccessible(TUrlLabel* label)
    : TCoverableAccessible(label, QAccessible::Link) {}

TUrlLabel* TUrlLabelAccessible::label() const {
    return static_cast<TUrlLabel*>(widget());
}

QString TUrlLabelAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = TCoverableAccessible::text(t);
        return name.isEmpty() ? label()->text() : name;
    }
    case QAccessible::Description: {
        // The address, unless the name already says it.
        const QString address =
            label()->URL().trimmed().isEmpty() ? label()->text() : label()->URL();
        // A label whose text is its address and whose URL is blank gets no description, since it
        // would repeat the name.
        return address == text(QAccessible::Name) ? QString() : address;
    }
    case QAccessible::Value:
        // The value is the same address: the URL, or the label text when the URL is blank.
        return label()->URL().trimmed().isEmpty() ? label()->text() : label()->URL();
    default:
        return TCoverableAccessible::text(t);
    }
}

QAccessible::State TUrlLabelAccessible::state() const {
    QAccessible::State state = TCoverableAccessible::state();
    state.linked = true;
    return state;
}

QStringList TUrlLabelAccessible::actionNames() const {
    QStringList names = TCoverableAccessible::actionNames();
    // Open is offered, first in the list, only while the label is enabled.
    if (label()->isEnabled())
        names.prepend(openAction());
    return names;
}

void TUrlLabelAccessible::doAction(const QString& actionName) {
    if (actionName != openAction()) {
        TCoverableAccessible::doAction(actionName);
        return;
    }
    // Answered first: the opener may take a while, and the tool's call must not wait for it.
    QMetaObject::invokeMethod(
        label(),
        [label = label()] {
            // Enabled is checked again when the queued call runs, since the label may have been
            // disabled meanwhile. With the label as context, the call is dropped if the label is
            // gone.
            if (label->isEnabled())
                label->click();
        },
        Qt::QueuedConnection);
}
