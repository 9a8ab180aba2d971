// The recording bridge below is a plugin linked into the test.
#define QT_STATICPLUGIN

#include "About.h"
#include "Announcer.h"
#include "AprTable.h"
#include "ControlAccessible.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "RadioGroup.h"
#include "StringAlignGrid.h"
#include "TestApplication.h"
#include "UrlLabel.h"
#include "UrlRecorder.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Callers use the returned interface directly, so every object passed here must have an
// accessibility interface.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// `findChild` searches only descendants, so the root is checked first. A row naming the window
// itself, such as "frmMain", then resolves to the window. Any other name is searched recursively.
// Returns nullptr when nothing matches, which callers catch with `QVERIFY`.
QWidget* child(QWidget* root, const QString& name) {
    return root->objectName() == name ? root : root->findChild<QWidget*>(name);
}

// A control counts as showing only when its state has neither the invisible nor the offscreen
// flag. The covered-control tests expect a control hidden behind a panel to report one of the two.
bool showing(QObject* object) {
    const QAccessible::State state = accessible(object)->state();
    return !state.invisible && !state.offscreen;
}

// The grid's interface; tests reach the table view of it through `tableInterface()`.
QAccessibleInterface* tableOf(TfrmMain& w) {
    return accessible(w.grdAPR);
}

// Scans every cell in row-major order and returns the one whose state says focused. Returns
// nullptr when no cell is focused. A test that expects exactly one reading mark therefore fails
// both when the mark is missing and when two cells claim it.
QAccessibleInterface* focusedCell(TfrmMain& w) {
    QAccessibleTableInterface* table = tableOf(w)->tableInterface();
    QAccessibleInterface* found = nullptr;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->cellAt(r, c)->state().focused) {
                // A second focused cell makes the answer nullptr instead of whichever cell came
                // first.
                if (found)
                    return nullptr;
                found = table->cellAt(r, c);
            }
    return found;
}

// What the controls' filter passes to the bridge: focus, cells' focused states, announcements.
class BridgeEvents {
public:
    // Registers itself as the recorder that `record` writes into. The destructor clears the
    // pointer, so events arriving after the test's scope are dropped instead of written to a dead
    // object.
    BridgeEvents() { s_current = this; }
    ~BridgeEvents() { s_current = nullptr; }
    // Copying is ruled out because `s_current` points at one specific instance.
    BridgeEvents(const BridgeEvents&) = delete;
    BridgeEvents& operator=(const BridgeEvents&) = delete;

    // Hands back everything recorded so far and leaves the list empty, so a later `take` sees only
    // newer events.
    QStringList take() { return std::exchange(m_lines, {}); }

    // The bridge calls this for every accessibility event. Lines are formatted only while a
    // recorder exists. Events that format to an empty line, or that
    // `ControlAccessible::isTrueEvent` rejects, are never stored. This mirrors what the controls'
    // filter would let through.
    static void record(QAccessibleEvent* event) {
        const QString told = s_current ? line(event) : QString();
        if (!told.isEmpty() && ControlAccessible::isTrueEvent(*event))
            s_current->m_lines += told;
    }

private:
    // Turns an event into one short line. Cells are named by 1-based column and row, so table cell
    // (row 5, column 1) reads "cell 2,6", the same numbers as the grid's `readingCell`. Other
    // objects use their object name. An event with no interface gives an empty line, which
    // `record` drops.
    static QString line(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface)
            return QString();
        QAccessibleTableCellInterface* cell = iface->tableCellInterface();
        const QString name =
            cell ? u"cell %1,%2"_s.arg(cell->columnIndex() + 1).arg(cell->rowIndex() + 1)
            : iface->object() ? iface->object()->objectName()
                              : QString();
        // Only focus, focused-state changes, shows, cell name and description changes, and
        // announcements produce a line. Every other event type yields an empty string and is
        // dropped.
        switch (event->type()) {
        case QAccessible::Focus:
            return u"focus "_s + name;
        case QAccessible::StateChanged:
            // State changes that do not involve the focused flag are ignored. The word appended is
            // read from the cell's current state, giving pairs such as "cell 2,6 focused" then
            // "cell 2,6 unfocused".
            if (!static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().focused)
                return QString();
            return name + (iface->state().focused ? u" focused"_s : u" unfocused"_s);
        // Before announcement events existed, the announcer's appearance is what the bridge sees,
        // hence the expected "show announcer".
        case QAccessible::ObjectShow:
            return u"show "_s + name;
        case QAccessible::NameChanged:
            // Name and description changes are recorded only for cells. That is all
            // `everyChangedCellTellsItsNewTexts` checks, and it keeps focus-order expectations
            // free of unrelated lines.
            return cell ? name + u" name "_s + iface->text(QAccessible::Name) : QString();
        case QAccessible::DescriptionChanged:
            // The description line carries the cell's full reading text as the interface reports
            // it when the event arrives.
            return cell ? name + u" description "_s + iface->text(QAccessible::Description)
                        : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The announcement message is recorded verbatim, so a test compares it with the exact text
        // passed to `announce`.
        case QAccessible::Announcement:
            return u"announce "_s + static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        default:
            return QString();
        }
    }

    // Null whenever no `BridgeEvents` is alive; `record` checks it before touching `m_lines`.
    static inline BridgeEvents* s_current = nullptr;
    // Recorded lines in arrival order.
    QStringList m_lines;
};

