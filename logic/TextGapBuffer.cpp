/*
 * Stores the text in one vector with an unused gap between m_gapStart and m_gapEnd. Each insert or
 * remove first moves the gap to the edit point, copying only the characters between the old and
 * new points. It then writes into the gap or widens it. at and set skip the gap, and toString
 * joins the two runs on either side of it.
 */
#include "TextGapBuffer.h"

#include <algorithm>

// The whole vector is text and the gap is empty at its end, so the first insert grows it.
TextGapBuffer::TextGapBuffer(QStringView text)
    : m_data(text.utf16(), text.utf16() + text.size())
    , m_gapStart(text.size())
    , m_gapEnd(text.size()) {}

void TextGapBuffer::moveGap(qsizetype i) {
    if (i < m_gapStart) {
        // Moving left shifts characters i..gapStart to the end of the gap; a gap of 5..8 with i 3
        // moves two characters to 6..8 and leaves the gap at 3..6.
        std::copy_backward(m_data.begin() + i, m_data.begin() + m_gapStart,
                           m_data.begin() + m_gapEnd);
        m_gapEnd -= m_gapStart - i;
        m_gapStart = i;
    } else if (i > m_gapStart) {
        const qsizetype n = i - m_gapStart;
        std::copy(m_data.begin() + m_gapEnd, m_data.begin() + m_gapEnd + n,
                  m_data.begin() + m_gapStart);
        m_gapStart += n;
        m_gapEnd += n;
    }
}

// Doubling keeps a long run of insertions linear overall.
void TextGapBuffer::grow() {
    // Adds at least 16 units, or as many as the text holds if that is more; a 100-character text
    // gains a gap of 100. The new units go at the gap's end, so the text after the gap keeps its
    // order.
    const qsizetype extra = std::max<qsizetype>(16, size());
    m_data.insert(m_data.begin() + m_gapEnd, extra, u'\0');
    m_gapEnd += extra;
}

void TextGapBuffer::insert(qsizetype i, QChar c) {
    moveGap(i);
    if (gapSize() == 0)
        grow();
    m_data[m_gapStart++] = c.unicode();
}

void TextGapBuffer::remove(qsizetype i) {
    moveGap(i);
    // i must be below size(). Removing only widens the gap over the character that follows it, and
    // no data moves.
    ++m_gapEnd;
}

QString TextGapBuffer::toString() const {
    QString text;
    text.reserve(size());
    text.append(reinterpret_cast<const QChar*>(m_data.data()), m_gapStart);
    text.append(reinterpret_cast<const QChar*>(m_data.data() + m_gapEnd),
                static_cast<qsizetype>(m_data.size()) - m_gapEnd);
    return text;
}
