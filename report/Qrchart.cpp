/*
 * Builds the APR chart's report definition in code. The title band holds explanatory labels, and
 * the page header holds loan, rate and term labels filled from the source before each header
 * prints. Each detail row holds boxed, centred column cells, and the footer holds a disclaimer and
 * a print time stamp. The constructor wires the report's start-of-run and row-source events to
 * this object. During PrintPreview, RepBeforePrint resets the row counter, RepNeedData delivers
 * grid rows and PageHeaderBeforePrint fills the header values.
 */
#include "Qrchart.h"

#include "ChartSource.h"
#include "NumberText.h"
#include "Product.h"
#include "QRBand.h"
#include "QRLabel.h"
#include "QRPrinter.h"
#include "QRShape.h"
#include "QRSysData.h"
#include "QuickReport.h"
#include "Regional.h"

#include <QGuiApplication>
#include <QPalette>
#include <stdexcept>

namespace {

// Passed to label(); only Bold gives a bold font.
enum Weight { Regular, Bold };

// The desktop's window-text colour, unless a dark theme makes it too light for white paper.
QColor windowText() {
    const QColor color = QGuiApplication::palette().color(QPalette::WindowText);
    // Lightness below 128 counts as dark enough for paper; for example, a light grey from a dark
    // theme falls back to black.
    return color.lightness() < 128 ? color : QColor(Qt::black);
}

// Labels made here stay auto-sized, so the zero width and height passed to setGeometry never limit
// the drawn text; the band owns the new item.
TQRLabel* label(TQRBand* band, const char* name, int x, int y, int height, Weight weight,
                const QColor& color, const QString& text) {
    auto* item = new TQRLabel(band);
    item->setObjectName(QLatin1String(name));
    item->setGeometry(x, y, 0, 0);
    item->setFont(height, weight == Bold);
    item->setColor(color);
    item->setText(text);
    return item;
}

// Every rule is 735 units wide; from x 15 it reaches 750, which sets the minimum page width unless
// a label reaches further. The 4-unit height is only the box, because a horizontal line draws one
// unit along its top.
TQRShape* rule(TQRBand* band, const char* name, int x, int y) {
    auto* item = new TQRShape(band);
    item->setObjectName(QLatin1String(name));
    item->setShape(TQRShape::Shape::HorizontalLine);
    item->setGeometry(x, y, 735, 4);
    return item;
}

// Header figures use the regional decimal separator and zero digit rather than the C locale.
QString general(double value) {
    return NumberText::general(value, 15, Regional::decimalSeparator(), Regional::symbols().zero);
}

} // namespace

// Rep is this object's child and every band is Rep's child, so deleting the chart deletes the
// whole definition. The lambdas capturing this therefore cannot outlive it.
TQRPaymentChart::TQRPaymentChart(TQRPrinter& printer, QObject* parent)
    : QObject(parent)
    , Rep(new TQuickReport(printer, this))
    , m_printer(printer) {
    // Each band and item gets its member's name as its objectName, which findChild can look up.
    setObjectName(QStringLiteral("QRPaymentChart"));
    Rep->setObjectName(QStringLiteral("Rep"));
    Rep->TitleBeforeHeader = true;
    Rep->BeforePrint = [this](bool& printReport) { RepBeforePrint(printReport); };
    Rep->OnNeedData = [this](bool& moreData) { RepNeedData(moreData); };
    // Order matters only if two bands share a kind, because band() returns the first one made.
    createTitle();
    createPageHeader();
    createDetail();
    createPageFooter();
}

