/*
 * Builds the main window's controls by hand and stores each in a MainForm member for the window
 * class to wire up. setupUi sets the window's title, flags, font, colour and size, then runs the
 * setup steps in a fixed order: toolbar, inputs, fee panel, disclaimer, grid, menu, tab order.
 * Small helpers make frames, labels, numeric fields and glyph buttons with the shared fonts and
 * palette colours. The fee and disclaimer panels are hidden overlays inside Panel1. The tab-order
 * step links controls made by every earlier step, so it has to run last.
 */
#include "MainForm.h"

#include "AprTable.h"
#include "AprTableModel.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "Look.h"
#include "Product.h"
#include "RadioGroup.h"
#include "StringAlignGrid.h"
#include "UrlLabel.h"
#include "WindowAccessible.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>

// Serves as both the link's visible text and its target in setupToolbar.
const char* const MainForm::MakerAddress = Product::MakerWebAddress;

namespace {

// The builder's step amounts as radio-button captions, each after `prefix`.
QStringList stepCaptions(QLatin1String prefix) {
    // Makes one caption per entry of AprTable::StepTexts, so each radio group has exactly as many
    // items as there are steps. With prefix " ", a step text "X" becomes " X".
    QStringList captions;
    for (const char* step : AprTable::StepTexts)
        captions << prefix + QLatin1String(step);
    return captions;
}

} // namespace

// The loan captions keep the leading space they have always had; the fee captions have none.
const QStringList MainForm::LoanSteps = stepCaptions(QLatin1String(" "));
// Both lists come from the same StepTexts and so have the same length. setupTabOrder counts the
// items of both radio groups with FeeSteps.size(), and it can only do that because the lengths
// match.
const QStringList MainForm::FeeSteps = stepCaptions(QLatin1String(""));

namespace {

using Look::arial;
using Look::paint;
using Look::Silver;
using Look::Yellow;

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool raised,
              const QColor& color) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    // A raised panel gets a one-pixel bevel. The overlay panels pass false and draw no frame.
    frame->setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    frame->setLineWidth(1);
    // Without auto-fill, the palette colour set below would not be drawn, and the parent's
    // background would show through.
    frame->setAutoFillBackground(true);
    paint(frame, QPalette::Window, color);
    return frame;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y,
              const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    // The font is set before adjustSize so that the label is sized to its text in the font it will
    // be drawn with.
    l->adjustSize();
    l->move(x, y);
    return l;
}

TFnpNumericEdit* field(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                       int decimals, double value, const QColor& color) {
    auto* edit = new TFnpNumericEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(arial(12, true));
    edit->setGeometry(geometry);
    edit->setDecimals(decimals);
    edit->setValue(value);
    // The caption becomes only the accessible name. The visible caption is a separate label placed
    // above the field.
    edit->setAccessibleName(caption);
    paint(edit, QPalette::Base, color);
    // Black text stays readable on either of the base colours used here, white or yellow.
    paint(edit, QPalette::Text, Qt::black);
    return edit;
}

TExplorerButton* toolButton(QWidget* parent, const char* name, const QString& tip,
                            const char* glyph, int glyphSize, int x) {
    auto* button = new TExplorerButton(parent);
    button->setObjectName(QLatin1String(name));
    // Every tool button sits 4 px down in the 32 px toolbar. The last one, at x 532, ends at 557,
    // inside the 564 px width.
    button->setGeometry(x, 4, 25, 24);
    button->setGlyph(QLatin1String(glyph), QSize(glyphSize, glyphSize));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

TExplorerButton* captionButton(QWidget* parent, const char* name, const QString& caption,
                               const char* glyph, int glyphSize, const QRect& geometry) {
    auto* button = new TExplorerButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(arial(11));
    button->setGlyph(QLatin1String(glyph), QSize(glyphSize, glyphSize));
    button->setCaption(caption);
    // The mnemonic marker and padding are stripped for screen readers: " &Close" becomes "Close",
    // and "  I Agree" becomes "I Agree".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
    return button;
}

} // namespace

