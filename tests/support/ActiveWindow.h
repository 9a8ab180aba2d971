#pragma once

#include <QApplication>
#include <QWidget>

// Makes `window` the active window at once. Qt 6.5 deprecates this call for programs, but
// activateWindow() only asks the platform, and the offscreen platform answers later or never.
inline void makeActiveWindow(QWidget* window) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}