// Qt 6.8's bridge passes on focused state changes and announcements; Qt 6.4's passes neither.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr bool BridgePassesStatesAndAnnouncements = true;
#else
// The data functions use this constant to pick between the two expected event sequences, so the
// same test rows run on either Qt line.
constexpr bool BridgePassesStatesAndAnnouncements = false;
#endif

// `DisclaimerOverFeePanel` means both overlays are open, with the disclaimer opened last and so on
// top.
enum class View { Inputs, FeePanel, Disclaimer, DisclaimerOverFeePanel };

// Calls the window's click handlers directly instead of simulating clicks. The fee panel is opened
// before the disclaimer, so in the combined view the disclaimer covers the panel. `processEvents`
// lets the show and hide work settle before any accessibility state is read.
void showView(MainWindowFixture& f, View view) {
    TfrmMain& w = f.window();
    if (view == View::FeePanel || view == View::DisclaimerOverFeePanel)
        w.edtFixedFeesClick(w.edtFixedFees);
    if (view == View::Disclaimer || view == View::DisclaimerOverFeePanel)
        w.btnDisclaimClick(w.btnDisclaim);
    QCoreApplication::processEvents();
}

} // namespace

// Offscreen no bridge is active; a static plugin still gets each event, before the filter.
class RecordingBridge : public QAccessibleBridge {
public:
    // The root object is of no use here; only the events are.
    void setRootObject(QAccessibleInterface*) override {}
    // Every event reaches this bridge before the controls' filter decides. `record` applies that
    // filter itself, so only what a real bridge would pass is kept.
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        BridgeEvents::record(event);
    }
};

// Together with `QT_STATICPLUGIN` and `Q_IMPORT_PLUGIN`, this plugin is found without any plugin
// directory. `create` ignores the key and returns a fresh recording bridge.
class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "RecordingBridge.json")
public:
    QAccessibleBridge* create(const QString&) override { return new RecordingBridge; }
};

// Registers the static plugin, so QAccessible loads the recording bridge when accessibility
// starts.
Q_IMPORT_PLUGIN(RecordingBridgePlugin)

// What a screen reader finds in the windows: roles, names, states, the grid as a table with its
// headings, the reading mark that F6 and the arrow keys move, and true focus events.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after every test function and every data row. A modal dialog the fixture saw
    // but no test expected fails the row, with the fixture's text as the failure message.
    void cleanup() {
        const QString unexpected = MainWindowFixture::takeUnexpectedModals();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // Each `_data` function fills rows for the test of the same name, and QTest runs that test
    // once per row with a fresh fixture.
    void aNumericFieldIsOneAttributeRunFromStartToEnd_data();
    void aNumericFieldIsOneAttributeRunFromStartToEnd();
    void mainWindowPartsHaveTheirRolesAndNames_data();
    void mainWindowPartsHaveTheirRolesAndNames();
    void radioItemsTellTheirGroupPlaceAndCheck_data();
    void radioItemsTellTheirGroupPlaceAndCheck();
    void coveredControlsAreNotShowing_data();
    void coveredControlsAreNotShowing();
    void theGridIsATableHeadedByLoansAndFees();
    void noCellIsFocusedWhileAFieldHasTheFocus();
    void f6ReadsTheGridAndReturnsToTheField_data();
    void f6ReadsTheGridAndReturnsToTheField();
    void theReadingMarkLeavesTheHighlightAlone();
    void theTableKeepsTheFocusWhileTheMarkMoves_data();
    void theTableKeepsTheFocusWhileTheMarkMoves();
    void anAnnouncementIsReadOutAsItIs();
    void theMarkOutlivesTheContextMenu();
    void aFocusEventIsTrueOnlyForTheFocusedWidget();
    void theFeePanelFocusRulesLeaveOnlyTrueFocus();
    void theKeyboardOpensTheWindowMenuAtItsFirstEntry_data();
    void theKeyboardOpensTheWindowMenuAtItsFirstEntry();
    void theWindowMenuEntriesReadAsTheirCaptions_data();
    void theWindowMenuEntriesReadAsTheirCaptions();
    void aboutBoxPartsAreNamed_data();
    void aboutBoxPartsAreNamed();
    void theLinkOpensThroughItsAction();
    void everyChangedCellTellsItsNewTexts_data();
    void everyChangedCellTellsItsNewTexts();
};

// The text column is what the field must show for the given decimals and value: 8.75 with 3
// decimals is "8.750", and 30 with 0 decimals is "30". It has no grouping separators, and the
// minus sign stays part of the text.
void AccessibilityTest::aNumericFieldIsOneAttributeRunFromStartToEnd_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("loan") << 2 << 100000.0 << u"100000.00"_s;
    QTest::newRow("rate") << 3 << 8.75 << u"8.750"_s;
    QTest::newRow("years") << 0 << 30.0 << u"30"_s;
    QTest::newRow("one digit") << 0 << 7.0 << u"7"_s;
    QTest::newRow("negative") << 2 << -5.0 << u"-5.00"_s;
}

// The field is built alone, without the main window. It must expose its whole text as one
// attribute run, so a reader never splits a number into pieces.
void AccessibilityTest::aNumericFieldIsOneAttributeRunFromStartToEnd() {
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, text);
    TFnpNumericEdit field;
    field.setAccessibleName(u"Loan Amount"_s);
    field.setDecimals(decimals);
    field.setValue(value);
    QAccessibleInterface* iface = accessible(&field);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), u"Loan Amount"_s);
    QAccessibleTextInterface* t = iface->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), text.size());
    QCOMPARE(t->text(0, t->characterCount()), text);
    // Every offset, the one after the last character too, lies in the one run of the whole text.
    for (int offset = 0; offset <= text.size(); ++offset) {
        // Both bounds start at -2, so an `attributes` call that leaves them untouched fails the
        // comparison instead of passing by accident.
        int start = -2;
        int end = -2;
        t->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, static_cast<int>(text.size()));
    }
    QVERIFY(iface->state().editable);
}

