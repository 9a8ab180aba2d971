/*
 * Reports the screen a window is on and the area its panels leave free, falling back to the
 * primary screen, or empty rectangles when there is no screen at all.
 */
#include "DesktopGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DesktopArea ScreenDesktopGeometry::area(const QWidget& window) const {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->geometry(), screen->availableGeometry()};
}
