/*
 * Drives the main window and checks its behaviour: the APR grid, the step radio groups, the
 * fixed-fee panel, the disclaimer, focus order, printing, the context menu, accessibility and
 * error reporting. Each test constructs its own MainWindowFixture and acts through simulated mouse
 * and key input. Grid cells are compared against a table built separately by AprTable::build from
 * the same loan, rate and term. Modal windows are opened inside whileModal, whose second callback
 * inspects the modal while it is up; cleanup fails any test that leaves unexpected modal windows.
 * Messages the program shows are captured through the context's presenter and compared as text.
 */
#include "About.h"
#include "ActiveWindow.h"
#include "Application.h"
#include "AprTable.h"
#include "AprTableModel.h"
#include "CalcErrors.h"
#include "ControlAccessible.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "FreshContext.h"
#include "GlyphPixels.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "PageCapture.h"
#include "Preview.h"
#include "ProgramContext.h"
#include "RadioGroup.h"
#include "Regional.h"
#include "StringAlignGrid.h"
#include "UrlLabel.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The start-up test expects this on cells sharing a column or row with the current cell. For
// example, with (1,6) current, (1,3) and (4,6) are yellow while (4,3) stays white.
const QColor Yellow(0xFF, 0xFF, 0x00);

// Kinds of throw fed to TApplication::guard: two of the program's error types, a standard
// exception, and a plain int that is no exception class at all.
enum class Thrown { MathError, ConversionError, OutOfMemory, NotAStdException };

// Always throws; every enumerator has a case, so control never leaves normally.
void throwError(Thrown thrown) {
    switch (thrown) {
    case Thrown::MathError:
        throw EMathError::zeroDivide();
    case Thrown::ConversionError:
        throw EConvertError::notFloat(QStringLiteral("abc"));
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    case Thrown::NotAStdException:
        throw 42;
    }
}

// Records the messages shown through `context`, which ends before `messages`.
void recordMessages(ApplicationContext& context, QStringList& messages) {
    // The lambda holds messages by reference, so each text is appended instead of shown and the
    // test can compare the list.
    context.messages.setPresenter([&messages](const QString& text) { messages << text; });
}

// Builds the table separately from the window, with the regional symbols, so its currency and
// percent text is formatted as the window formats it.
AprTable::Grid expectedTable(double loan, double rate, double term) {
    AprTable::Values values;
    values.loanValue = loan;
    values.rateValue = rate;
    values.termValue = term;
    AprTable::Grid grid;
    AprTable::build(values, grid, Regional::symbols());
    return grid;
}

// Every cell is compared, fixed header row and column included. The expected grid is indexed
// [row][column], while f.cell takes the column first.
void compareGrid(MainWindowFixture& f, const AprTable::Grid& expected) {
    for (int r = 0; r < AprTable::Rows; ++r)
        for (int c = 0; c < AprTable::Columns; ++c)
            QCOMPARE(f.cell(c, r), expected.cells[r][c]);
}

// Clicks the cell's centre in viewport coordinates, then processes events so any rebuild the click
// posted has finished before the caller checks.
void clickCell(TStringAlignGrid* grid, int column, int row) {
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    QCoreApplication::processEvents();
}

