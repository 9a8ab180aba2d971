/*
 * Keeps one report run's pages with the page they were laid out on and prints them through an
 * optional target. Run marks the store busy: its constructor empties the store and clears the idle
 * flag, and its destructor empties the store again and sets the flag, also when an exception
 * unwinds.
 */
#include "QRPrinter.h"

#include "Regional.h"

#include <QtGlobal>
#include <utility>

TQRPrinter::TQRPrinter()
    : m_geometry(PageGeometry::fromLayout(PageGeometry::fallbackLayout(QLocale::c()))) {}

const QPicture* TQRPrinter::page(int number) const {
    if (number < 1 || number > PageCount())
        return nullptr;
    // Turns the 1-based page number into a list index.
    return &m_pages[number - 1];
}

void TQRPrinter::Print() {
    if (m_target)
        m_target->print(m_pages, m_geometry);
}

PageGeometry TQRPrinter::layoutPage() {
    const std::optional<PageGeometry> page =
        m_target ? m_target->defaultPage() : std::optional<PageGeometry>();
    // An EPrintError from defaultPage leaves this flag as it was, since the assignment is never
    // reached.
    m_printerInstalled = page.has_value();
    if (page)
        return *page;
    return PageGeometry::fromLayout(PageGeometry::fallbackLayout(Regional::locale()));
}

void TQRPrinter::storePages(QList<QPicture> pages, const PageGeometry& geometry) {
    m_pages = std::move(pages);
    m_geometry = geometry;
}

void TQRPrinter::setTarget(std::unique_ptr<PrintTarget> target) {
    m_target = std::move(target);
}

void TQRPrinter::discard() {
    m_pages.clear();
    m_idle = true;
}

TQRPrinter::Run::Run(TQRPrinter& printer)
    : m_printer(printer) {
    m_printer.m_pages.clear();
    m_printer.m_idle = false;
}

TQRPrinter::Run::~Run() {
    m_printer.discard();
}