void TQRPaymentChart::createTitle() {
    // The title band is 316 units tall, and its lowest label starts at y 268.
    Title = new TQRBand(Rep, TQRBand::Kind::Title, 316);
    Title->setObjectName(QStringLiteral("Title"));
    const QColor black(Qt::black);
    // Body text uses the desktop text colour, while headings and the web caption stay black.
    const QColor text = windowText();
    const QString maker = QLatin1String(Product::MakerName);
    QRLabel13 = label(Title, "QRLabel13", 165, 60, 27, Bold, black,
                      QStringLiteral("Chart of Annual Percentage Rates"));
    QRLabel5 = label(Title, "QRLabel5", 242, 94, 16, Bold, black,
                     QStringLiteral("Compliments of %1").arg(maker));
    QRLabel7 =
        label(Title, "QRLabel7", 80, 142, 12, Bold, black, QStringLiteral("About %1").arg(maker));
    QRLabel2 = label(Title, "QRLabel2", 80, 160, 12, Regular, text,
                     QStringLiteral("%1 builds calculators and rate tools for mortgage lenders, "
                                    "brokers and loan officers,")
                         .arg(maker));
    QRLabel11 = label(Title, "QRLabel11", 80, 175, 12, Regular, text,
                      QStringLiteral("from quick APR tables like this one to the loan comparison "
                                     "suites used at closing tables every day."));
    QRLabel9 = label(Title, "QRLabel9", 80, 206, 12, Regular, text,
                     QStringLiteral("For more about %1 and our lending tools, please visit us on "
                                    "the web at ")
                         .arg(maker));
    // This label sits on QRLabel9's line at x 563, so QRLabel9's text must end before that x or
    // the two overlap.
    QRLabel6 = label(Title, "QRLabel6", 563, 206, 12, Bold, black,
                     QLatin1String(Product::MakerWebCaption));
    QRLabel8 = label(Title, "QRLabel8", 80, 238, 12, Regular, text,
                     QStringLiteral("There you will find free calculators, amortization "
                                    "schedules and rate sheet templates,"));
    QRLabel10 = label(Title, "QRLabel10", 80, 253, 12, Regular, text,
                      QStringLiteral("trial versions of our desktop programs, and plain answers "
                                     "to common questions about APR,"));
    QRLabel12 = label(Title, "QRLabel12", 80, 268, 12, Regular, text,
                      QStringLiteral("points and closing costs. New tools are added often, so "
                                     "check back whenever you quote a loan."));
}

void TQRPaymentChart::createPageHeader() {
    // The header is 75 units tall, with rules at y 3 and y 46 and its labels at y 17 between them.
    PageHeader = new TQRBand(Rep, TQRBand::Kind::PageHeader, 75);
    PageHeader->setObjectName(QStringLiteral("PageHeader"));
    // Header values are read from the source each time a header is about to print, which happens
    // once per page. With no source set, std::logic_error is thrown from here in the middle of
    // layout.
    PageHeader->BeforePrint = [this](bool& printBand) { PageHeaderBeforePrint(printBand); };
    const QColor black(Qt::black);
    const QColor text = windowText();
    QRShape3 = rule(PageHeader, "QRShape3", 15, 3);
    QRLabel1 =
        label(PageHeader, "QRLabel1", 65, 17, 13, Regular, text, QStringLiteral("Loan Amount:"));
    // Value labels start empty and are bold black, placed at fixed x just right of their captions.
    lblMortgageAmt = label(PageHeader, "lblMortgageAmt", 153, 17, 13, Bold, black, QString());
    QRLabel3 =
        label(PageHeader, "QRLabel3", 325, 17, 13, Regular, text, QStringLiteral("Interest Rate:"));
    lblIRate = label(PageHeader, "lblIRate", 409, 17, 13, Bold, black, QString());
    QRLabel4 = label(PageHeader, "QRLabel4", 585, 17, 13, Regular, text, QStringLiteral("Term:"));
    lblNumPmts = label(PageHeader, "lblNumPmts", 628, 17, 13, Bold, black, QString());
    QRShape4 = rule(PageHeader, "QRShape4", 15, 46);
}

void TQRPaymentChart::createDetail() {
    // The detail band is 24 units tall, and its column boxes are 22 tall starting at y 0.
    Detail = new TQRBand(Rep, TQRBand::Kind::Detail, 24);
    Detail->setObjectName(QStringLiteral("Detail"));
    struct Column {
        int boxX, boxWidth, labelX;
    };
    // Each box ends one unit before the next begins; for example, 34+90 = 124 and the second box
    // starts at 125, while the last box ends at 641+86 = 727. Each labelX puts an 82-wide text box
    // inside its outline, such as 38..120 within 34..124.
    static constexpr std::array<Column, AprTable::Columns> columns = {{{34, 90, 38},
                                                                       {125, 85, 126},
                                                                       {211, 85, 212},
                                                                       {297, 85, 298},
                                                                       {383, 85, 385},
                                                                       {469, 85, 471},
                                                                       {555, 85, 557},
                                                                       {641, 86, 643}}};
    // Boxes are added before labels because a band draws items in the order they were added, so
    // cell text lands on top of the outlines.
    for (int c = 0; c < AprTable::Columns; ++c) {
        auto* box = new TQRShape(Detail);
        box->setObjectName(QStringLiteral("ColumnBox%1").arg(c + 1));
        box->setGeometry(columns[c].boxX, 0, columns[c].boxWidth, 22);
        ColumnBoxes[c] = box;
    }
    for (int c = 0; c < AprTable::Columns; ++c) {
        auto* item = new TQRLabel(Detail);
        item->setObjectName(QStringLiteral("lblColumn%1").arg(c + 1));
        // Each cell is a fixed 82 by 15 box at y 3 with centred, non-auto-sized text, so any value
        // stays centred in its column.
        item->setGeometry(columns[c].labelX, 3, 82, 15);
        item->setFont(12, false);
        item->setAlignment(TQRLabel::Alignment::Center);
        item->setAutoSize(false);
        lblColumn[c] = item;
    }
}

