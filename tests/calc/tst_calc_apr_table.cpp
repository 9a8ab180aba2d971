/*
 * Checks AprTable::build, which reads a Values input, writes formatted texts into a Grid and
 * returns a Result with the fee total, the payment count and whether the term was reset. Recording
 * subclasses of Values and Grid log each read and write, so the tests can pin the order: all
 * inputs are read first, the fee total is reported, and then cells follow writeOrder(). Other
 * tests compare cells with DefaultTable or with known percent texts for edge terms and rates.
 * Others check which exception build throws and how many cells were written before it.
 */
#include "AprTable.h"
#include "CalcErrors.h"
#include "DefaultTable.h"
#include "RegionalSymbols.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace AprTable;

namespace {

// US English symbols are fixed once, so expected texts such as "$2,940.50" do not depend on the
// locale of the machine running the test.
const Regional::Symbols UnitedStates =
    Regional::symbolsOf(QLocale(QLocale::English, QLocale::UnitedStates));

// Records every read of the inputs, in order.
struct RecordingInput : Values {
    // It is mutable because the overrides are const. Each entry names the input that was read, and
    // a fee read carries its index.
    mutable QStringList reads;
    double fee(int i) const override {
        // The comma operator logs first and then returns the base value, so a recorded input still
        // gives the same results as a plain Values.
        return reads << QStringLiteral("fee%1").arg(i), Values::fee(i);
    }
    double rate() const override { return reads << QStringLiteral("rate"), Values::rate(); }
    double loan() const override { return reads << QStringLiteral("loan"), Values::loan(); }
    double term() const override { return reads << QStringLiteral("term"), Values::term(); }
    int loanStepIndex() const override {
        return reads << QStringLiteral("loanStep"), Values::loanStepIndex();
    }
    int feeStepIndex() const override {
        return reads << QStringLiteral("feeStep"), Values::feeStepIndex();
    }
};

// Records every write, in order, on top of the grid.
struct RecordingGrid : Grid {
    // Each callback adds one entry: "total N" for the fee total, "reset" for a term reset and
    // "(c,r)" for a cell. The base call runs first, so the Grid's own cells and written count are
    // still filled.
    QStringList events;
    void totalWritten(double total) override {
        Grid::totalWritten(total);
        events << QStringLiteral("total %1").arg(total);
    }
    void termReset() override {
        Grid::termReset();
        events << QStringLiteral("reset");
    }
    void cellWritten(int c, int r, const QString& text) override {
        Grid::cellWritten(c, r, text);
        events << QStringLiteral("(%1,%2)").arg(c).arg(r);
    }
};

// Gathers the Columns texts of row r in column order, so a whole row can be compared in one
// QCOMPARE.
QStringList rowTexts(const Grid& grid, int r) {
    QStringList texts;
    for (int c = 0; c < Columns; ++c)
        texts << grid.cells[r][c];
    return texts;
}

} // namespace

class AprTableTest : public QObject {
    Q_OBJECT
private slots:

    void defaultInputsGiveTheDefaultTableCellForCell();
    void inputsAreReadAndCellsWrittenInTheirOrder();
    void feeTotalAddsTheEightFeesAndStepsTheHeader();
    void aTermOfZeroOrLessIsReplacedByThirtyYears_data();
    void aTermOfZeroOrLessIsReplacedByThirtyYears();
    void aOneYearTermShowsTheCappedIteration();
    void aZeroRateShowsWhereTheIterationStopped();
    void aLoanOfZeroFailsAfterTheCellsBeforeIt();
    void conversionFailuresComeBeforeAnyCell_data();
    void conversionFailuresComeBeforeAnyCell();
    void aRateOfMinus1200FailsAtTheFirstAprCell();
    void negativeAmountsTakeTheNegativeCurrencyForm();
    void everyStepIndexMapsToItsAmount();
};

