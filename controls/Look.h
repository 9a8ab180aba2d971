#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// The program's fonts and colours, in pixels at 96 per inch.
namespace Look {

inline constexpr QColor Silver(0xC0, 0xC0, 0xC0);
inline constexpr QColor Yellow(0xFF, 0xFF, 0x00);
// Disabled text; the style's own disabled grey is meant for a lighter face and fades into silver.
inline constexpr QColor GrayText(0x80, 0x80, 0x80);

// Arial by name; Debian's metric-compatible Liberation Sans answers to it.
inline QFont arial(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

inline void paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

inline void greyWhenDisabled(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, GrayText);
    widget->setPalette(palette);
}

// Text in `color` while the widget is enabled, greyed while it is disabled.
inline void paintText(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    widget->setPalette(palette);
    greyWhenDisabled(widget);
}

} // namespace Look
