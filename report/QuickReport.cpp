/*
 * Turns a banded report definition into one QPicture per page. layOut takes positions from
 * BandFlow, records the bands through PageRecorder and pulls rows from OnNeedData until it returns
 * false. Preview wraps this in a TQRPrinter::Run, so the page store is busy during layout and
 * emptied afterwards. Before layout it enlarges the printer's page to the report's minimum size.
 */
#include "QuickReport.h"

#include "BandFlow.h"
#include "QRPrintable.h"
#include "QRPrinter.h"

#include <QPainter>
#include <algorithm>
#include <memory>

namespace {

// Records the pages of one run, one picture at a time.
class PageRecorder {
public:
    void begin() {
        // Starts a fresh picture; finish has already copied the previous one into m_pages.
        m_picture = QPicture();
        m_painter = std::make_unique<QPainter>(&m_picture);
        m_painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
    QPainter& painter() { return *m_painter; }
    void finish() {
        // The painter must end before the picture is copied, or the stored page would lack its
        // drawing.
        m_painter->end();
        m_painter.reset();
        m_pages.append(m_picture);
    }
    // Call this once, after the last finish.
    QList<QPicture> take() { return std::move(m_pages); }

private:
    QList<QPicture> m_pages;
    QPicture m_picture;
    std::unique_ptr<QPainter> m_painter; // ends before the picture it paints on goes
};

bool raiseBeforePrint(const TQRBand* band) {
    // A band with no handler always prints.
    bool printBand = true;
    if (band->BeforePrint)
        band->BeforePrint(printBand);
    return printBand;
}

} // namespace

TQuickReport::TQuickReport(TQRPrinter& printer, QObject* parent)
    : QObject(parent)
    , m_printer(printer) {}

TQRBand* TQuickReport::band(TQRBand::Kind kind) const {
    for (TQRBand* b : findChildren<TQRBand*>(Qt::FindDirectChildrenOnly)) {
        if (b->kind() == kind)
            return b;
    }
    return nullptr;
}

QList<QPicture> TQuickReport::layOut(const PageGeometry& page) {
    bool printReport = true;
    if (BeforePrint)
        BeforePrint(printReport);
    // A cancelled run records no page at all, not even a title.
    if (!printReport)
        return {};

    TQRBand* const title = band(TQRBand::Kind::Title);
    TQRBand* const header = band(TQRBand::Kind::PageHeader);
    TQRBand* const detail = band(TQRBand::Kind::Detail);
    TQRBand* const footer = band(TQRBand::Kind::PageFooter);
    // Header and footer heights go to BandFlow for every page, and a missing band counts as 0.
    BandFlow flow(page.printable.height(), header ? header->Height() : 0,
                  footer ? footer->Height() : 0);
    PageRecorder recorder;

    // A band left out by its BeforePrint takes no space, because place is called only for bands
    // that print.
    auto printBand = [&](const TQRBand* b) {
        if (b && raiseBeforePrint(b))
            b->print(recorder.painter(), flow.place(b->Height()));
    };
    auto startPage = [&] {
        recorder.begin();
        flow.startPage();
        const bool first = flow.page() == 1;
        // Only page 1 gets the title, before or after the header as TitleBeforeHeader says.
        if (first && TitleBeforeHeader)
            printBand(title);
        printBand(header);
        if (first && !TitleBeforeHeader)
            printBand(title);
        flow.markBodyStart();
    };
    auto finishPage = [&] {
        // The footer goes at footerTop no matter how much of the body the page used.
        if (footer && raiseBeforePrint(footer))
            footer->print(recorder.painter(), flow.footerTop());
        recorder.finish();
    };

    startPage();
    bool firstCall = true;
    // With no row source the loop never runs, and the report is one page holding title, header and
    // footer.
    while (OnNeedData) {
        bool moreData = firstCall;
        firstCall = false;
        OnNeedData(moreData);
        if (!moreData)
            break;
        // Without a detail band, rows are still pulled until the source reports none left, so its
        // side effects still run.
        if (!detail)
            continue;
        // When another detail band does not fit, the page is finished and a new one starts with
        // its header before the band is placed.
        if (flow.breakBefore(detail->Height())) {
            finishPage();
            startPage();
        }
        printBand(detail);
    }
    // The last page always gets its footer, even when it holds no detail band.
    finishPage();
    return recorder.take();
}

QSizeF TQuickReport::minimumPage() const {
    qreal width = 0;
    qreal height = 0;
    for (const TQRBand::Kind kind : {TQRBand::Kind::Title, TQRBand::Kind::PageHeader,
                                     TQRBand::Kind::Detail, TQRBand::Kind::PageFooter}) {
        const TQRBand* const b = band(kind);
        if (!b)
            continue;
        // The height adds all four bands with one detail included, and the width is the furthest
        // printedRight of any item; for the chart that is its rules' 750.
        height += b->Height();
        for (const TQRPrintable* item : b->items())
            width = std::max(width, item->printedRight());
    }
    return QSizeF(width, height);
}

void TQuickReport::Preview() {
    TQRPrinter& printer = m_printer;
    // A busy store means a run is already under way, so the report returns without touching it.
    if (!printer.isIdle())
        return;
    // Run's destructor discards the pages on every exit: after the preview hook, on a cancelled
    // run and when layOut throws.
    TQRPrinter::Run run(printer);
    // The same enlarged page is stored with the pages, so printing scales from the geometry they
    // were laid out on.
    const PageGeometry page = printer.layoutPage().enlargedToHold(minimumPage());
    QList<QPicture> pages = layOut(page);
    // A cancelled run stores nothing and skips the preview hook.
    if (pages.isEmpty())
        return;
    printer.storePages(std::move(pages), page);
    if (printer.OnPreview)
        printer.OnPreview();
}
