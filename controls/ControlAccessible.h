#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QLabel;
class TFnpNumericEdit;
class TRadioGroup;
class TUrlLabel;

namespace ControlAccessible {

// Installs, once, the factory that gives our controls the interfaces below, and the filter that
// passes on only true focus events.
void install();

// Whether assistive tools may hear of the event: a focus event for a widget that no longer has
// the focus is stale. A focus handler that moves the focus on (the fixed-fees field into the fee
// panel) makes the toolkit announce the first widget after the second. Nor is the focus a closing
// menu hands back a move, nor a window's activation changing while a popup menu has the keyboard,
// nor the first change after it closed that leaves the window as active as the menu found it.
bool isTrueEvent(const QAccessibleEvent& event);

// Whether sibling panels stacked above hide the visible widget from the user almost wholly: an
// assistive tool must not present what nobody can see.
bool isCovered(const QWidget* widget);

} // namespace ControlAccessible

// A widget whose state tells assistive tools when a panel above hides it.
class TCoverableAccessible : public QAccessibleWidget {
public:
    explicit TCoverableAccessible(QWidget* widget, QAccessible::Role role,
                                  const QString& name = QString());
    QAccessible::State state() const override;
};

// A label read by its text, hidden from the reading order while covered.
class TLabelAccessible : public TCoverableAccessible {
public:
    explicit TLabelAccessible(QLabel* label, QAccessible::Role role = QAccessible::StaticText);
    QString text(QAccessible::Text t) const override;
};

// A numeric field: an editable text whose whole value is one run of text attributes. Tools that
// split a text into attribute runs would otherwise lose its last character.
class TFnpNumericEditAccessible : public TCoverableAccessible, public QAccessibleTextInterface {
public:
    explicit TFnpNumericEditAccessible(TFnpNumericEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TFnpNumericEdit* edit() const;
};

// A radio item, with its place among the group's items as its description ("5 of 9").
class TRadioItemAccessible : public TCoverableAccessible {
public:
    explicit TRadioItemAccessible(QAbstractButton* item);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* item() const;
};

// The web link: a link named by its caption, its address as description, and an action that
// opens it as a click does.
class TUrlLabelAccessible : public TCoverableAccessible {
public:
    explicit TUrlLabelAccessible(TUrlLabel* label);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    static QString openAction() { return QStringLiteral("jump"); }

private:
    TUrlLabel* label() const;
};
