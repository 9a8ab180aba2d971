/*
 * Gives each label its report font and draws its text as one unclipped line. Auto-sized labels are
 * as wide as their text; the others use their fixed box. printedRight makes the same choice, so
 * the minimum-page width matches what is drawn.
 */
#include "QRLabel.h"

#include <QFontMetricsF>
#include <QPainter>

TQRLabel::TQRLabel(TQRBand* band)
    : TQRPrintable(band)
    , m_font(reportFont(12, false)) {}

void TQRLabel::setFont(int height, bool bold) {
    m_font = reportFont(height, bold);
}

QFont TQRLabel::reportFont(int height, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setBold(bold);
    // Unhinted advances scale linearly, so text measured at layout size fits at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal TQRLabel::textWidth() const {
    return QFontMetricsF(m_font).horizontalAdvance(printText());
}

qreal TQRLabel::printedRight() const {
    // An auto-sized label ignores its geometry width, so a width of 0 is harmless.
    return m_autoSize ? geometry().x() + textWidth() : TQRPrintable::printedRight();
}

void TQRLabel::print(QPainter& painter, QPointF origin) const {
    const QString text = printText();
    // Empty text draws nothing and leaves the painter's font and pen unchanged.
    if (text.isEmpty())
        return;
    const QRect box = geometry();
    painter.setFont(m_font);
    painter.setPen(m_color);
    const qreal width = m_autoSize ? textWidth() : box.width();
    const QRectF rect(origin + QPointF(box.topLeft()), QSizeF(width, box.height()));
    const Qt::Alignment align =
        (m_alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    // TextDontClip lets text spill past a box narrower than it instead of being cut.
    painter.drawText(rect, align | Qt::TextDontClip | Qt::TextSingleLine, text);
}
