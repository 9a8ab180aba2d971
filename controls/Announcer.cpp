#include "Announcer.h"

#include "ControlAccessible.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* parent)
    : QWidget(parent) {
    ControlAccessible::install();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TAnnouncer::announce(const QString& text) {
    setAccessibleName(text);
    // A notification that shows is read out; hidden again it stays out of the reading order.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