// An empty name marks containers that are meant to stay unnamed. The title label is expected as a
// Notification, not as static text.
void AccessibilityTest::mainWindowPartsHaveTheirRolesAndNames_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << u"frmMain"_s << QAccessible::Window << u"Corvalen, 1.0"_s;
    QTest::newRow("toolbar") << u"Panel2"_s << QAccessible::ToolBar << u""_s;
    QTest::newRow("input panel") << u"Panel1"_s << QAccessible::Pane << u""_s;
    QTest::newRow("fee panel") << u"pnlFixedFees"_s << QAccessible::Pane << u"Enter Fixed Fees"_s;
    QTest::newRow("disclaimer") << u"pnlDisclaim"_s << QAccessible::Pane << u"Disclaimer"_s;
    QTest::newRow("title") << u"lblTitle"_s << QAccessible::Notification
                           << u"Brindlemoor Software"_s;
    QTest::newRow("loan label") << u"Label1"_s << QAccessible::StaticText << u"Loan Amount"_s;
    QTest::newRow("loan") << u"edtLoan"_s << QAccessible::EditableText << u"Loan Amount"_s;
    QTest::newRow("rate") << u"edtInterest"_s << QAccessible::EditableText << u"Rate"_s;
    QTest::newRow("years") << u"edtTerm"_s << QAccessible::EditableText << u"Years"_s;
    QTest::newRow("fee") << u"edtOtherFees"_s << QAccessible::EditableText << u"Other Fees"_s;
    QTest::newRow("loan steps") << u"rgLoan"_s << QAccessible::Grouping
                                << u"Increment Loan Amounts By"_s;
    QTest::newRow("fee steps") << u"rgFixed"_s << QAccessible::Grouping
                               << u"Increment Fixed Fees By"_s;
    QTest::newRow("link") << u"UrlLabel1"_s << QAccessible::Link
                          << u"https://www.brindlemoor.example/"_s;
    QTest::newRow("grid") << u"grdAPR"_s << QAccessible::Table << u"APR table"_s;
    QTest::newRow("print") << u"btnPrint"_s << QAccessible::Button << u"Print Preview"_s;
    QTest::newRow("exit") << u"btnExit"_s << QAccessible::Button << u"Exit"_s;
    QTest::newRow("fee panel close") << u"btnCloseFixedFees"_s << QAccessible::Button << u"Close"_s;
}

// Every row builds a whole window. `child` lets the "window" row name the window itself.
void AccessibilityTest::mainWindowPartsHaveTheirRolesAndNames() {
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    MainWindowFixture f;
    QWidget* widget = child(&f.window(), object);
    QVERIFY(widget);
    QAccessibleInterface* iface = accessible(widget);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // A name said again as the description is heard twice.
    if (!name.isEmpty())
        QVERIFY(iface->text(QAccessible::Description) != name);
}

// The place is the item's 1-based position among nine items: index 3 reads "4 of 9". The "fees
// chosen" row expects that item to be checked in a freshly built window.
void AccessibilityTest::radioItemsTellTheirGroupPlaceAndCheck_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("checked");
    QTest::newRow("fees first") << u"rgFixed"_s << 0 << u"100"_s << u"1 of 9"_s << false;
    QTest::newRow("fees chosen") << u"rgFixed"_s << 3 << u"1000"_s << u"4 of 9"_s << true;
    QTest::newRow("fees fifth") << u"rgFixed"_s << 4 << u"2000"_s << u"5 of 9"_s << false;
    QTest::newRow("loans last") << u"rgLoan"_s << 8 << u"5000"_s << u"9 of 9"_s << false;
}

// Each row fetches one radio item by index from the named group.
void AccessibilityTest::radioItemsTellTheirGroupPlaceAndCheck() {
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, place);
    QFETCH(bool, checked);
    MainWindowFixture f;
    auto* radio = f.window().findChild<TRadioGroup*>(group);
    QAccessibleInterface* item = accessible(radio->item(index));
    QCOMPARE(item->role(), QAccessible::RadioButton);
    QCOMPARE(item->text(QAccessible::Name), name);
    QCOMPARE(item->text(QAccessible::Description), place);
    QCOMPARE(item->state().checked, checked);
    // Only the names are compared, so the item's parent may be a separate interface as long as it
    // is read with the group's name.
    QCOMPARE(item->parent()->text(QAccessible::Name), accessible(radio)->text(QAccessible::Name));
}