// Default Values give a zero fee total and 360 payments with no reset. Every cell must equal
// DefaultTable's text, and the grid must count exactly CellCount writes.
void AprTableTest::defaultInputsGiveTheDefaultTableCellForCell() {
    Grid grid;
    const Result result = build(Values{}, grid, UnitedStates);
    QCOMPARE(result.feeTotal, 0.0);
    QCOMPARE(result.payments, 360);
    QVERIFY(!result.termReset);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            QCOMPARE(grid.cells[r][c], DefaultTable::cell(c, r));
    QCOMPARE(grid.written, CellCount);
}

void AprTableTest::inputsAreReadAndCellsWrittenInTheirOrder() {
    RecordingInput input;
    RecordingGrid grid;
    build(input, grid, UnitedStates);
    // Every input is read once, in a fixed order: the eight fees by index, then rate, loan, term
    // and the two step indexes.
    QCOMPARE(input.reads, QStringList({u"fee0"_s, u"fee1"_s, u"fee2"_s, u"fee3"_s, u"fee4"_s,
                                       u"fee5"_s, u"fee6"_s, u"fee7"_s, u"rate"_s, u"loan"_s,
                                       u"term"_s, u"loanStep"_s, u"feeStep"_s}));
    // One total event comes first and nothing else is logged, since a default term never resets;
    // then there is one event per cell.
    QCOMPARE(grid.events.size(), 1 + CellCount);
    QCOMPARE(grid.events.first(), QStringLiteral("total 0"));
    QStringList cells = grid.events.mid(1);
    // The header row is written first from column 1 to 7, so (0,0) is never written.
    QCOMPARE(cells.mid(0, 7), QStringList({u"(1,0)"_s, u"(2,0)"_s, u"(3,0)"_s, u"(4,0)"_s,
                                           u"(5,0)"_s, u"(6,0)"_s, u"(7,0)"_s}));
    // Indices 7 to 17 are column 0, rows 1 to 11. Column 1 follows at 18 and column 2 at 29, so
    // after the header the cells go column by column, top to bottom.
    QCOMPARE(cells.at(7), QStringLiteral("(0,1)"));
    QCOMPARE(cells.at(18), QStringLiteral("(1,1)"));
    QCOMPARE(cells.mid(29, 3), QStringList({u"(2,1)"_s, u"(2,2)"_s, u"(2,3)"_s}));
    QCOMPARE(cells.last(), QStringLiteral("(7,11)"));
    // The whole logged sequence must equal the column and row pairs of writeOrder(), entry for
    // entry.
    for (int i = 0; i < CellCount; ++i)
        QCOMPARE(cells.at(i),
                 QStringLiteral("(%1,%2)").arg(writeOrder()[i].column).arg(writeOrder()[i].row));
}

void AprTableTest::feeTotalAddsTheEightFeesAndStepsTheHeader() {
    Values input;
    // 1500 + 1000 + 250.50 + 0 + 0 + 15 + 75 + 100 = 2940.50.
    input.fees = {1500, 1000, 250.50, 0, 0, 15, 75, 100};
    // Fee step index 1 is 250, per the step table checked at the end of this file.
    input.feeStep = 1;
    Grid grid;
    QCOMPARE(build(input, grid, UnitedStates).feeTotal, 2940.50);
    // Header columns 2 to 7 start at the fee total and rise by one fee step each: 2940.50,
    // 3190.50, and so on up to 4190.50.
    QCOMPARE(rowTexts(grid, 0).mid(2),
             QStringList({u"$2,940.50"_s, u"$3,190.50"_s, u"$3,440.50"_s, u"$3,690.50"_s,
                          u"$3,940.50"_s, u"$4,190.50"_s}));
    // The same grid is reused, so the second build must overwrite every cell of row 6.
    input.rateValue = 7.5;
    input.termValue = 15;
    // Loan step index 5 is 2500. Row 6 still carries the loan value itself, because rows are
    // offset from it by whole steps.
    input.loanStep = 5;
    build(input, grid, UnitedStates);
    // Column 1 repeats the 7.5% note rate, and columns 2 to 7 give the APR for each fee column at
    // a 15-year term.
    QCOMPARE(rowTexts(grid, 6),
             QStringList({u"$100,000.00"_s, u" 7.500%"_s, u" 7.977%"_s, u" 8.017%"_s, u" 8.057%"_s,
                          u" 8.097%"_s, u" 8.137%"_s, u" 8.177%"_s}));
}

