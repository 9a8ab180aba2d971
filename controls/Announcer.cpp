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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Read out as it is, not as a notification a screen reader names and keeps in its list.
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // A notification that shows is read out; hidden again it stays out of the reading order.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