QPoint cellCentre(TStringAlignGrid* grid, int column, int row) {
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// The darkest colour of a widget as drawn: the colour of its text where the strokes are solid.
QColor darkestInk(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    // Starting from white, each pixel with a lower gray level replaces it; a widget drawn all
    // white returns white.
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
    return QColor(darkest);
}

// True only on an exact match; anti-aliased edges blended with the background do not count.
bool drawsColour(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The option the radio item lays itself out with, built the same way for both geometry helpers
// below.
QStyleOptionButton radioOption(QAbstractButton* item) {
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return option;
}

// Where a radio item's caption ends, in its group's coordinates.
int captionRight(QAbstractButton* item) {
    const QStyleOptionButton option = radioOption(item);
    const QRect contents =
        item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    // Contents left edge plus the text's advance. For example, an item at x 100 whose contents
    // start at 20, with text 60 wide, ends at 180.
    return item->x() + contents.left() + item->fontMetrics().horizontalAdvance(item->text());
}

// Left edge of an item's indicator circle in the group's coordinates, found from
// SE_RadioButtonIndicator the same way.
int circleLeft(QAbstractButton* item) {
    const QStyleOptionButton option = radioOption(item);
    return item->x() +
           item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item).left();
}

// Asks the program's filter, as the focus comes back from a popup, whether tools may hear of it.
class FocusBackJudge : public QObject {
public:
    // Set once a FocusIn with the popup reason reaches the watched widget.
    bool judged = false;
    // The program's answer, at that very moment, on whether a Focus event for that widget counts
    // as a true event.
    bool told = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
            judged = true;
            told = ControlAccessible::isTrueEvent(QAccessibleEvent(watched, QAccessible::Focus));
        }
        // Never consumes the event, so the focus still arrives as usual.
        return false;
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and fails it if the fixture recorded any modal window the
    // test did not expect.
    void cleanup() {
        const QString unexpected = MainWindowFixture::takeUnexpectedModals();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void startUpShowsThePlaceholderTableWithPrintingDisabled();
    void leavingTheLoanFieldBuildsTheFirstTable();
    void clickingAnyGridCellRebuildsAndSelectsTheBaseCell();
    void noMouseActionLeavesTheHighlightElsewhere_data();
    void noMouseActionLeavesTheHighlightElsewhere();
    void choosingAStepRebuildsWithThatStep();
    void tabEntersEachStepGroupAtItsSelectedItem();
    void arrowKeysMoveTheStepSelection_data();
    void arrowKeysMoveTheStepSelection();
    void stepCaptionsStayClearOfTheNextColumn_data();
    void stepCaptionsStayClearOfTheNextColumn();
    void tabbingIntoFixedFeesOpensTheFeePanelAndClosingItReturnsToYears();
    void leavingOtherFeesKeepsTheFocusInsideTheFeePanel();
    void f6FromEveryFieldReachesTheGridAndComesBack_data();
    void f6FromEveryFieldReachesTheGridAndComesBack();
    void theFeeTotalComesFromTheEightFeeFields();
    void agreeingReenablesPrintingOnlyAfterACalculation_data();
    void agreeingReenablesPrintingOnlyAfterACalculation();
    void theDisclaimerGreysTheTitleAndTheLink();
    void aMathErrorShowsTheTooLargeMessageAndEmptiesWhatTheRunDidNotWrite();
    void anyOtherErrorShowsTheUnidentifiedMessage();
    void leavingTheYearsFieldChecksItsRange_data();
    void leavingTheYearsFieldChecksItsRange();
    void theAboutBoxIsCentredOverTheMainWindow_data();
    void theAboutBoxIsCentredOverTheMainWindow();
    void theFocusReturnsToTheLoanFieldAfterAModalWindowCloses_data();
    void theFocusReturnsToTheLoanFieldAfterAModalWindowCloses();
    void errorsAreShownInARealInformationBox();
    void withoutAWindowTheApplicationStillShowsTheMessage_data();
    void withoutAWindowTheApplicationStillShowsTheMessage();
    void anErrorWhileReportingAnErrorIsContained();
    void theWindowRemovesItsHooksWhenItGoes();
    void everyControlHasAnAccessibleName();
    void everyFlatButtonDrawsItsGlyph();
    void printingRebuildsTheTableFromTheFieldsAsTheyStand();
    void aPrintWhoseRebuildFailsShowsTheErrorAndNoPreview();
    void theChartPrintsTheTableTheGridShows();
    void theContextMenuRunsItsCommands_data();
    void theContextMenuRunsItsCommands();
    void closingTheMenuTellsNoActivationOfTheWindowUnderIt();
    void theFocusAClosingMenuHandsBackIsNotToldAsAMove();
    void clickingTheTitleOpensTheAboutBoxUnlessGreyed_data();
    void clickingTheTitleOpensTheAboutBoxUnlessGreyed();
    void exitClosesTheWindowWithoutAQuestion_data();
    void exitClosesTheWindowWithoutAQuestion();
    void returningToTheApplicationBringsTheOpenAboutBoxToTheFront();
    void aMinimisedModalWindowComesBackWithTheProgram_data();
    void aMinimisedModalWindowComesBackWithTheProgram();
};

void MainWindowTest::startUpShowsThePlaceholderTableWithPrintingDisabled() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QCOMPARE(w.windowTitle(), QStringLiteral("Corvalen, 1.0"));
    QCOMPARE(f.cell(0, 0), QStringLiteral(" Loan/Fees"));
    QCOMPARE(f.cell(1, 0), QStringLiteral("  IR  "));
    QCOMPARE(f.cell(2, 0), QStringLiteral("$0.00"));
    QCOMPARE(f.cell(7, 0), QStringLiteral(" $5,000.00"));
    QCOMPARE(f.cell(0, 1), QStringLiteral(" $95,000.00"));
    QCOMPARE(f.cell(0, 11), QStringLiteral(" $105,000.00"));
    // Before any calculation only the headers hold text; every APR cell is empty.
    for (int r = 1; r < AprTable::Rows; ++r)
        for (int c = 1; c < AprTable::Columns; ++c)
            QVERIFY(f.cell(c, r).isEmpty());
    QVERIFY(!w.btnPrint->isEnabled());
    QVERIFY(!w.mnuPopPrint->isEnabled());
    QCOMPARE(f.context().TableCalculated, 0);
    // Retried because the initial focus is set only once the shown window has processed its
    // events.
    QTRY_COMPARE(QApplication::focusWidget(), w.edtLoan);
    // Column 1, row 6 is the base cell, current from the start.
    QCOMPARE(w.grdAPR->currentColumn(), 1);
    QCOMPARE(w.grdAPR->currentRow(), 6);
    QCOMPARE(w.grdAPR->cellBackground(1, 3), Yellow);
    QCOMPARE(w.grdAPR->cellBackground(4, 6), Yellow);
    QCOMPARE(w.grdAPR->cellBackground(4, 3), QColor(Qt::white));
    QCOMPARE(w.grdAPR->cellBackground(0, 6), TStringAlignGrid::FixedColor);
    QCOMPARE(w.edtLoan->text(), QStringLiteral("100000.00"));
    QCOMPARE(w.edtInterest->text(), QStringLiteral("8.750"));
    QCOMPARE(w.edtTerm->text(), QStringLiteral("30"));
    // Both step groups start at their fourth item.
    QCOMPARE(w.rgLoan->itemIndex(), 3);
    QCOMPARE(w.rgFixed->itemIndex(), 3);
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::leavingTheLoanFieldBuildsTheFirstTable() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTRY_COMPARE(QApplication::focusWidget(), w.edtLoan);
    // Leaving the loan field is what runs the first calculation; TableCalculated counts it and
    // printing becomes enabled.
    f.tab();
    compareGrid(f, expectedTable(100000, 8.75, 30));
    // Screenshot kept for visual inspection; the test fails if it cannot be written.
    QVERIFY(f.saveShot(QStringLiteral("main-window.png")));
    QVERIFY(w.btnPrint->isEnabled());
    QVERIFY(w.mnuPopPrint->isEnabled());
    QCOMPARE(f.context().TableCalculated, 1);
    QCOMPARE(QApplication::focusWidget(), w.edtInterest);
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::clickingAnyGridCellRebuildsAndSelectsTheBaseCell() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // A click anywhere sends the current cell back to the base cell and rebuilds the table, so the
    // clicked cell gets its computed value and the count goes to 1.
    clickCell(w.grdAPR, 5, 9);
    QCOMPARE(w.grdAPR->currentColumn(), 1);
    QCOMPARE(w.grdAPR->currentRow(), 6);
    QCOMPARE(f.cell(5, 9), expectedTable(100000, 8.75, 30).cells[9][5]);
    QCOMPARE(f.context().TableCalculated, 1);
}

// Cells are given as (column,row). None of these gestures is a left press and release on one cell,
// so none may move the selection.
void MainWindowTest::noMouseActionLeavesTheHighlightElsewhere_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pressed");
    QTest::addColumn<QPoint>("released");
    QTest::newRow("right click") << Qt::RightButton << QPoint(5, 9) << QPoint(5, 9);
    QTest::newRow("middle click") << Qt::MiddleButton << QPoint(3, 2) << QPoint(3, 2);
    QTest::newRow("left drag to another cell") << Qt::LeftButton << QPoint(5, 9) << QPoint(3, 2);
    // Pressed on a fixed header cell and released on the plain cell (6,10), which must stay white.
    QTest::newRow("left drag from a fixed cell") << Qt::LeftButton << QPoint(0, 3) << QPoint(6, 10);
}