// Each input control gets three rows: showing with no overlay, and not showing under the fee panel
// or the disclaimer. Each fee control shows with its panel but not once the disclaimer covers it.
// `addRow` builds names such as "fee panel: edtLoan". The closing rows fix what the disclaimer
// leaves showing: its own parts, the input panel, the grid and the title.
void AccessibilityTest::coveredControlsAreNotShowing_data() {
    QTest::addColumn<View>("view");
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("shown");
    const QStringList inputs = {u"edtLoan"_s, u"Label1"_s, u"rgFixed"_s, u"edtTerm"_s};
    const QStringList fees = {u"edtOriginationFees"_s, u"btnCloseFixedFees"_s, u"edtTotal"_s};
    for (const QString& input : inputs) {
        QTest::addRow("inputs: %s", qPrintable(input)) << View::Inputs << input << true;
        QTest::addRow("fee panel: %s", qPrintable(input)) << View::FeePanel << input << false;
        QTest::addRow("disclaimer: %s", qPrintable(input)) << View::Disclaimer << input << false;
    }
    for (const QString& fee : fees) {
        QTest::addRow("fee panel: %s", qPrintable(fee)) << View::FeePanel << fee << true;
        QTest::addRow("both: %s", qPrintable(fee)) << View::DisclaimerOverFeePanel << fee << false;
    }
    QTest::newRow("both: agree") << View::DisclaimerOverFeePanel << u"btnAgree"_s << true;
    QTest::newRow("both: notice") << View::DisclaimerOverFeePanel << u"Label6"_s << true;
    QTest::newRow("fee panel: the panel") << View::FeePanel << u"pnlFixedFees"_s << true;
    QTest::newRow("disclaimer: input panel") << View::Disclaimer << u"Panel1"_s << true;
    QTest::newRow("disclaimer: grid") << View::Disclaimer << u"grdAPR"_s << true;
    QTest::newRow("disclaimer: title") << View::Disclaimer << u"lblTitle"_s << true;
}

// A fresh window per row, put into the row's view before the one control is checked.
void AccessibilityTest::coveredControlsAreNotShowing() {
    QFETCH(View, view);
    QFETCH(QString, object);
    QFETCH(bool, shown);
    MainWindowFixture f;
    showView(f, view);
    QWidget* widget = child(&f.window(), object);
    QVERIFY(widget);
    QCOMPARE(showing(widget), shown);
}

// The accessible table leaves out the fixed heading row and column. Table cell (r, c) is therefore
// grid cell (c+1, r+1), which `f.cell` addresses column first. Each cell must have exactly one row
// heading, from column 0 of its row, and one column heading, from row 0 of its column.
void AccessibilityTest::theGridIsATableHeadedByLoansAndFees() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    QAccessibleInterface* grid = tableOf(w);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    // Heading rows and columns are excluded, hence one fewer than the grid's totals.
    QCOMPARE(table->rowCount(), AprTable::Rows - 1);
    QCOMPARE(table->columnCount(), AprTable::Columns - 1);
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            QVERIFY(cell);
            const QString text = f.cell(c + 1, r + 1);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), text);
            QCOMPARE(cell->textInterface()->text(0, cell->textInterface()->characterCount()), text);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QCOMPARE(place->rowIndex(), r);
            QCOMPARE(place->columnIndex(), c);
            const QList<QAccessibleInterface*> rowHeads = place->rowHeaderCells();
            const QList<QAccessibleInterface*> columnHeads = place->columnHeaderCells();
            QCOMPARE(rowHeads.size(), 1);
            QCOMPARE(columnHeads.size(), 1);
            QCOMPARE(rowHeads[0]->role(), QAccessible::RowHeader);
            QCOMPARE(rowHeads[0]->text(QAccessible::Name), f.cell(0, r + 1));
            QCOMPARE(columnHeads[0]->role(), QAccessible::ColumnHeader);
            QCOMPARE(columnHeads[0]->text(QAccessible::Name), f.cell(c + 1, 0));
            QCOMPARE(cell->parent(), grid);
            // Child index and child lookup must round-trip, or a reader walking the tree would
            // lose its place.
            QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
        }
    }
    // Table row 5 is grid row 6, whose heading is the loan amount shown there.
    QCOMPARE(table->columnDescription(0), u"IR"_s);
    QCOMPARE(table->rowDescription(5), u"$100,000.00"_s);
    // A cell's description joins its row heading, column heading and APR. For table cell (5, 1),
    // that is grid cell (2, 6). The APR part of the expected text is replaced by that cell's
    // trimmed text, so the check does not depend on the computed rate.
    QCOMPARE(table->cellAt(5, 1)->text(QAccessible::Description),
             u"$100,000.00, $0.00, 8.860%"_s.replace(u"8.860%"_s, f.cell(2, 6).trimmed()));
    // Checks the round trip over every child, headings included, not only the cells walked above.
    for (int i = 0; i < grid->childCount(); ++i)
        QCOMPARE(grid->indexOfChild(grid->child(i)), i);
}

// After `calculate` the focus settles on the rate field, which `QTRY_VERIFY` waits for. A click on
// a cell must still leave every cell unfocused and the table without a focus child. Focused cells
// in the other tests come from the F6 reading mark.
void AccessibilityTest::noCellIsFocusedWhileAFieldHasTheFocus() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    QTRY_VERIFY(w.edtInterest->hasFocus());
    QTest::mouseClick(w.grdAPR->viewport(), Qt::LeftButton, {},
                      w.grdAPR->visualRect(w.grdAPR->model()->index(3, 4)).center());
    QCoreApplication::processEvents();
    QAccessibleTableInterface* table = tableOf(w)->tableInterface();
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            QVERIFY2(!table->cellAt(r, c)->state().focused, qPrintable(f.cell(c + 1, r + 1)));
    QVERIFY(!tableOf(w)->focusChild());
}

