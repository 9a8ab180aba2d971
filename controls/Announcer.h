#pragma once

#include <QWidget>

// An invisible notice for assistive tools: each announcement is read out at once, wherever
// the focus is. Sighted users see the same change elsewhere in the window.
class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent);

    void announce(const QString& text);
    QString lastAnnouncement() const { return accessibleName(); }
};