void MainWindowTest::noMouseActionLeavesTheHighlightElsewhere() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pressed);
    QFETCH(QPoint, released);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QWidget* cells = w.grdAPR->viewport();
    QTest::mousePress(cells, button, {}, cellCentre(w.grdAPR, pressed.x(), pressed.y()));
    QTest::mouseMove(cells, cellCentre(w.grdAPR, released.x(), released.y()));
    QTest::mouseRelease(cells, button, {}, cellCentre(w.grdAPR, released.x(), released.y()));
    QCoreApplication::processEvents();
    QCOMPARE(w.grdAPR->currentColumn(), 1);
    QCOMPARE(w.grdAPR->currentRow(), 6);
    QCOMPARE(w.grdAPR->cellBackground(1, 6), TStringAlignGrid::SelectedColor);
    // The release cell keeps its normal background: the fixed colour in column 0, white elsewhere.
    QCOMPARE(w.grdAPR->cellBackground(released.x(), released.y()),
             released.x() == 0 ? TStringAlignGrid::FixedColor : QColor(Qt::white));
}

void MainWindowTest::choosingAStepRebuildsWithThatStep() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // A click on an item selects it and rebuilds at once; no Tab is needed.
    QTest::mouseClick(w.rgLoan->item(8), Qt::LeftButton);
    QCOMPARE(w.rgLoan->itemIndex(), 8);
    QCOMPARE(f.cell(0, 1), QStringLiteral("$75,000.00"));
    QTest::mouseClick(w.rgFixed->item(0), Qt::LeftButton);
    QCOMPARE(f.cell(7, 0), QStringLiteral("$500.00"));
}

void MainWindowTest::tabEntersEachStepGroupAtItsSelectedItem() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTest::mouseClick(w.rgFixed->item(5), Qt::LeftButton);
    QTest::mouseClick(w.rgLoan->item(7), Qt::LeftButton);
    QTest::mouseClick(w.edtTerm, Qt::LeftButton);
    // Tab from the years field enters the fee group at its chosen item, not at its first, then the
    // loan group, then wraps to the loan field.
    f.tab();
    QCOMPARE(QApplication::focusWidget(), w.rgFixed->item(5));
    f.tab();
    QCOMPARE(QApplication::focusWidget(), w.rgLoan->item(7));
    f.tab();
    QCOMPARE(QApplication::focusWidget(), w.edtLoan);
    // Backtab walks the same path in reverse and leaves both selections unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.rgLoan->item(7));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.rgFixed->item(5));
    QCOMPARE(w.rgFixed->itemIndex(), 5);
    QCOMPARE(w.rgLoan->itemIndex(), 7);
}

void MainWindowTest::arrowKeysMoveTheStepSelection_data() {
    QTest::addColumn<bool>("loanGroup");
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("text");
    // Down and Right take the next item, Up and Left the one before, wrapping at either end.
    QTest::newRow("fee step down")
        << false << 3 << Qt::Key_Down << 4 << QPoint(7, 0) << "$10,000.00";
    QTest::newRow("fee step right")
        << false << 3 << Qt::Key_Right << 4 << QPoint(7, 0) << "$10,000.00";
    QTest::newRow("fee step up") << false << 3 << Qt::Key_Up << 2 << QPoint(7, 0) << "$2,500.00";
    QTest::newRow("fee step left")
        << false << 3 << Qt::Key_Left << 2 << QPoint(7, 0) << "$2,500.00";
    QTest::newRow("fee step down from the last")
        << false << 8 << Qt::Key_Down << 0 << QPoint(7, 0) << "$500.00";
    QTest::newRow("loan step up from the first")
        << true << 0 << Qt::Key_Up << 8 << QPoint(0, 1) << "$75,000.00";
    // Items are laid out three to a column, so Down from item 2 moves on to item 3 at the top of
    // the next column.
    QTest::newRow("loan step down from a column's foot")
        << true << 2 << Qt::Key_Down << 3 << QPoint(0, 1) << "$95,000.00";
}

void MainWindowTest::arrowKeysMoveTheStepSelection() {
    QFETCH(bool, loanGroup);
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(int, to);
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    TRadioGroup* group = loanGroup ? w.rgLoan : w.rgFixed;
    // The click gives the item focus, so the arrow key goes to the group's navigation; the rebuild
    // it triggers shows in the header cell.
    QTest::mouseClick(group->item(from), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), group->item(from));
    QTest::keyClick(group->item(from), key);
    QCOMPARE(group->itemIndex(), to);
    QCOMPARE(QApplication::focusWidget(), group->item(to));
    QCOMPARE(f.cell(cell.x(), cell.y()), text);
}

void MainWindowTest::stepCaptionsStayClearOfTheNextColumn_data() {
    QTest::addColumn<bool>("loanGroup");
    QTest::newRow("loan step") << true;
    QTest::newRow("fee step") << false;
}

void MainWindowTest::stepCaptionsStayClearOfTheNextColumn() {
    QFETCH(bool, loanGroup);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    TRadioGroup* group = loanGroup ? w.rgLoan : w.rgFixed;
    for (int i = 0; i < AprTable::StepCount; ++i) {
        QAbstractButton* item = group->item(i);
        const QString name = item->text();
        // Each caption must end inside its own button and inside the group's contents.
        QVERIFY2(captionRight(item) <= item->geometry().right(), qPrintable(name));
        QVERIFY2(captionRight(item) <= group->contentsRect().right(), qPrintable(name));
        // Items i and i+3 sit side by side in adjacent columns, so each caption must end at least
        // 4 pixels left of the next column's circle.
        if (i + 3 < AprTable::StepCount)
            QVERIFY2(captionRight(item) + 4 <= circleLeft(group->item(i + 3)), qPrintable(name));
    }
    // Screenshots go to the directory named by the artifacts environment variable, or to the temp
    // directory when it is unset.
    const QString path = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
    QVERIFY(group->grab().save(path + QStringLiteral("/%1.png").arg(group->objectName())));
}

