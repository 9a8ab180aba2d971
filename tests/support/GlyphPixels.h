#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QImage>

// How many pixels of the button its glyph changes: the button drawn as it is against the same
// button drawn without an icon. A glyph that failed to load changes none.
inline int glyphPixels(QAbstractButton& button) {
    const QImage drawn = button.grab().toImage();
    const QIcon icon = button.icon();
    button.setIcon(QIcon());
    const QImage bare = button.grab().toImage();
    button.setIcon(icon);
    int changed = 0;
    for (int y = 0; y < drawn.height() && y < bare.height(); ++y)
        for (int x = 0; x < drawn.width() && x < bare.width(); ++x)
            changed += drawn.pixel(x, y) != bare.pixel(x, y);
    return changed;
}