// Reading points are (column, row) in grid coordinates, headings included, and every row starts
// the mark at (2, 6). Right then Down gives (3, 7). Left twice gives (1, 6), because the second
// press cannot enter the heading column. Up six times stops at row 1 after five presses. End
// reaches column 7, and the sixth Down stays at row 11.
void AccessibilityTest::f6ReadsTheGridAndReturnsToTheField_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("reading");
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("loan, no move, Esc")
        << u"edtLoan"_s << QList<int>{} << QPoint(2, 6) << int(Qt::Key_Escape);
    QTest::newRow("rate, right and down, F6")
        << u"edtInterest"_s << QList<int>{Qt::Key_Right, Qt::Key_Down} << QPoint(3, 7)
        << int(Qt::Key_F6);
    QTest::newRow("years, left twice stops at the rate column")
        << u"edtTerm"_s << QList<int>{Qt::Key_Left, Qt::Key_Left} << QPoint(1, 6)
        << int(Qt::Key_Escape);
    QTest::newRow("loan, up six stops at the first row")
        << u"edtLoan"_s
        << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}
        << QPoint(2, 1) << int(Qt::Key_F6);
    QTest::newRow("loan, End then down past the last row")
        << u"edtLoan"_s << QList<int>{Qt::Key_End,  Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                      Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
        << QPoint(7, 11) << int(Qt::Key_Escape);
}

// F6 moves the focus from the field to the grid and starts the reading mark. The arrow keys then
// move only the mark. The leave key sends the focus back to the field it came from and clears the
// mark.
void AccessibilityTest::f6ReadsTheGridAndReturnsToTheField() {
    QFETCH(QString, from);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, reading);
    QFETCH(int, leaveKey);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    auto* field = w.findChild<TFnpNumericEdit*>(from);
    field->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_F6);
    QTRY_VERIFY(w.grdAPR->hasFocus());
    for (int key : keys)
        QTest::keyClick(w.grdAPR, Qt::Key(key));
    QCOMPARE(w.grdAPR->readingCell(), reading);
    // The one focused cell, as `focusedCell` finds it, must also be what the table reports as its
    // focus child. Its 0-based indices must equal the mark minus one.
    QAccessibleInterface* cell = focusedCell(w);
    QVERIFY(cell);
    QCOMPARE(tableOf(w)->focusChild(), cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), reading.y() - 1);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), reading.x() - 1);
    QCOMPARE(cell->text(QAccessible::Description),
             TStringAlignGrid::readingText(f.cell(0, reading.y()), f.cell(reading.x(), 0),
                                           f.cell(reading.x(), reading.y())));
    // The grid's current cell is the visible highlight. Moving the mark must never change it.
    QCOMPARE(w.grdAPR->currentColumn(), AprTable::RateColumn);
    QCOMPARE(w.grdAPR->currentRow(), AprTable::BaseRow);
    QTest::keyClick(w.grdAPR, Qt::Key(leaveKey));
    QTRY_VERIFY(field->hasFocus());
    // (-1, -1) means no mark; `focusedCell` then finds nothing.
    QCOMPARE(w.grdAPR->readingCell(), QPoint(-1, -1));
    QVERIFY(!focusedCell(w));
    QVERIFY(f.messages().isEmpty());
}

// The expected backgrounds keep the highlight where it was, on column 1 and row 6, while the mark
// sits at (3, 6). Heading cells keep the fixed colour. The highlighted cell gets the selected
// colour, the rest of its row and column the other colour, and all remaining cells white.
void AccessibilityTest::theReadingMarkLeavesTheHighlightAlone() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    w.edtLoan->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtLoan->hasFocus());
    const QImage before = w.grdAPR->grab().toImage();
    QTest::keyClick(w.edtLoan, Qt::Key_F6);
    QTRY_VERIFY(w.grdAPR->hasFocus());
    QTest::keyClick(w.grdAPR, Qt::Key_Right);
    for (int r = 0; r < AprTable::Rows; ++r)
        for (int c = 0; c < AprTable::Columns; ++c)
            QCOMPARE(w.grdAPR->cellBackground(c, r), [&] {
                if (c == 0 || r == 0)
                    return TStringAlignGrid::FixedColor;
                if (c == 1 && r == 6)
                    return TStringAlignGrid::SelectedColor;
                return c == 1 || r == 6 ? QColor(0xFF, 0xFF, 0x00) : QColor(Qt::white);
            }());
    // The mark is drawn: the grid looks different while it is read, and as before afterwards.
    const QImage reading = w.grdAPR->grab().toImage();
    QVERIFY(reading != before);
    // The screenshot goes to the directory in `CORVALEN_ARTIFACTS`, or to the temporary directory
    // when that is unset.
    const QString path = qEnvironmentVariable("CORVALEN_ARTIFACTS", QDir::tempPath());
    QVERIFY(reading.save(path + QStringLiteral("/grid-reading-mark.png")));
    QTest::keyClick(w.grdAPR, Qt::Key_Escape);
    QTRY_VERIFY(w.edtLoan->hasFocus());
    // After Escape the grid must look exactly as before F6, so the mark leaves nothing painted.
    QCOMPARE(w.grdAPR->grab().toImage(), before);
}