void MainWindowTest::tabbingIntoFixedFeesOpensTheFeePanelAndClosingItReturnsToYears() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTest::mouseClick(w.edtInterest, Qt::LeftButton);
    // Tab from the rate field reaches the fixed-fee field, which opens the fee panel and moves the
    // focus to its first field.
    f.tab();
    QVERIFY(w.pnlFixedFees->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.edtOriginationFees);
    QCOMPARE(w.lblTitle->text(), QStringLiteral("Enter Fixed Fees"));
    QVERIFY(f.saveShot(QStringLiteral("main-window-fees.png")));
    // Closing the panel sends the focus to the years field and restores the usual title.
    QTest::mouseClick(w.btnCloseFixedFees, Qt::LeftButton);
    QVERIFY(!w.pnlFixedFees->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.edtTerm);
    QCOMPARE(w.lblTitle->text(), QStringLiteral("Brindlemoor Software"));
}

void MainWindowTest::leavingOtherFeesKeepsTheFocusInsideTheFeePanel() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTest::mouseClick(w.edtFixedFees, Qt::LeftButton);
    QStringList walked;
    // Eight tabs from the first fee field visit each fee field once, and the eighth returns to the
    // first, so the focus never leaves the panel and never reaches the total.
    for (int i = 0; i < 8; ++i) {
        walked << QApplication::focusWidget()->objectName();
        f.tab();
    }
    QCOMPARE(walked,
             QStringList({u"edtOriginationFees"_s, u"edtPoints"_s, u"edtPrepaidMortgageInterest"_s,
                          u"edtMortgageInsurancePremiums"_s, u"edtBuydownFunds"_s,
                          u"edtFloodCheckFee"_s, u"edtTaxServicingFee"_s, u"edtOtherFees"_s}));
    QCOMPARE(QApplication::focusWidget(), w.edtOriginationFees);
    // Closing the panel from the last fee field leaves that field with the panel hidden.
    QTest::mouseClick(w.edtOtherFees, Qt::LeftButton);
    QTest::mouseClick(w.btnCloseFixedFees, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.edtTerm);
}

void MainWindowTest::f6FromEveryFieldReachesTheGridAndComesBack_data() {
    QTest::addColumn<QString>("field");
    for (const char* name :
         {"edtLoan", "edtInterest", "edtTerm", "edtOriginationFees", "edtPoints",
          "edtPrepaidMortgageInterest", "edtMortgageInsurancePremiums", "edtBuydownFunds",
          "edtFloodCheckFee", "edtTaxServicingFee", "edtOtherFees", "edtTotal"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowTest::f6FromEveryFieldReachesTheGridAndComesBack() {
    QFETCH(QString, field);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // A calculation first, so the grid has cells whose rebuild can be seen.
    f.calculate();
    auto* edit = w.findChild<TFnpNumericEdit*>(field);
    QVERIFY(edit);
    // Fee fields sit inside the hidden panel; clicking the fixed-fee field opens it first.
    if (w.pnlFixedFees->isAncestorOf(edit))
        QTest::mouseClick(w.edtFixedFees, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    // Emptied here, the cell is written again only if leaving the field rebuilds the table.
    w.aprTable->setCell(2, AprTable::BaseRow, QString());
    QStringList path;
    QObject watch; // ends the recording before `path` goes, whatever way the test leaves
    connect(qApp, &QApplication::focusChanged, &watch,
            [&path](QWidget*, QWidget* now) { path << (now ? now->objectName() : u"none"_s); });
    // F6 must move the focus straight to the grid, with no stop on the way. Leaving the field
    // rebuilds the table, which refills the emptied cell.
    QTest::keyClick(edit, Qt::Key_F6);
    QCoreApplication::processEvents();
    QVERIFY(w.grdAPR->hasFocus());
    QCOMPARE(w.grdAPR->readingCell(), QPoint(2, AprTable::BaseRow));
    QVERIFY(!f.cell(2, AprTable::BaseRow).isEmpty());
    // F6 from the grid returns the focus to the field it came from, so the recorded path holds
    // exactly those two moves.
    QTest::keyClick(w.grdAPR, Qt::Key_F6);
    QCoreApplication::processEvents();
    QCOMPARE(path, QStringList({w.grdAPR->objectName(), field}));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::theFeeTotalComesFromTheEightFeeFields() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    const char* const fees[] = {"1500", "1000", "250.50", "0", "0", "15", "75", "100"};
    QTest::mouseClick(w.edtFixedFees, Qt::LeftButton);
    // One value per fee field in panel order; the tab after each moves to the next field.
    for (const char* fee : fees) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1StringView(fee));
        f.tab();
    }
    // Whatever is typed into the total is replaced on leaving it by the sum of the eight fields:
    // 1500 + 1000 + 250.50 + 0 + 0 + 15 + 75 + 100 = 2940.50.
    f.enter(w.edtTotal, QStringLiteral("7"));
    f.tab();
    QCOMPARE(w.edtTotal->text(), QStringLiteral("2940.50"));
    QCOMPARE(w.edtFixedFees->text(), QStringLiteral("2940.50"));
    // The sum also becomes the fixed fee and the first fee header of the rebuilt table.
    QCOMPARE(f.cell(2, 0), QStringLiteral("$2,940.50"));
}

void MainWindowTest::agreeingReenablesPrintingOnlyAfterACalculation_data() {
    QTest::addColumn<bool>("calculated");
    QTest::newRow("before any calculation") << false;
    QTest::newRow("after a calculation") << true;
}

void MainWindowTest::agreeingReenablesPrintingOnlyAfterACalculation() {
    QFETCH(bool, calculated);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    if (calculated)
        f.calculate();
    QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
    QVERIFY(w.pnlDisclaim->isVisible());
    QVERIFY(f.saveShot(QStringLiteral("main-window-disclaimer.png")));
    // While the disclaimer shows, the grid and toolbar controls are disabled. The menu's About and
    // Exit stay enabled, and Print follows whether a table exists.
    for (QWidget* off : std::initializer_list<QWidget*>{w.grdAPR, w.btnExit, w.btnHelp, w.btnPrint,
                                                        w.btnDisclaim, w.lblTitle, w.UrlLabel1})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(w.mnuPopAbout->isEnabled());
    QVERIFY(w.mnuPopExit->isEnabled());
    QCOMPARE(w.mnuPopPrint->isEnabled(), calculated);
    // Agreeing enables them again, with Print enabled only if a table has been calculated.
    QTest::mouseClick(w.btnAgree, Qt::LeftButton);
    QVERIFY(!w.pnlDisclaim->isVisible());
    QCOMPARE(w.btnPrint->isEnabled(), calculated);
    for (QWidget* on : std::initializer_list<QWidget*>{w.grdAPR, w.btnExit, w.btnHelp,
                                                       w.btnDisclaim, w.lblTitle, w.UrlLabel1})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
}

void MainWindowTest::theDisclaimerGreysTheTitleAndTheLink() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // Background of the strip holding the title and link, used to check that greyed text still
    // contrasts with it.
    const QColor face = w.Panel2->palette().color(QPalette::Window);
    QCOMPARE(darkestInk(w.lblTitle), QColor(Qt::black));
    QVERIFY(drawsColour(w.UrlLabel1, QColor(Qt::blue)));
    QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
    for (QWidget* label : std::initializer_list<QWidget*>{w.lblTitle, w.UrlLabel1}) {
        const QColor grey = darkestInk(label);
        // The darkest pixel must be the palette's disabled text colour, and a pure grey.
        QCOMPARE(grey, label->palette().color(QPalette::Disabled, QPalette::WindowText));
        QVERIFY2(grey.red() == grey.green() && grey.green() == grey.blue(),
                 qPrintable(label->objectName()));
        // Greyed, not gone: the text still stands out from the silver strip.
        QVERIFY2(grey != QColor(Qt::black) && qGray(grey.rgb()) + 48 <= qGray(face.rgb()),
                 qPrintable(label->objectName()));
    }
    // The link loses its blue while greyed and gets it back after agreeing.
    QVERIFY(!drawsColour(w.UrlLabel1, QColor(Qt::blue)));
    const QString path = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
    QVERIFY(w.Panel2->grab().save(path + QStringLiteral("/toolbar-disabled.png")));
    QTest::mouseClick(w.btnAgree, Qt::LeftButton);
    QCOMPARE(darkestInk(w.lblTitle), QColor(Qt::black));
    QVERIFY(drawsColour(w.UrlLabel1, QColor(Qt::blue)));
}

void MainWindowTest::aMathErrorShowsTheTooLargeMessageAndEmptiesWhatTheRunDidNotWrite() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    // A loan of 3000 with the default fees turns the first loan header negative, ($2,000.00), and
    // the run fails partway through the grid.
    f.enter(w.edtLoan, QStringLiteral("3000"));
    f.tab();
    QCOMPARE(f.messages(), QStringList{TfrmMain::TooLargeMessage});
    QCOMPARE(f.cell(0, 0), QStringLiteral(" Loan/Fees"));
    // The rate header in the failed run's own format, without the start-up padding.
    QCOMPARE(f.cell(1, 0), QStringLiteral("IR"));
    QCOMPARE(f.cell(0, 1), QStringLiteral("($2,000.00)"));
    QCOMPARE(f.cell(1, 11), QStringLiteral(" 8.750%"));
    // The run wrote rows 1 and 2 of column 2 before failing; the cells it never reached are
    // emptied rather than keeping the previous table.
    QVERIFY(!f.cell(2, 1).isEmpty());
    QVERIFY(!f.cell(2, 2).isEmpty());
    QVERIFY(f.cell(2, 3).isEmpty());
    QVERIFY(f.cell(7, 11).isEmpty());
    // The count and the enabled Print remain from the earlier calculation.
    QCOMPARE(f.context().TableCalculated, 1);
    QVERIFY(w.btnPrint->isEnabled());
    QVERIFY(w.edtInterest->isEnabled());
}

