#include "WindowAccessible.h"

#include "About.h"
#include "ControlAccessible.h"
#include "Main.h"
#include "MenuAccessible.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>

namespace {

bool inOurWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    return qobject_cast<const TfrmMain*>(window) || qobject_cast<const TAboutBox*>(window);
}

// The main window's title is a notice: when it changes, the change is read out. Decided when
// asked, for the label's interface may be made before the label has its name.
class LabelAccessible : public TLabelAccessible {
public:
    explicit LabelAccessible(QLabel* label)
        : TLabelAccessible(label) {}
    QAccessible::Role role() const override {
        // Tools may still ask an interface whose label has just gone with its window.
        const QWidget* label = widget();
        return label && label->objectName() == QLatin1String("lblTitle") &&
                       qobject_cast<const TfrmMain*>(label->window())
                   ? QAccessible::Notification
                   : QAccessible::StaticText;
    }
};

// The main window with its context menu, while that shows, as its last child: the toolkit
// leaves popup menus out of every child list, so tools could not find the menu in the tree.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TfrmMain* form)
        : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (menu() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (menu() && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(menu());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (menu() && child && child->object() == menu())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QWidget* menu() const {
        QWidget* pop = static_cast<TfrmMain*>(widget())->mnuPop;
        return pop && pop->isVisible() ? pop : nullptr;
    }
};

QAccessibleInterface* createWindowPart(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* form = qobject_cast<TfrmMain*>(widget))
        return new FormAccessible(form);
    // The window's menu hangs under the window, where the window's tree lists it.
    if (auto* form = qobject_cast<TfrmMain*>(widget->parentWidget());
        form && widget == form->mnuPop)
        return new TContextMenuAccessible(form->mnuPop, form);
    if (!inOurWindow(widget))
        return nullptr;
    if (className == QLatin1String("QLabel")) {
        auto* label = static_cast<QLabel*>(widget);
        if (!label->pixmap().isNull())
            return new TCoverableAccessible(label, QAccessible::Graphic);
        return new LabelAccessible(label);
    }
    // The main window's toolbar strip; other plain frames are the controls' factory's.
    if (className == QLatin1String("QFrame") && widget->objectName() == QLatin1String("Panel2") &&
        qobject_cast<TfrmMain*>(widget->window()))
        return new TCoverableAccessible(widget, QAccessible::ToolBar);
    return nullptr;
}

} // namespace

void WindowAccessible::install() {
    ControlAccessible::install();
    static const bool installed = [] {
        QAccessible::installFactory(&createWindowPart);
        return true;
    }();
    Q_UNUSED(installed);
}

void WindowAccessible::announce(QWidget* widget) {
    // A notification that shows is read out at once, wherever the focus is.
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