// The cell names match the mark's grid coordinates: the mark starts at (2, 6) and is told as "cell
// 2,6". In the Home row, the second press finds the mark already at column 1 and adds no line. The
// expected lists end there, with no lines from that press.
void AccessibilityTest::theTableKeepsTheFocusWhileTheMarkMoves_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("told");
    // A focus event for a cell would make Qt 6.8's bridge withdraw the table's focus first.
    const bool states = BridgePassesStatesAndAnnouncements;
    QTest::newRow("in and out with Esc")
        << QList<int>{Qt::Key_Escape}
        << (states ? QStringList{u"focus grdAPR"_s, u"cell 2,6 focused"_s, u"cell 2,6 unfocused"_s,
                                 u"focus edtLoan"_s}
                   : QStringList{u"focus grdAPR"_s, u"focus cell 2,6"_s, u"focus edtLoan"_s});
    QTest::newRow("right, then F6 back")
        << QList<int>{Qt::Key_Right, Qt::Key_F6}
        << (states ? QStringList{u"focus grdAPR"_s, u"cell 2,6 focused"_s, u"cell 2,6 unfocused"_s,
                                 u"cell 3,6 focused"_s, u"cell 3,6 unfocused"_s, u"focus edtLoan"_s}
                   : QStringList{u"focus grdAPR"_s, u"focus cell 2,6"_s, u"focus cell 3,6"_s,
                                 u"focus edtLoan"_s});
    QTest::newRow("Home twice, the second at the first column")
        << QList<int>{Qt::Key_Home, Qt::Key_Home}
        << (states ? QStringList{u"focus grdAPR"_s, u"cell 2,6 focused"_s, u"cell 2,6 unfocused"_s,
                                 u"cell 1,6 focused"_s}
                   : QStringList{u"focus grdAPR"_s, u"focus cell 2,6"_s, u"focus cell 1,6"_s});
}

// The recorder starts only after the loan field has the focus, so that focus event is not in the
// list. Each key goes to whichever widget holds the focus at that moment, because a leave key
// moves it back to the field mid-sequence.
void AccessibilityTest::theTableKeepsTheFocusWhileTheMarkMoves() {
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, told);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    w.edtLoan->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtLoan->hasFocus());
    BridgeEvents events;
    QTest::keyClick(w.edtLoan, Qt::Key_F6);
    QTRY_VERIFY(w.grdAPR->hasFocus());
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(events.take(), told);
}

// A bare window with only the announcer, so no other control's events mix into the recording.
void AccessibilityTest::anAnnouncementIsReadOutAsItIs() {
    QWidget window;
    auto* announcer = new TAnnouncer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BridgeEvents events;
    announcer->announce(u"Whole page, zoom 100%"_s);
    QCOMPARE(announcer->lastAnnouncement(), u"Whole page, zoom 100%"_s);
    // Shown as a notification it would be named so and kept among the screen reader's notices.
    QCOMPARE(events.take(),
             QStringList{BridgePassesStatesAndAnnouncements ? u"announce Whole page, zoom 100%"_s
                                                            : u"show announcer"_s});
}

// Shift+F10 opens the window menu while the grid is being read. After the menu closes, the mark
// must still be at (2, 6) and respond to the arrows, and Escape must still return to the loan
// field.
void AccessibilityTest::theMarkOutlivesTheContextMenu() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    w.edtLoan->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtLoan->hasFocus());
    QTest::keyClick(w.edtLoan, Qt::Key_F6);
    QTRY_VERIFY(w.grdAPR->hasFocus());
    QTest::keyClick(w.grdAPR, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(w.mnuPop->isVisible());
    QTest::keyClick(w.mnuPop, Qt::Key_Escape);
    QTRY_VERIFY(!w.mnuPop->isVisible());
    // The menu had the keyboard for a while; the table kept the focus and its mark.
    QVERIFY(w.grdAPR->hasFocus());
    QCOMPARE(w.grdAPR->readingCell(), QPoint(2, 6));
    QTest::keyClick(w.grdAPR, Qt::Key_Right);
    QCOMPARE(w.grdAPR->readingCell(), QPoint(3, 6));
    QVERIFY(focusedCell(w));
    QTest::keyClick(w.grdAPR, Qt::Key_Escape);
    QTRY_VERIFY(w.edtLoan->hasFocus());
    QCOMPARE(w.grdAPR->readingCell(), QPoint(-1, -1));
}

// `isTrueEvent` lets a focus event through only for the widget that has the focus, so the one for
// the loan field is rejected. Events of other types pass whichever widget they name. Focus events
// for the window menu pass even though the menu is not the focus widget.
void AccessibilityTest::aFocusEventIsTrueOnlyForTheFocusedWidget() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    w.edtTerm->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtTerm->hasFocus());
    QVERIFY(ControlAccessible::isTrueEvent(QAccessibleEvent(w.edtTerm, QAccessible::Focus)));
    QVERIFY(!ControlAccessible::isTrueEvent(QAccessibleEvent(w.edtLoan, QAccessible::Focus)));
    QVERIFY(ControlAccessible::isTrueEvent(QAccessibleEvent(w.edtLoan, QAccessible::NameChanged)));
    QVERIFY(ControlAccessible::isTrueEvent(QAccessibleEvent(w.mnuPop, QAccessible::Focus)));
}

// The first Tab lands on the fixed-fees field, which forwards the focus to the origination-fees
// field. That forwarding field's own focus event must be rejected, and its state must not claim
// focus.
void AccessibilityTest::theFeePanelFocusRulesLeaveOnlyTrueFocus() {
    MainWindowFixture f;
    TfrmMain& w = f.window();
    // Tab from Rate enters the fixed-fees field, which hands the focus on at once.
    w.edtInterest->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtInterest->hasFocus());
    f.tab();
    QTRY_VERIFY(w.edtOriginationFees->hasFocus());
    QVERIFY(!ControlAccessible::isTrueEvent(QAccessibleEvent(w.edtFixedFees, QAccessible::Focus)));
    QVERIFY(accessible(w.edtOriginationFees)->state().focused);
    QVERIFY(!accessible(w.edtFixedFees)->state().focused);
    // Tab from the last fee field comes back to the first, not to the covered loan field.
    w.edtOtherFees->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.edtOtherFees->hasFocus());
    f.tab();
    QTRY_VERIFY(w.edtOriginationFees->hasFocus());
    QVERIFY(!ControlAccessible::isTrueEvent(QAccessibleEvent(w.edtLoan, QAccessible::Focus)));
    QVERIFY(!showing(w.edtLoan));
}