void MainWindowTest::anyOtherErrorShowsTheUnidentifiedMessage() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // Text no keystroke can produce: what a field holds when set from outside the filter.
    w.edtInterest->QLineEdit::setText(QStringLiteral("abc"));
    QTest::mouseClick(w.edtLoan, Qt::LeftButton);
    f.tab();
    QCOMPARE(f.messages(), QStringList{TfrmMain::UnidentifiedMessage});
    // A failure with no earlier table leaves the total at 0.00, nothing counted, Print disabled
    // and the APR cells empty.
    QCOMPARE(w.edtTotal->text(), QStringLiteral("0.00"));
    QCOMPARE(f.context().TableCalculated, 0);
    QVERIFY(!w.btnPrint->isEnabled());
    QVERIFY(f.cell(0, 1).isEmpty());
    QCOMPARE(f.cell(0, 0), QStringLiteral(" Loan/Fees"));
}

void MainWindowTest::leavingTheYearsFieldChecksItsRange_data() {
    QTest::addColumn<QString>("years");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("tableTerm");
    // 1000 shows the range message but is kept and used. 0 also fails the positive check, so the
    // field falls back to 30 and the table uses 30.
    QTest::newRow("1000") << "1000" << QStringList{TfrmMain::YearsRangeMessage} << "1000" << 1000.0;
    QTest::newRow("0") << "0"
                       << QStringList{TfrmMain::YearsRangeMessage, TfrmMain::YearsPositiveMessage}
                       << "30" << 30.0;
    // 1 and 999 are accepted with no message.
    QTest::newRow("1") << "1" << QStringList{} << "1" << 1.0;
    QTest::newRow("999") << "999" << QStringList{} << "999" << 999.0;
}

void MainWindowTest::leavingTheYearsFieldChecksItsRange() {
    QFETCH(QString, years);
    QFETCH(QStringList, messages);
    QFETCH(QString, shown);
    QFETCH(double, tableTerm);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTest::mouseClick(w.edtTerm, Qt::LeftButton);
    // Select-all then Backspace, so the typed digits replace the field's text instead of adding to
    // it.
    QTest::keyClick(w.edtTerm, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.edtTerm, Qt::Key_Backspace);
    QTest::keyClicks(w.edtTerm, years);
    f.tab();
    QCOMPARE(f.messages(), messages);
    QCOMPARE(w.edtTerm->text(), shown);
    compareGrid(f, expectedTable(100000, 8.75, tableTerm));
}

