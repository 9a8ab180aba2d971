/*
 * Keeps the shown page number, a zoom percent and a zoom mode, and turns them into one sheet on a
 * PreviewPage scaled from 1/96-inch layout units to screen pixels. Each public setter updates that
 * state, then showPage redraws and the view scrolls back to its top left. In the fit modes the
 * zoom is worked out again from the viewport and the paper on every resize, so it follows the
 * window; a percent zoom stays as set.
 */
#include "QRPreview.h"

#include "Application.h"

#include "PageGeometry.h"
#include "PreviewPage.h"
#include "PreviewZoom.h"
#include "QRPrinter.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

TQRPreview::TQRPreview(const TQRPrinter& printer, QWidget* parent)
    : QScrollArea(parent)
    , m_printer(printer)
    , m_page(new PreviewPage) {
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    // The page widget keeps the size showPage gives it, so a page larger than the viewport scrolls
    // instead of being squeezed into it.
    setWidgetResizable(false);
    setWidget(m_page);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    showPage();
}

void TQRPreview::setZoom(int percent) {
    m_mode = ZoomMode::Percent;
    // Any request outside PreviewZoom's range is pulled to its nearest end, and the mode drops
    // back to a fixed percent.
    m_zoom = std::clamp(percent, PreviewZoom::Minimum, PreviewZoom::Maximum);
    showPage();
    scrollToTopLeft();
}

void TQRPreview::ZoomToFit() {
    // With no printer installed, a fit falls back to a plain 100 percent zoom, which also leaves
    // the percent mode set.
    if (!m_printer.printerInstalled()) {
        setZoom(100);
        return;
    }
    m_mode = ZoomMode::WholePage;
    m_zoom = fitZoom();
    showPage();
    scrollToTopLeft();
}

void TQRPreview::ZoomToWidth() {
    if (!m_printer.printerInstalled()) {
        setZoom(100);
        return;
    }
    m_mode = ZoomMode::PageWidth;
    m_zoom = fitZoom();
    showPage();
    scrollToTopLeft();
}

int TQRPreview::PageCount() const {
    return std::max(1, m_printer.PageCount());
}

void TQRPreview::setPageNumber(int number) {
    // Repeating the current page is ignored, so it neither redraws nor loses the scroll position.
    if (number <= 0 || number > PageCount() || number == m_pageNumber)
        return;
    m_pageNumber = number;
    showPage();
    scrollToTopLeft();
}

void TQRPreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Only the fit modes react to a resize; a percent zoom keeps its value and only the scroll
    // area updates.
    if (m_mode != ZoomMode::Percent) {
        TApplication::guard(this, [this] {
            m_zoom = fitZoom();
            showPage();
        });
    }
}

QSizeF TQRPreview::naturalSize() const {
    const QSizeF paper = m_printer.pageGeometry().paper;
    // Layout units are 1/96 inch, so 816 units of Letter width on a 96 dpi screen give 816 pixels,
    // and 1224 pixels at 144 dpi.
    return {paper.width() * logicalDpiX() / PageGeometry::UnitsPerInch,
            paper.height() * logicalDpiX() / PageGeometry::UnitsPerInch};
}

int TQRPreview::fitZoom() const {
    const QSize view = contentsRect().size();
    if (m_mode == ZoomMode::WholePage)
        return PreviewZoom::wholePage(view, naturalSize());
    // The page-width fit also gets the style's scroll bar extent, which the whole-page fit is not
    // given.
    return PreviewZoom::pageWidth(view, naturalSize(),
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void TQRPreview::showPage() {
    const TQRPrinter& printer = m_printer;
    // At 96 dpi and zoom 150 this is 96 / 96 * 150 / 100 = 1.5 pixels per layout unit.
    const qreal scale = logicalDpiX() / PageGeometry::UnitsPerInch * m_zoom / 100.0;
    m_page->showSheet(printer.page(m_pageNumber), printer.pageGeometry(), scale);
}

void TQRPreview::scrollToTopLeft() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}