// Two keyboard routes to the same context menu. The modifiers are stored as an int and converted
// back when the key is sent.
void AccessibilityTest::theKeyboardOpensTheWindowMenuAtItsFirstEntry_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

// `itemIndex` gives the group's checked item, which takes the focus before the key is pressed. The
// menu must open with Print Preview already active, so a reader starts at the first usable entry.
void AccessibilityTest::theKeyboardOpensTheWindowMenuAtItsFirstEntry() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    QAbstractButton* item = w.rgFixed->item(w.rgFixed->itemIndex());
    item->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(item->hasFocus());
    QTest::keyClick(item, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(w.mnuPop->isVisible());
    // Leaving the loan field built a table, so printing is the first entry to be had.
    QVERIFY(w.mnuPopPrint->isEnabled());
    QCOMPARE(w.mnuPop->activeAction(), w.mnuPopPrint);
    QCOMPARE(accessible(w.mnuPop)->role(), QAccessible::PopupMenu);
    // In the window's tree, where a tool walking down from the window finds it.
    QAccessibleInterface* form = accessible(&w);
    const int index = form->indexOfChild(accessible(w.mnuPop));
    QVERIFY(index >= 0);
    QCOMPARE(form->child(index), accessible(w.mnuPop));
    // And up from the entry to the window: readers then find no window to announce between the
    // entry and the control behind.
    QCOMPARE(accessible(w.mnuPop)->parent(), form);
    // A focus event naming the menu with a child index resolves to that entry's interface. This is
    // how a reader learns which entry the keyboard is on.
    QAccessibleEvent moved(w.mnuPop, QAccessible::Focus);
    // The child index is the action's position in the menu's action list, the same numbering the
    // menu interface uses for its children.
    moved.setChild(int(w.mnuPop->actions().indexOf(w.mnuPopPrint)));
    QAccessibleInterface* entry = moved.accessibleInterface();
    QVERIFY(entry);
    QCOMPARE(entry->object(), w.mnuPopPrint);
    QVERIFY(entry->state().focused);
    QCOMPARE(entry->parent(), accessible(w.mnuPop));
    // While the menu is open the window under it is not reported (de)activated.
    QAccessible::State active;
    active.active = true;
    QVERIFY(!ControlAccessible::isTrueEvent(QAccessibleStateChangeEvent(&w, active)));
    QTest::keyClick(w.mnuPop, Qt::Key_Escape);
    QTRY_VERIFY(!w.mnuPop->isVisible());
    // Once the menu has closed, the same event must pass again.
    QVERIFY(ControlAccessible::isTrueEvent(QAccessibleStateChangeEvent(&w, active)));
}

// Accelerators are expected as the menu reports them, with the letter case kept as written: the
// "mark inside" row expects "Alt+x". The separator has no name and no accelerator.
void AccessibilityTest::theWindowMenuEntriesReadAsTheirCaptions_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::newRow("print") << u"mnuPopPrint"_s << QAccessible::MenuItem << u"Print Preview"_s
                           << u"Alt+P"_s;
    QTest::newRow("about") << u"mnuPopAbout"_s << QAccessible::MenuItem << u"About..."_s
                           << u"Alt+A"_s;
    QTest::newRow("rule") << u"N1"_s << QAccessible::Separator << u""_s << u""_s;
    QTest::newRow("mark inside") << u"mnuPopExit"_s << QAccessible::MenuItem << u"Exit"_s
                                 << u"Alt+x"_s;
}

// The menu is popped up at the window's centre so its entries have real screen rectangles for the
// `childAt` check.
void AccessibilityTest::theWindowMenuEntriesReadAsTheirCaptions() {
    QFETCH(QString, action);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    w.mnuPop->popup(w.mapToGlobal(w.rect().center()));
    QTRY_VERIFY(w.mnuPop->isVisible());
    QAccessibleInterface* menu = accessible(w.mnuPop);
    auto* entryAction = w.mnuPop->findChild<QAction*>(action);
    QVERIFY(entryAction);
    const int index = int(w.mnuPop->actions().indexOf(entryAction));
    QAccessibleInterface* entry = menu->child(index);
    QVERIFY(entry);
    QCOMPARE(menu->indexOfChild(entry), index);
    QCOMPARE(entry->role(), role);
    QCOMPARE(entry->text(QAccessible::Name), name);
    QCOMPARE(entry->text(QAccessible::Accelerator), accelerator);
    // Only the separator is disabled and has no actions; every real entry can be pressed through
    // the action interface.
    QCOMPARE(entry->state().disabled, role == QAccessible::Separator);
    QAccessibleActionInterface* press = entry->actionInterface();
    QVERIFY(press);
    QCOMPARE(press->actionNames().isEmpty(), role == QAccessible::Separator);
    // Found where it is drawn, as a pointer over the menu finds it.
    if (role != QAccessible::Separator) {
        const QPoint middle = entry->rect().center();
        QCOMPARE(menu->childAt(middle.x(), middle.y()), entry);
    }
    // Hides the menu, so no popup stays open after this row.
    w.mnuPop->hide();
}