void MainWindowTest::theAboutBoxIsCentredOverTheMainWindow_data() {
    QTest::addColumn<QRect>("mainWindow");
    QTest::newRow("moved") << QRect(300, 200, 564, 386);
    // With the window smaller than the box the offset is negative, and / truncates toward zero: a
    // difference of -51 gives -25.
    QTest::newRow("smaller than the box, odd difference") << QRect(401, 301, 201, 101);
}

void MainWindowTest::theAboutBoxIsCentredOverTheMainWindow() {
    QFETCH(QRect, mainWindow);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // Lowered so the window can be made smaller than the box.
    w.setMinimumSize(1, 1);
    w.setGeometry(mainWindow);
    QCoreApplication::processEvents();
    const QRect outer = w.frameGeometry();
    f.whileModal([&] { QTest::mouseClick(w.btnHelp, Qt::LeftButton); },
                 [&](QWidget* box) {
                     QCOMPARE(box->objectName(), QStringLiteral("AboutBox"));
                     const QRect about = box->frameGeometry();
                     // Centring is on frame geometry, so title bar and borders are included on
                     // both sides.
                     QCOMPARE(about.left(), outer.left() + (outer.width() - about.width()) / 2);
                     QCOMPARE(about.top(), outer.top() + (outer.height() - about.height()) / 2);
                 });
    // Made for one use and destroyed after it.
    QVERIFY(w.findChildren<TAboutBox*>().isEmpty());
}

void MainWindowTest::theFocusReturnsToTheLoanFieldAfterAModalWindowCloses_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no panel") << ""
                              << "edtLoan";
    QTest::newRow("fee panel over the loan field") << "pnlFixedFees"
                                                   << "edtOriginationFees";
    // Nothing the disclaimer leaves visible takes the focus, so no control has it.
    QTest::newRow("disclaimer over the inputs") << "pnlDisclaim"
                                                << "";
}

void MainWindowTest::theFocusReturnsToTheLoanFieldAfterAModalWindowCloses() {
    QFETCH(QString, panel);
    QFETCH(QString, focus);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QTest::mouseClick(w.edtTerm, Qt::LeftButton);
    if (panel == u"pnlFixedFees"_s)
        QTest::mouseClick(w.edtFixedFees, Qt::LeftButton);
    else if (panel == u"pnlDisclaim"_s)
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
    // About from the strip's context menu. Afterwards the main window is made active again and the
    // focus must land as the row says.
    f.whileModal([&] { QVERIFY(f.chooseFromContextMenu(w.Panel2, w.mnuPopAbout)); },
                 [](QWidget*) {});
    makeActiveWindow(&w);
    QTRY_COMPARE(
        QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

void MainWindowTest::errorsAreShownInARealInformationBox() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // An empty presenter means the program shows real message boxes, which whileModal then hands
    // to the check below.
    f.context().messages.setPresenter({});
    f.whileModal(
        [&] {
            f.enter(w.edtLoan, QStringLiteral("3000"));
            f.tab();
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(
                box->text(),
                QStringLiteral("The results of this calculation will be\ntoo large for your "
                               "system to calculate.\n\nPlease try again with smaller numbers."));
            // A single OK button, which is both the default and the escape button.
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
            const QString path = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
            // Screenshot only; whether it saved is not checked.
            box->grab().save(path + QStringLiteral("/message-box.png"));
        });
}

void MainWindowTest::withoutAWindowTheApplicationStillShowsTheMessage_data() {
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("message");
    QTest::newRow("math error") << Thrown::MathError << TApplication::TooLargeMessage;
    QTest::newRow("conversion error")
        << Thrown::ConversionError << TApplication::UnidentifiedMessage;
    QTest::newRow("out of memory") << Thrown::OutOfMemory << TApplication::UnidentifiedMessage;
    QTest::newRow("not a std::exception")
        << Thrown::NotAStdException << TApplication::UnidentifiedMessage;
}

void MainWindowTest::withoutAWindowTheApplicationStillShowsTheMessage() {
    QFETCH(Thrown, thrown);
    QStringList messages;
    // A fresh context with no window built, so no exception hook is installed and guard must still
    // report through the presenter.
    const FreshContext context;
    recordMessages(*context, messages);
    QVERIFY(!context->exceptionHook);
    QWidget plain;
    // guard catches each throw. Only the math error maps to the too-large message; everything
    // else, a non-std throw included, maps to the unidentified one.
    TApplication::guard(&plain, [thrown] { throwError(thrown); });
    // Joined with '|', so a second message would show up as extra text and fail the row.
    QTEST(messages.join(QLatin1Char('|')), "message");
}

void MainWindowTest::anErrorWhileReportingAnErrorIsContained() {
    MainWindowFixture f;
    // A presenter that itself throws, so reporting the error raises a second one inside guard.
    f.context().messages.setPresenter(
        [](const QString&) { throw std::runtime_error("no message box"); });
    // Declared before the throw, so QTest expects the critical log line instead of failing on it.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("no message box")));
    TApplication::guard(&f.window(), [] { throw EMathError::zeroDivide(); });
    // The window is still shown, so the second error did not escape guard.
    QVERIFY(f.window().isVisible());
}

void MainWindowTest::theWindowRemovesItsHooksWhenItGoes() {
    QStringList messages;
    const FreshContext<ProgramContext> context;
    recordMessages(*context, messages);
    // Two windows on one context; destroying the first must not remove the hooks the second
    // installed.
    auto first = std::make_unique<TfrmMain>(*context);
    auto second = std::make_unique<TfrmMain>(*context);
    first.reset();
    QVERIFY(context->exceptionHook); // the later window's hooks stay
    QVERIFY(context->printer.OnPreview);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    // Only when the last window goes are the exception hook and the preview callback cleared.
    second.reset();
    QVERIFY(!context->exceptionHook);
    QVERIFY(!context->printer.OnPreview);

    // Neither an error nor the application's activation reaches the windows that are gone.
    QWidget other;
    TApplication::guard(&other, [] { throw EMathError::zeroDivide(); });
    // With no hook left, guard reports straight through the presenter.
    QCOMPARE(messages, QStringList{TApplication::TooLargeMessage});
    other.show();
    makeActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Activating the application with no main window left still reaches the active state.
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

void MainWindowTest::everyControlHasAnAccessibleName() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    const QList<QPair<QWidget*, QString>> names = {
        {w.edtLoan, u"Loan Amount"_s},
        {w.edtInterest, u"Rate"_s},
        {w.edtTerm, u"Years"_s},
        {w.edtFixedFees, u"Fixed Fees"_s},
        {w.edtOriginationFees, u"Origination Fees"_s},
        {w.edtTotal, u"TOTAL"_s},
        {w.btnPrint, u"Print Preview"_s},
        {w.btnDisclaim, u"Disclaimer"_s},
        {w.btnHelp, u"About..."_s},
        {w.btnExit, u"Exit"_s},
        {w.btnCloseFixedFees, u"Close"_s},
        {w.btnAgree, u"I Agree"_s},
        {w.UrlLabel1, u"https://www.brindlemoor.example/"_s}};
    for (const auto& [widget, name] : names)
        QCOMPARE(widget->accessibleName(), name);

    // The grid's accessible table has cells only after a calculation.
    f.calculate();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.grdAPR);
    QVERIFY(grid && grid->tableInterface());
    // The table holds the APR cells; the grid's fixed row and column are its headers.
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(5, 2);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral(" 8.860%"));
}