TFnpNumericEdit* MainForm::feeField(int index) const {
    // The array is rebuilt on each call from the current members, so every entry is null until
    // setupFeePanel runs. Valid indices are 0 to 7.
    TFnpNumericEdit* const fees[] = {
        edtOriginationFees,           edtPoints,       edtPrepaidMortgageInterest,
        edtMortgageInsurancePremiums, edtBuydownFunds, edtFloodCheckFee,
        edtTaxServicingFee,           edtOtherFees};
    return fees[index];
}

void MainForm::setupUi(QWidget* form) {
    WindowAccessible::install();
    form->setObjectName(QStringLiteral("frmMain"));
    form->setWindowTitle(QLatin1String(Product::Title));
    form->setWindowIcon(QIcon(QStringLiteral(":/icons/corvalen.png")));
    // No maximise hint is given, so the fixed-layout window offers only minimise and close.
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont system = QApplication::font();
    system.setPixelSize(13);
    form->setFont(system);
    form->setAutoFillBackground(true);
    paint(form, QPalette::Window, Silver);
    // The height stacks the toolbar (32), the input panel (97) and the grid (257), which gives
    // 386.
    form->resize(564, 32 + 97 + 257);

    // setupFeePanel and setupDisclaimer place their panels inside Panel1, so they must follow
    // setupInputs.
    setupToolbar(form);
    setupInputs(form);
    setupFeePanel();
    setupDisclaimer();
    setupGrid(form);
    setupMenu(form);
    setupTabOrder();
}

void MainForm::setupToolbar(QWidget* form) {
    Panel2 = panel(form, "Panel2", QRect(0, 0, 564, 32), true, Silver);
    lblTitle = label(Panel2, "lblTitle", QLatin1String(Product::MakerName), 16, 7, arial(16, true));
    Look::paintText(lblTitle, Qt::black);
    // A fixed width keeps the title clear of the link: the title starts at x 16, and 16 + 190 =
    // 206, which is left of the link at 218.
    lblTitle->setFixedWidth(190);
    UrlLabel1 = new TUrlLabel(Panel2);
    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    QFont link = arial(11);
    link.setUnderline(true);
    UrlLabel1->setFont(link);
    UrlLabel1->setText(QLatin1String(MakerAddress));
    UrlLabel1->setURL(QLatin1String(MakerAddress));
    UrlLabel1->setAccessibleName(QLatin1String(MakerAddress));
    Look::greyWhenDisabled(UrlLabel1);
    UrlLabel1->adjustSize();
    UrlLabel1->move(218, 9);
    btnPrint = toolButton(Panel2, "btnPrint", QStringLiteral("Print Preview"),
                          ":/glyphs/printer.svg", 20, 408);
    // Printing starts disabled, and so does the matching menu entry.
    btnPrint->setEnabled(false);
    btnDisclaim = toolButton(Panel2, "btnDisclaim", QStringLiteral("Disclaimer"),
                             ":/glyphs/info.svg", 20, 449);
    btnHelp =
        toolButton(Panel2, "btnHelp", QStringLiteral("About..."), ":/glyphs/help.svg", 20, 491);
    btnExit = toolButton(Panel2, "btnExit", QStringLiteral("Exit"), ":/glyphs/cross.svg", 18, 532);
}