void TQRPaymentChart::createPageFooter() {
    // The footer is 109 units tall, with the disclaimer lines at y 9 to 53 and the time stamp at y
    // 79.
    PageFooter = new TQRBand(Rep, TQRBand::Kind::PageFooter, 109);
    PageFooter->setObjectName(QStringLiteral("PageFooter"));
    const QColor black(Qt::black);
    QRShape2 = rule(PageFooter, "QRShape2", 15, 2);
    QRLabel34 = label(PageFooter, "QRLabel34", 127, 9, 11, Regular, black,
                      QStringLiteral("While effort was made to ensure the accuracy of these "
                                     "calculations, there is NO WARRANTY, expressed"));
    QRLabel41 = label(PageFooter, "QRLabel41", 149, 24, 11, Regular, black,
                      QStringLiteral("or implied, for the accuracy or applicability of this "
                                     "information to your particular financial situation."));
    QRLabel36 = label(PageFooter, "QRLabel36", 255, 38, 11, Regular, black,
                      QStringLiteral("Please check with your own financial advisor before"));
    QRLabel40 = label(PageFooter, "QRLabel40", 240, 53, 11, Regular, black,
                      QStringLiteral("making any financial decisions based upon this "
                                     "information."));
    // The text set here is only the prefix; printText appends the date and time whenever the item
    // is measured or drawn.
    QRDateTime = new TQRSysData(PageFooter);
    QRDateTime->setObjectName(QStringLiteral("QRDateTime"));
    // The item is auto-sized from x 310, so a longer date and time grows to the right.
    QRDateTime->setGeometry(310, 79, 0, 0);
    QRDateTime->setFont(11, false);
    QRDateTime->setColor(windowText());
    QRDateTime->setText(QStringLiteral("Printed at "));
}

const ChartSource& TQRPaymentChart::source() const {
    // Thrown when setSource was never called or was given null. The report events reach this
    // during layout, so the error leaves through Preview.
    if (!m_source)
        throw std::logic_error("The APR chart has no source to print from.");
    return *m_source;
}

void TQRPaymentChart::PrintPreview() {
    // The titles are written even when Preview then returns at once because the store is busy.
    m_printer.PreviewTitle = QStringLiteral("Preview of Mortgage Payment Chart");
    m_printer.ProgressTitle = QStringLiteral("Preparing Mortgage Payment Chart");
    Rep->Preview();
}

void TQRPaymentChart::RepBeforePrint(bool& /*printReport*/) {
    // Runs at the start of every run, so each preview delivers rows from row 0 again.
    m_row = 0;
}

// The incoming flag is ignored. With rows = 2: the first call fills row 0 and sets true, and the
// second fills row 1 and sets true. The third blanks every cell and sets false (2 >= 3 fails),
// which ends the detail section. With rows = 0 the first call already sets false, so no detail
// band prints.
void TQRPaymentChart::RepNeedData(bool& moreData) {
    const ChartSource& grid = source();
    const qint32 row = m_row;
    const int rows = grid.rowCount();
    for (int c = 0; c < AprTable::Columns; ++c)
        lblColumn[c]->setText(row < rows ? grid.cellText(c, row) : QString());
    m_row = row + 1;
    moreData = rows >= row + 1;
}

void TQRPaymentChart::PageHeaderBeforePrint(bool& /*printBand*/) {
    const ChartSource& values = source();
    // The header is refilled before every page, so each page shows the source's values at that
    // moment; '$' leads the amount, while '%' and " years" follow theirs.
    lblMortgageAmt->setText(QLatin1Char('$') + general(values.loanValue()));
    lblIRate->setText(general(values.rateValue()) + QLatin1Char('%'));
    lblNumPmts->setText(general(values.termValue()) + QStringLiteral(" years"));
}