void MainWindowTest::everyFlatButtonDrawsItsGlyph() {
    MainWindowFixture f;
    QList<TExplorerButton*> buttons = f.window().findChildren<TExplorerButton*>();
    buttons += f.context().FmPreview->findChildren<TExplorerButton*>();
    // Eleven flat buttons in all, counting those of the preview window as well as the main window.
    QCOMPARE(buttons.size(), 11);
    for (TExplorerButton* button : buttons) {
        // The smallest glyph, 15 × 15, covers far more; one that did not load covers nothing.
        QVERIFY2(glyphPixels(*button) > 30, qPrintable(button->objectName()));
    }
}

void MainWindowTest::printingRebuildsTheTableFromTheFieldsAsTheyStand() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    // Changed without leaving the field, so no rebuild has run yet; only the print can make the
    // grid match 7.5.
    f.enter(w.edtInterest, QStringLiteral("7.5"));
    f.whileModal([&] { QTest::mouseClick(w.btnPrint, Qt::LeftButton); },
                 [&](QWidget* modal) {
                     QCOMPARE(modal->objectName(), QStringLiteral("FmPreview"));
                     QCOMPARE(f.cell(1, 6), QStringLiteral(" 7.500%"));
                     compareGrid(f, expectedTable(100000, 7.5, 30));
                 });
    // After the preview closes, the main window is made active and the focus returns to the loan
    // field.
    makeActiveWindow(&w);
    QTRY_COMPARE(QApplication::focusWidget(), w.edtLoan);
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::aPrintWhoseRebuildFailsShowsTheErrorAndNoPreview() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    // The bad loan is typed but the field is not left, so it is the print that runs the failing
    // rebuild.
    f.enter(w.edtLoan, QStringLiteral("3000"));
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    QCOMPARE(f.messages(), QStringList{TfrmMain::TooLargeMessage});
    // No preview appears and the printer is left idle.
    QVERIFY(!f.context().FmPreview->isVisible());
    QVERIFY(f.context().printer.isIdle());
}

void MainWindowTest::theChartPrintsTheTableTheGridShows() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    f.enter(w.edtInterest, QStringLiteral("7.5"));
    QStringList printed;
    f.whileModal([&] { QTest::mouseClick(w.btnPrint, Qt::LeftButton); },
                 [&](QWidget*) {
                     // Text lines from every page the preview captured, read while it is open.
                     for (const QPicture& page : f.context().printer.pages())
                         printed << capturePage(page).lines(0, 1e6);
                 });
    // Under the fields as they stand, each row of the grid is one line, in the grid's order.
    qsizetype at = printed.indexOf(u"Loan Amount:|$100000|Interest Rate:|7.5%|Term:|30 years"_s);
    QVERIFY2(at >= 0, qPrintable(printed.join(QLatin1Char('\n'))));
    for (int r = 0; r < AprTable::Rows; ++r) {
        QStringList cells;
        for (int c = 0; c < AprTable::Columns; ++c)
            cells << f.cell(c, r).trimmed();
        const qsizetype line = printed.indexOf(cells.join(QLatin1Char('|')));
        // Each grid row, its trimmed cells joined by '|', must appear after the line before it.
        QVERIFY2(line > at, qPrintable(cells.join(QLatin1Char('|'))));
        at = line;
    }
}

void MainWindowTest::theContextMenuRunsItsCommands_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("disclaimer");
    QTest::addColumn<QString>("opens");
    // About must be reachable from every area that offers the menu.
    for (const char* area : {"Panel2", "Panel1", "grdAPR", "rgLoan", "rgFixed"})
        QTest::addRow("About from %s", area) << area << "mnuPopAbout" << false << "AboutBox";
    QTest::newRow("Print Preview from the grid") << "grdAPR"
                                                 << "mnuPopPrint" << false << "FmPreview";
    // Under the disclaimer the menu still opens About and, after a calculation, the preview.
    QTest::newRow("About under the disclaimer") << "Panel1"
                                                << "mnuPopAbout" << true << "AboutBox";
    QTest::newRow("Print Preview under the disclaimer") << "Panel2"
                                                        << "mnuPopPrint" << true << "FmPreview";
}