void MainForm::setupInputs(QWidget* form) {
    Panel1 = panel(form, "Panel1", QRect(0, 32, 564, 97), true, Silver);
    const QFont small = arial(11);
    Label4 = label(Panel1, "Label4", QStringLiteral("Increment Loan Amounts By:"), 23, 7, small);
    rgLoan = new TRadioGroup(LoanSteps, 3, Panel1);
    rgLoan->setObjectName(QStringLiteral("rgLoan"));
    rgLoan->setGeometry(13, 21, 159, 66);
    rgLoan->setFont(small);
    rgLoan->setAccessibleName(QStringLiteral("Increment Loan Amounts By"));
    // The fourth step is preselected, which requires StepTexts to hold at least four entries.
    // rgFixed does the same.
    rgLoan->setItemIndex(3);
    Label1 = label(Panel1, "Label1", QStringLiteral("Loan Amount"), 190, 9, small);
    edtLoan = field(Panel1, "edtLoan", QStringLiteral("Loan Amount"), QRect(190, 24, 93, 23), 2,
                    100000, Qt::white);
    Label7 = label(Panel1, "Label7", QStringLiteral("Fixed Fees"), 190, 51, small);
    edtFixedFees = field(Panel1, "edtFixedFees", QStringLiteral("Fixed Fees"),
                         QRect(190, 66, 93, 23), 2, 0, Yellow);
    Label2 = label(Panel1, "Label2", QStringLiteral("Rate"), 308, 9, small);
    edtInterest = field(Panel1, "edtInterest", QStringLiteral("Rate"), QRect(308, 24, 66, 23), 3,
                        8.75, Qt::white);
    Label3 = label(Panel1, "Label3", QStringLiteral("Years"), 308, 51, small);
    edtTerm =
        field(Panel1, "edtTerm", QStringLiteral("Years"), QRect(308, 66, 66, 23), 0, 30, Qt::white);
    // A term of whole years from 1 to 999.
    edtTerm->setMinValue(1);
    edtTerm->setMaxValue(999);
    Label5 = label(Panel1, "Label5", QStringLiteral("Increment Fixed Fees By:"), 411, 7, small);
    rgFixed = new TRadioGroup(FeeSteps, 3, Panel1);
    rgFixed->setObjectName(QStringLiteral("rgFixed"));
    rgFixed->setGeometry(393, 21, 159, 66);
    rgFixed->setFont(small);
    rgFixed->setAccessibleName(QStringLiteral("Increment Fixed Fees By"));
    rgFixed->setItemIndex(3);
    for (QLabel* l : {Label4, Label1, Label7, Label2, Label3, Label5})
        paint(l, QPalette::WindowText, form->palette().color(QPalette::WindowText));
}

void MainForm::setupFeePanel() {
    // Created after Panel1's other children, so as a later sibling it stacks above them. At 554 x
    // 90 it covers nearly all of Panel1 when shown.
    pnlFixedFees = panel(Panel1, "pnlFixedFees", QRect(5, 4, 554, 90), false, Silver);
    pnlFixedFees->setAccessibleName(QStringLiteral("Enter Fixed Fees"));
    const QFont small = arial(11);
    struct Fee {
        // A pointer to the member, so that the loop can store each new field in its MainForm slot.
        TFnpNumericEdit** edit;
        const char* name;
        const char* caption;
        int x, y;
    };
    const Fee fees[] = {
        {&edtOriginationFees, "edtOriginationFees", "Origination Fees", 11, 21},
        {&edtPoints, "edtPoints", "Points", 11, 63},
        {&edtPrepaidMortgageInterest, "edtPrepaidMortgageInterest", "Prepaid Mort. Interest", 121,
         21},
        {&edtMortgageInsurancePremiums, "edtMortgageInsurancePremiums", "Mort. Ins. Premiums", 121,
         63},
        {&edtBuydownFunds, "edtBuydownFunds", "Buydown Funds", 231, 21},
        {&edtFloodCheckFee, "edtFloodCheckFee", "Flood Check Fee", 231, 63},
        {&edtTaxServicingFee, "edtTaxServicingFee", "Tax Servicing Fee", 340, 21},
        {&edtOtherFees, "edtOtherFees", "Other Fees", 340, 63},
    };
    for (const Fee& f : fees) {
        const QString caption = QLatin1String(f.caption);
        *f.edit = field(pnlFixedFees, f.name, caption, QRect(f.x, f.y, 93, 23), 2, 0, Qt::white);
        // Each caption label sits 15 px above its field and is named after it, for example
        // "edtPointsLabel".
        label(pnlFixedFees, "", caption, f.x, f.y - 15, small)
            ->setObjectName(QLatin1String(f.name) + QLatin1String("Label"));
    }
    label(pnlFixedFees, "lblTotal", QStringLiteral("TOTAL"), 478, 6, arial(11, true));
    edtTotal = field(pnlFixedFees, "edtTotal", QStringLiteral("TOTAL"), QRect(450, 21, 93, 23), 2,
                     0, Yellow);
    // Tab never stops on the total field, and setupTabOrder leaves it out too. Only a click
    // focuses it.
    edtTotal->setFocusPolicy(Qt::ClickFocus);
    btnCloseFixedFees = captionButton(pnlFixedFees, "btnCloseFixedFees", QStringLiteral(" &Close"),
                                      ":/glyphs/arrow-left.svg", 15, QRect(450, 55, 92, 33));
    pnlFixedFees->hide();
}