// Both a zero term and a negative term must take the reset path.
void AprTableTest::aTermOfZeroOrLessIsReplacedByThirtyYears_data() {
    QTest::addColumn<double>("term");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("minus five") << -5.0;
}

void AprTableTest::aTermOfZeroOrLessIsReplacedByThirtyYears() {
    QFETCH(double, term);
    Values input;
    input.termValue = term;
    RecordingGrid grid;
    const Result result = build(input, grid, UnitedStates);
    QVERIFY(result.termReset);
    QCOMPARE(result.payments, 360);
    // The reset is reported after the fee total and before the first cell, and it is reported only
    // once.
    QCOMPARE(grid.events.mid(0, 3), QStringList({u"total 0"_s, u"reset"_s, u"(1,0)"_s}));
    QCOMPARE(grid.events.count(QStringLiteral("reset")), 1);
    Grid thirty;
    build(Values{}, thirty, UnitedStates);
    // After the reset, the table must equal the default table, whose term gives 360 payments.
    QCOMPARE(grid.cells, thirty.cells);
}

void AprTableTest::aOneYearTermShowsTheCappedIteration() {
    Values input;
    input.termValue = 1;
    Grid grid;
    build(input, grid, UnitedStates);
    // One year is 12 payments. The iteration stops at its 99-step cap, so the zero-fee column
    // shows 8.824% instead of the 8.75% note rate (8.8241 in the solver tests).
    QCOMPARE(rowTexts(grid, 6).mid(2), QStringList({u" 8.824%"_s, u" 10.662%"_s, u" 12.515%"_s,
                                                    u" 14.372%"_s, u" 16.220%"_s, u" 18.058%"_s}));
    // Column 2 carries the zero fee total, and every loan row gives the same 8.824% there.
    for (int r = 1; r < Rows; ++r)
        QCOMPARE(grid.cells[r][2], QStringLiteral(" 8.824%"));
}

void AprTableTest::aZeroRateShowsWhereTheIterationStopped() {
    Values input;
    input.rateValue = 0;
    Grid grid;
    build(input, grid, UnitedStates);
    for (int r = 1; r < Rows; ++r) {
        // Column 1 shows the zero rate as given. The zero-fee column shows 0.088%, where the
        // capped iteration stops (0.0884 after 73 steps in the solver tests) instead of reaching
        // 0.
        QCOMPARE(grid.cells[r][1], QStringLiteral(" 0.000%"));
        QCOMPARE(grid.cells[r][2], QStringLiteral(" 0.088%"));
    }
    // Cell (3,6) has one 1000 fee step on 100000, which gives 0.127% (0.1267 in the solver tests).
    QCOMPARE(grid.cells[6][3], QStringLiteral(" 0.127%"));
}

// A loan of 3000 with the default 1000 step makes row 3's loan zero, so APR cell (2,3) has nothing
// financed and nothing lent, and EMathError is thrown there.
void AprTableTest::aLoanOfZeroFailsAfterTheCellsBeforeIt() {
    Values input;
    input.loanValue = 3000;
    RecordingGrid grid;
    QVERIFY_THROWS_EXCEPTION(EMathError, build(input, grid, UnitedStates));
    QCOMPARE(grid.events.last(), QStringLiteral("(2,2)"));
    // Before the throw, the grid holds the 7 header cells, 11 cells each for columns 0 and 1, and
    // then (2,1) and (2,2).
    QCOMPARE(grid.written, 7 + 11 + 11 + 2);
    QCOMPARE(grid.cells[1][0], QStringLiteral("($2,000.00)"));
    // Row amounts are the loan plus (row − 6) steps: row 1 is 3000 − 5000 = −2000, shown in
    // parentheses, and row 11 is 8000.
    QCOMPARE(grid.cells[3][0], QStringLiteral("$0.00"));
    QCOMPARE(grid.cells[11][0], QStringLiteral("$8,000.00"));
    QVERIFY(!grid.cells[1][2].isEmpty());
    QVERIFY(!grid.cells[2][2].isEmpty());
    QVERIFY(grid.cells[3][2].isEmpty());
}