void MainWindowTest::theContextMenuRunsItsCommands() {
    QFETCH(QString, area);
    QFETCH(QString, entry);
    QFETCH(bool, disclaimer);
    QFETCH(QString, opens);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // Calculated first so the Print entry is enabled.
    f.calculate();
    if (disclaimer)
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
    auto* on = w.findChild<QWidget*>(area);
    auto* action = w.findChild<QAction*>(entry);
    QVERIFY(on && action);
    QString shown;
    f.whileModal([&] { QVERIFY(f.chooseFromContextMenu(on, action)); },
                 [&](QWidget* modal) { shown = modal->objectName(); });
    QCOMPARE(shown, opens);
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::closingTheMenuTellsNoActivationOfTheWindowUnderIt() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // The program's filter, as the toolkit calls it while an assistive tool listens.
    const QAccessible::UpdateHandler filter = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(filter);
    QVERIFY(filter);
    QAccessible::State changed;
    changed.active = true;
    // A change to the window's active state, which counts as true before any menu opens.
    QAccessibleStateChangeEvent activation(&w, changed);
    QVERIFY(ControlAccessible::isTrueEvent(activation));
    // Passed through the filter as the toolkit would pass it while a tool listens.
    filter(&activation);
    QAbstractButton* item = w.rgFixed->item(w.rgFixed->itemIndex());
    item->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(item->hasFocus());
    // Shift+F10 opens the context menu from the keyboard.
    QTest::keyClick(item, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(w.mnuPop->isVisible());
    // The window's focus leaves for the menu: the toolkit tells of its active state.
    QVERIFY(!ControlAccessible::isTrueEvent(activation));
    filter(&activation);
    QTest::keyClick(w.mnuPop, Qt::Key_Escape);
    QTRY_VERIFY(!w.mnuPop->isVisible());
    // And again as it comes back: active as before, the window would be announced once more.
    QVERIFY(!ControlAccessible::isTrueEvent(activation));
    filter(&activation);
    // A true change afterwards is told.
    makeActiveWindow(nullptr);
    QVERIFY(ControlAccessible::isTrueEvent(activation));
}

void MainWindowTest::theFocusAClosingMenuHandsBackIsNotToldAsAMove() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QAbstractButton* item = w.rgFixed->item(w.rgFixed->itemIndex());
    item->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(item->hasFocus());
    // Installed once the item already has focus, so only the focus that comes back from the menu
    // is judged.
    FocusBackJudge judge;
    item->installEventFilter(&judge);
    QTest::keyClick(item, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(w.mnuPop->isVisible());
    QTest::keyClick(w.mnuPop, Qt::Key_Escape);
    QTRY_VERIFY(!w.mnuPop->isVisible());
    QVERIFY(judge.judged);
    // The window tells of it once it knows whether an entry was chosen.
    QVERIFY(!judge.told);
    // Once the menu's outcome is settled, the same focus counts as a true event.
    QTRY_VERIFY(item->hasFocus());
    QVERIFY(ControlAccessible::isTrueEvent(QAccessibleEvent(item, QAccessible::Focus)));
}

void MainWindowTest::clickingTheTitleOpensTheAboutBoxUnlessGreyed_data() {
    QTest::addColumn<bool>("disclaimer");
    QTest::newRow("title enabled") << false;
    QTest::newRow("title greyed by the disclaimer") << true;
}

void MainWindowTest::clickingTheTitleOpensTheAboutBoxUnlessGreyed() {
    QFETCH(bool, disclaimer);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    if (disclaimer) {
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
        // A greyed title takes no command: an About box here is an unexpected modal window.
        QTest::mouseClick(w.lblTitle, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(w.findChildren<TAboutBox*>().isEmpty());
        return;
    }
    // Clicking the title opens the About box, the same modal that the About command opens.
    f.whileModal([&] { QTest::mouseClick(w.lblTitle, Qt::LeftButton); },
                 [](QWidget* modal) { QCOMPARE(modal->objectName(), QStringLiteral("AboutBox")); });
}

void MainWindowTest::exitClosesTheWindowWithoutAQuestion_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("toolbar button") << false;
    QTest::newRow("context menu") << true;
}

void MainWindowTest::exitClosesTheWindowWithoutAQuestion() {
    QFETCH(bool, fromMenu);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QVERIFY(w.isVisible());
    // Either path closes the window at once; a question box here would be an unexpected modal and
    // fail cleanup.
    if (fromMenu)
        QVERIFY(f.chooseFromContextMenu(w.grdAPR, w.mnuPopExit));
    else
        QTest::mouseClick(w.btnExit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(f.messages().isEmpty());
}

void MainWindowTest::returningToTheApplicationBringsTheOpenAboutBoxToTheFront() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    bool inFrontOnReturn = false;
    f.whileModal([&] { QTest::mouseClick(w.btnHelp, Qt::LeftButton); },
                 [&](QWidget* box) {
                     // The user switches to another program and comes back by clicking the
                     // main window, which the window system makes the active one.
                     makeActiveWindow(&w);
                     QCOMPARE(QApplication::activeWindow(), &w);
                     // Emitted by hand, as if the application had lost and then regained the
                     // focus.
                     emit qApp->applicationStateChanged(Qt::ApplicationInactive);
                     emit qApp->applicationStateChanged(Qt::ApplicationActive);
                     // The program answers the return by bringing the About box in front of the
                     // main window.
                     QTRY_COMPARE(QApplication::activeWindow(), box);
                     inFrontOnReturn = true;
                 });
    // Fails if the callback inside the modal never ran to its end.
    QVERIFY(inFrontOnReturn);
}

void MainWindowTest::aMinimisedModalWindowComesBackWithTheProgram_data() {
    QTest::addColumn<bool>("preview");
    QTest::newRow("About box") << false;
    QTest::newRow("print preview") << true;
}

void MainWindowTest::aMinimisedModalWindowComesBackWithTheProgram() {
    QFETCH(bool, preview);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    if (preview)
        f.calculate();
    bool back = false;
    f.whileModal([&] { QTest::mouseClick(preview ? w.btnPrint : w.btnHelp, Qt::LeftButton); },
                 [&](QWidget* modal) {
                     // Minimised on its own, as some window managers allow; the user then
                     // restores the program, which activates the main window.
                     modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
                     QTRY_VERIFY(modal->isMinimized());
                     makeActiveWindow(&w);
                     emit qApp->applicationStateChanged(Qt::ApplicationInactive);
                     emit qApp->applicationStateChanged(Qt::ApplicationActive);
                     // Returning to the program restores the minimised modal and makes it both the
                     // active and the modal widget again.
                     QTRY_VERIFY(!modal->isMinimized());
                     QTRY_COMPARE(QApplication::activeWindow(), modal);
                     QCOMPARE(QApplication::activeModalWidget(), modal);
                     back = true;
                 });
    QVERIFY(back);
}

// Builds the program's own TApplication rather than using QTEST_MAIN, so guard and the
// application's activation handling run as in the program.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_main_window.moc"
