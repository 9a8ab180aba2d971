#pragma once

#include "ControlAccessible.h"

class TExplorerButton;

// What assistive tools see of a flat bitmap button. Its press only queues the click: the
// command may open a modal window, and the tool's call must be answered before that runs.
class TExplorerButtonAccessible : public TCoverableAccessible {
public:
    explicit TExplorerButtonAccessible(TExplorerButton* button);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TExplorerButton* button() const;
};