// The link row's name is left empty because the test only requires the link's name to be
// non-empty.
void AccessibilityTest::aboutBoxPartsAreNamed_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("box") << u"AboutBox"_s << QAccessible::Dialog
                         << u"Compliments of Brindlemoor Software"_s;
    QTest::newRow("close") << u"BtnClose"_s << QAccessible::Button << u"Close"_s;
    QTest::newRow("wordmark") << u"Image3"_s << QAccessible::Graphic
                              << u"Brindlemoor Software wordmark"_s;
    QTest::newRow("emblem") << u"Image1"_s << QAccessible::Graphic
                            << u"Brindlemoor Software emblem"_s;
    QTest::newRow("panel") << u"Panel1"_s << QAccessible::Pane << u""_s;
    QTest::newRow("rule") << u"Shape1"_s << QAccessible::Separator << u""_s;
    QTest::newRow("maker") << u"Label8"_s << QAccessible::StaticText << u"Brindlemoor Software"_s;
    QTest::newRow("link") << u"UrlLabel1"_s << QAccessible::Link << u""_s;
}

// The dialog is built but never shown; roles and names come from the widgets themselves.
void AccessibilityTest::aboutBoxPartsAreNamed() {
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    TAboutBox box;
    QWidget* widget = child(&box, object);
    QVERIFY(widget);
    QAccessibleInterface* iface = accessible(widget);
    QCOMPARE(iface->role(), role);
    if (role == QAccessible::Link)
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    else
        QCOMPARE(iface->text(QAccessible::Name), name);
}

// `UrlRecorder` collects URLs opened while it is alive, so the test sees the request without
// launching anything. The link's description is its URL, and pressing its open action must request
// exactly that one URL, which `QTRY_COMPARE` polls for.
void AccessibilityTest::theLinkOpensThroughItsAction() {
    UrlRecorder recorder;
    TAboutBox box;
    auto* link = box.findChild<TUrlLabel*>(u"UrlLabel1"_s);
    QAccessibleInterface* iface = accessible(link);
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Description), link->URL());
    QVERIFY(iface->state().linked);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(TUrlLabelAccessible::openAction()));
    actions->doAction(TUrlLabelAccessible::openAction());
    QTRY_COMPARE(recorder.opened, QList<QUrl>{QUrl(link->URL())});
}

CORVALEN_TEST_MAIN(AccessibilityTest)
void AccessibilityTest::everyChangedCellTellsItsNewTexts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // New loans head the rows, a new rate changes every APR, new fees head the columns.
    QTest::newRow("loan") << u"edtLoan"_s << u"250000"_s;
    QTest::newRow("rate") << u"edtInterest"_s << u"6.5"_s;
    QTest::newRow("fee") << u"edtOriginationFees"_s << u"2500"_s;
}

// Screen readers keep a cell's name and reading text until told they changed; without the
// notice Orca 48 read a recomputed table with the APRs and headings of the one before.
void AccessibilityTest::everyChangedCellTellsItsNewTexts() {
    // Takes every cell's name and reading text before the change. Entering a new value and tabbing
    // away recomputes the table. Every cell whose text changed must then have had a notice
    // carrying its new text.
    QFETCH(QString, field);
    QFETCH(QString, value);
    MainWindowFixture f;
    TfrmMain& w = f.window();
    f.calculate();
    QAccessibleTableInterface* table = accessible(w.grdAPR)->tableInterface();
    QVERIFY(table);
    // Collects one kind of text from every cell in row-major order. The checks below rely on that
    // order by walking the same loop with a running index.
    const auto texts = [table](QAccessible::Text which) {
        QStringList all;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                all += table->cellAt(r, c)->text(which);
        return all;
    };
    const QStringList namesBefore = texts(QAccessible::Name);
    const QStringList descriptionsBefore = texts(QAccessible::Description);
    if (field == u"edtOriginationFees"_s)
        showView(f, View::FeePanel);
    auto* edit = w.findChild<QWidget*>(field);
    QVERIFY(edit);
    // Recording starts after the snapshots and the panel opening, so only events caused by the
    // entry itself are kept.
    BridgeEvents events;
    f.enter(edit, value);
    f.tab();
    const QStringList told = events.take();
    const QStringList names = texts(QAccessible::Name);
    const QStringList descriptions = texts(QAccessible::Description);
    // At least one name must change, so a row cannot pass by changing nothing.
    QVERIFY(names != namesBefore);
    int index = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c, ++index) {
            const QString cell = u"cell %1,%2"_s.arg(c + 1).arg(r + 1);
            // Searches the recorded lines from the newest back, so only the latest notice for this
            // cell and kind counts. With no notice, "(nothing)" makes the comparison fail with a
            // readable value.
            const auto lastTold = [&](const QString& what) {
                const QString prefix = cell + u' ' + what + u' ';
                for (auto line = told.crbegin(); line != told.crend(); ++line)
                    if (line->startsWith(prefix))
                        return line->mid(prefix.size());
                return u"(nothing)"_s;
            };
            if (names[index] != namesBefore[index])
                QCOMPARE(lastTold(u"name"_s), names[index]);
            if (descriptions[index] != descriptionsBefore[index])
                QCOMPARE(lastTold(u"description"_s), descriptions[index]);
        }
    }
}

#include "tst_ui_accessibility.moc"
