/*
 * Builds the accessible interface of TExplorerButton. Qt calls create() for each object, and it
 * answers only for those buttons. The name falls back from the base text to the caption without
 * ampersands, then to the tool tip. Press is listed only while the button is enabled, and it runs
 * later from the event loop.
 */
#include "ExplorerButtonAccessible.h"

#include "Application.h"
#include "ExplorerButton.h"

#include <QApplication>

TExplorerButtonAccessible::TExplorerButtonAccessible(TExplorerButton* button)
    : TCoverableAccessible(button, QAccessible::Button) {}

QAccessibleInterface* TExplorerButtonAccessible::create(const QString&, QObject* object) {
    if (auto* button = qobject_cast<TExplorerButton*>(object))
        return new TExplorerButtonAccessible(button);
    return nullptr;
}

TExplorerButton* TExplorerButtonAccessible::button() const {
    return static_cast<TExplorerButton*>(widget());
}

QString TExplorerButtonAccessible::text(QAccessible::Text t) const {
    QString text = TCoverableAccessible::text(t);
    // Example: the caption "&Open " gives the name "Open"; an empty caption with the tool tip
    // "Refresh" gives "Refresh".
    if (t == QAccessible::Name && text.isEmpty())
        text = QString(button()->text()).remove(QLatin1Char('&')).trimmed();
    if (t == QAccessible::Name && text.isEmpty())
        text = button()->toolTip();
    // The tool tip names an icon-only button; read again as its description it is only noise.
    if (t == QAccessible::Description && text == this->text(QAccessible::Name))
        text.clear();
    return text;
}

QAccessible::State TExplorerButtonAccessible::state() const {
    QAccessible::State state = TCoverableAccessible::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList TExplorerButtonAccessible::actionNames() const {
    QStringList names = TCoverableAccessible::actionNames();
    // A disabled button lists only the base's actions, with no press.
    if (button()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void TExplorerButtonAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        TCoverableAccessible::doAction(actionName);
        return;
    }
    // A button of a window under a modal one takes no input, as for the mouse.
    QMetaObject::invokeMethod(
        button(),
        [button = button()] {
            // The checks run when the queued call arrives, not when the tool asked, so a button
            // that is disabled or put under a modal window in between is not clicked.
            TApplication::guard(button, [button] {
                QWidget* modal = QApplication::activeModalWidget();
                if (button->isEnabled() && (!modal || modal == button->window()))
                    button->click();
            });
        },
        Qt::QueuedConnection);
}
