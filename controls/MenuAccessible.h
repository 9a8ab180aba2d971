#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

// A context menu that belongs to a window: the toolkit gives a popup menu the application as
// its parent, so screen readers find no window shared by its entries and the control behind,
// and announce the window again when the menu closes. Its entries read as the toolkit's own.
class TContextMenuAccessible : public QAccessibleWidget {
public:
    explicit TContextMenuAccessible(QMenu* menu, QWidget* window);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    QMenu* menu() const;
    QAccessibleInterface* entry(QAction* action) const;

    QPointer<QWidget> m_window;
};

// One entry of a context menu: a menu item named by its text without the mnemonic mark, or a
// separator, pressed through its action.
class TMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TMenuEntryAccessible(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};