void MainForm::setupDisclaimer() {
    // Unlike the other panels, it takes the application's Button colour rather than Silver. Being
    // created after the fee panel, it stacks above that panel.
    pnlDisclaim = panel(Panel1, "pnlDisclaim", QRect(5, 3, 554, 90), false,
                        QApplication::palette().color(QPalette::Button));
    pnlDisclaim->setAccessibleName(QStringLiteral("Disclaimer"));
    const QFont small = arial(11);
    auto notice = [&](const char* name, const QString& text, const QRect& geometry) {
        auto* l = new QLabel(text, pnlDisclaim);
        l->setObjectName(QLatin1String(name));
        l->setFont(small);
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        paint(l, QPalette::WindowText, Qt::blue);
        return l;
    };
    Label6 = notice(
        "Label6",
        QStringLiteral("While effort was made to ensure the accuracy of these calculations, there "
                       "is NO WARRANTY, expressed or implied, for the accuracy or applicability of "
                       "this information to your particular financial situation."),
        QRect(20, 10, 514, 28));
    Label12 = notice(
        "Label12",
        QStringLiteral("Please check with your own financial advisor before making any financial "
                       "decisions based upon this information"),
        // 320 px rather than 282 on purpose, centred on the same line: any narrower and the
        // metric-compatible Arial needs a third line.
        QRect(114, 45, 320, 28));
    // btnAgree has the same geometry as btnCloseFixedFees, so each panel's button sits in the same
    // spot.
    btnAgree = captionButton(pnlDisclaim, "btnAgree", QStringLiteral("  I Agree"),
                             ":/glyphs/check.svg", 18, QRect(450, 55, 92, 33));
    pnlDisclaim->hide();
}

void MainForm::setupGrid(QWidget* form) {
    grdAPR = new TStringAlignGrid(form);
    grdAPR->setObjectName(QStringLiteral("grdAPR"));
    // The grid starts at y 129 = 32 + 97, directly under the input panel, and fills the rest of
    // the window.
    grdAPR->setGeometry(0, 129, 564, 257);
    grdAPR->setFont(arial(11));
    grdAPR->setAccessibleName(QStringLiteral("APR table"));
    // Made after the grid, so that the window destroys the grid before the table it shows.
    aprTable = new AprTableModel(form);
    aprTable->setObjectName(QStringLiteral("aprTable"));
    grdAPR->setModel(aprTable);
    // setColumnWidths adds a pixel to each size, so columns become 70 px and rows 21 px. Eight
    // columns fit in 564 px.
    grdAPR->setColumnWidths(69);
    grdAPR->setRowHeights(20);
}

void MainForm::setupMenu(QWidget* form) {
    mnuPop = new QMenu(form);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuPopPrint = mnuPop->addAction(QStringLiteral("&Print Preview"));
    mnuPopPrint->setObjectName(QStringLiteral("mnuPopPrint"));
    mnuPopPrint->setEnabled(false);
    mnuPopAbout = mnuPop->addAction(QStringLiteral("&About..."));
    mnuPopAbout->setObjectName(QStringLiteral("mnuPopAbout"));
    N1 = mnuPop->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    mnuPopExit = mnuPop->addAction(QStringLiteral("E&xit"));
    mnuPopExit->setObjectName(QStringLiteral("mnuPopExit"));
}

void MainForm::setupTabOrder() {
    // The order runs through the four main fields, then every item of rgFixed, then every item of
    // rgLoan, then the eight fee fields. Qt's focus chain skips hidden widgets, so the fee fields
    // are reached only while their panel shows.
    QList<QWidget*> order = {edtLoan, edtInterest, edtFixedFees, edtTerm};
    for (TRadioGroup* group : {rgFixed, rgLoan})
        for (int i = 0; i < FeeSteps.size(); ++i)
            order << group->item(i);
    for (int i = 0; i < AprTable::FeeCount; ++i)
        order << feeField(i);
    // Linking each neighbouring pair, (0,1), (1,2) and so on, places every widget right after its
    // predecessor.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
