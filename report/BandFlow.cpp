/*
 * Tracks a page count and a cursor down the current page; callers start a page, place the header
 * and body bands, and ask breakBefore before each body band.
 */
#include "BandFlow.h"

#include <algorithm>

BandFlow::BandFlow(qreal pageHeight, qreal headerHeight, qreal footerHeight)
    : m_pageHeight(pageHeight)
    , m_headerHeight(headerHeight)
    , m_footerHeight(footerHeight) {}

void BandFlow::startPage() {
    ++m_page;
    m_cursor = 0;
    m_bodyStart = 0;
}

void BandFlow::markBodyStart() {
    m_bodyStart = m_cursor;
}

bool BandFlow::breakBefore(qreal height) const {
    // With footerTop 900, a cursor at 850 and a band of 80 give 930, which overflows; the break
    // still happens only if the cursor is below the body start or the header height.
    return m_cursor + height > footerTop() && m_cursor > std::min(m_bodyStart, m_headerHeight);
}

qreal BandFlow::place(qreal height) {
    const qreal top = m_cursor;
    m_cursor += height;
    return top;
}
