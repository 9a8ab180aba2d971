/*
 * Runs one build of the APR table. It reads the inputs in the order Input declares and sums the
 * eight fees. It turns the term into a payment count and lays out eleven loan amounts and six fee
 * amounts around the base values. It then sends every text to the sink in the order writeOrder
 * lists. Before each stage where arithmetic can fail, the sink is told which stage begins, so a
 * thrown error can be blamed on that stage.
 */
#include "AprTable.h"
#include "CalcErrors.h"
#include "DisplayFormat.h"
#include "NumberText.h"
#include "Solvers.h"
#include "Storage.h"

namespace AprTable {

// The order matches build's writes: (1, 0), the fee headers in row 0, column 0's loan amounts,
// column 1's rate texts, then each APR column top to bottom. That is 1 + 6 + 11 + 11 + 66 = 95
// cells, which is CellCount.
const std::array<Cell, CellCount>& writeOrder() {
    static const std::array<Cell, CellCount> order = [] {
        std::array<Cell, CellCount> cells{};
        int i = 0;
        cells[i++] = {1, 0};
        for (int c = 2; c < Columns; ++c)
            cells[i++] = {c, 0};
        for (int r = 1; r < Rows; ++r)
            cells[i++] = {0, r};
        for (int r = 1; r < Rows; ++r)
            cells[i++] = {1, r};
        for (int c = 2; c < Columns; ++c)
            for (int r = 1; r < Rows; ++r)
                cells[i++] = {c, r};
        return cells;
    }();
    return order;
}

double stepAmount(int index) {
    // For example, index 3 reads "1000", so the step is 1000.
    const QString text =
        index >= 0 && index < StepCount ? QLatin1String(StepTexts[index]) : QString();
    // The step texts are whole numbers, so no decimal separator takes part in reading them.
    return NumberText::strToFloat(text, QLatin1Char('.'));
}

Grid::Grid() {
    cells[0][0] = CornerText;
}

Result build(const Input& input, Sink& sink, const Regional::Symbols& symbols) {
    Result result;
    double total = 0.0;
    std::array<double, FeeCount> fees{};
    for (int i = 0; i < FeeCount; ++i)
        fees[i] = input.fee(i);
    sink.stageBegun(Stage::FeeTotal);
    for (double fee : fees)
        total = Storage::hold(total + fee);
    result.feeTotal = total;
    sink.totalWritten(total);

    const double rate = input.rate();
    const double loan = input.loan();
    const double term = input.term();

    // The term is written as text with up to 15 significant digits and read back as an integer, so
    // the year count comes from that text, not from a cast. A term of 30 gives 360 payments.
    const std::int64_t years = NumberText::strToInt(NumberText::general(term, 15, symbols.decimal));
    result.payments = 12 * years;
    // A term of zero or fewer years is replaced by 360 payments, and the sink is told before any
    // amounts are made.
    if (years <= 0) {
        result.payments = 360;
        result.termReset = true;
        sink.termReset();
    }

    result.loanStep = stepAmount(input.loanStepIndex());
    result.feeStep = stepAmount(input.feeStepIndex());

    sink.stageBegun(Stage::LoanAmounts);
    auto& loans = result.loans;
    // With loan 100000 and step index 3, the eleven amounts run from 95000 to 105000, and index 5
    // holds the base.
    for (int k = -5; k <= 5; ++k)
        loans[k + 5] = Storage::hold(loan + k * result.loanStep);
    sink.stageBegun(Stage::FeeAmounts);
    auto& feeAmounts = result.feeAmounts;
    for (int j = 0; j <= 5; ++j)
        feeAmounts[j] = Storage::hold(total + j * result.feeStep);

    sink.stageBegun(Stage::Cells);
    sink.cellWritten(1, 0, QStringLiteral("IR"));
    for (int j = 0; j <= 5; ++j)
        sink.cellWritten(j + 2, 0, DisplayFormat::currency(feeAmounts[j], symbols));
    for (int r = 1; r < Rows; ++r)
        sink.cellWritten(0, r, DisplayFormat::currency(loans[r - 1], symbols));
    const QString rateText = DisplayFormat::percent(rate, symbols);
    for (int r = 1; r < Rows; ++r)
        sink.cellWritten(1, r, rateText);
    for (int c = 2; c < Columns; ++c) {
        for (int r = 1; r < Rows; ++r) {
            // Each APR cell finances its column's fee amount plus its row's loan amount. The rate
            // is then solved against the loan alone, so larger fees give a higher APR.
            const double financed = Storage::hold(feeAmounts[c - 2] + loans[r - 1]);
            const IRSolution apr =
                SolveAPR(financed, rate, loans[r - 1], result.payments, symbols.decimal);
            result.apr[r - 1][c - 2] = apr.rate;
            result.steps[r - 1][c - 2] = apr.steps;
            sink.cellWritten(c, r, DisplayFormat::percent(apr.rate, symbols));
        }
    }
    return result;
}

} // namespace AprTable