void AprTableTest::conversionFailuresComeBeforeAnyCell_data() {
    QTest::addColumn<double>("term");
    QTest::addColumn<int>("loanStep");
    QTest::addColumn<int>("feeStep");
    QTest::addColumn<QString>("message");
    // A term that is not a whole number fails the integer conversion.
    QTest::newRow("fractional term") << 2.5 << 3 << 3 << "'2.5' is not a valid integer value";
    // A term too large for 15 digits is written in scientific form as 1E20, and that text fails
    // the integer conversion.
    QTest::newRow("term beyond 15 digits")
        << 1e20 << 3 << 3 << "'1E20' is not a valid integer value";
    // Step indexes outside 0 to 8 give an empty amount text, which fails the float conversion.
    QTest::newRow("no loan step") << 30.0 << -1 << 3 << "'' is not a valid floating point value";
    QTest::newRow("no fee step") << 30.0 << 3 << 9 << "'' is not a valid floating point value";
}

void AprTableTest::conversionFailuresComeBeforeAnyCell() {
    QFETCH(double, term);
    QFETCH(int, loanStep);
    QFETCH(int, feeStep);
    QFETCH(QString, message);
    Values input;
    input.termValue = term;
    input.loanStep = loanStep;
    input.feeStep = feeStep;
    RecordingGrid grid;
    try {
        build(input, grid, UnitedStates);
        QFAIL("no conversion error raised");
    } catch (const EConvertError& e) {
        // The message quotes the text that failed, exactly as written.
        QCOMPARE(e.message(), message);
    }
    // Only the fee total was reported, so every conversion runs before any reset or cell write.
    QCOMPARE(grid.events, QStringList({u"total 0"_s}));
}

void AprTableTest::aRateOfMinus1200FailsAtTheFirstAprCell() {
    Values input;
    input.rateValue = -1200;
    RecordingGrid grid;
    QVERIFY_THROWS_EXCEPTION(EMathError, build(input, grid, UnitedStates));
    // A rate of −1200% a year is −100% a month. The 29 cells of the header and of columns 0 and 1
    // are written, and the first APR cell (2,1) throws.
    QCOMPARE(grid.written, 7 + 11 + 11);
    // Column 1 shows the rate as given, with three decimals, before the APR for the same row
    // fails.
    QCOMPARE(grid.cells[1][1], QStringLiteral(" -1200.000%"));
}

void AprTableTest::negativeAmountsTakeTheNegativeCurrencyForm() {
    Values input;
    input.loanValue = 1000;
    input.loanStep = 0;
    input.fees[0] = -5000;
    Grid grid;
    build(input, grid, UnitedStates);
    // A fee of −5000 makes the header's fee total negative, shown in the parenthesised currency
    // form.
    QCOMPARE(grid.cells[0][2], QStringLiteral("($5,000.00)"));
    // Loan step index 0 is 100, so row 1 is 1000 − 5 × 100 = 500.
    QCOMPARE(grid.cells[1][0], QStringLiteral("$500.00"));
}

void AprTableTest::everyStepIndexMapsToItsAmount() {
    // Indexes 0 to StepCount − 1 map to these nine amounts in rising order.
    const double steps[] = {100, 250, 500, 1000, 2000, 2500, 3000, 4000, 5000};
    for (int i = 0; i < StepCount; ++i)
        QCOMPARE(stepAmount(i), steps[i]);
}

QTEST_GUILESS_MAIN(AprTableTest)
#include "tst_calc_apr_table.moc"
