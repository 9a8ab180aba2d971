/*
 * Turns a built APR table into output. auditTable solves each APR cell exactly and compares that
 * value with the table's value. The three renderers write the grid's texts as aligned text, quoted
 * CSV or indented JSON. The grid carries the displayed strings, the Result carries the numbers
 * behind them, and the optional Audit carries the per-cell comparison. The audit must come from
 * the same inputs and result as the grid it is printed with, since both are indexed [row -
 * 1][column - 2].
 */
#include "Report.h"

#include "ExactApr.h"
#include "Storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace AprTable;

Audit auditTable(const Values& inputs, const Result& result) {
    Audit audit;
    // Row 0 and columns 0 and 1 of the grid hold no APR, so both loops start past them and shift
    // into the result arrays: grid cell (c, r) uses loans[r - 1] and feeAmounts[c - 2].
    for (int r = 1; r < Rows; ++r) {
        const double loan = result.loans[r - 1];
        for (int c = 2; c < Columns; ++c) {
            const double fees = result.feeAmounts[c - 2];
            CellAudit& cell = audit[r - 1][c - 2];
            cell.steps = result.steps[r - 1][c - 2];
            // The amount handed to ExactAPR is fees plus loan. An empty result leaves the cell
            // unflagged, since outsideTolerance needs a value. For example, shown 6.30 against
            // exact 6.12 differs by 0.18, which is above 0.125, so the cell is flagged.
            cell.exact = ExactAPR(fees + loan, inputs.rateValue, loan, result.payments);
            const double shown = result.apr[r - 1][c - 2];
            cell.outsideTolerance = cell.exact && std::fabs(shown - *cell.exact) > AprTolerance;
        }
    }
    return audit;
}

QString renderCsv(const Grid& grid) {
    QString out;
    // Every field is quoted and its inner quotes are doubled, so commas and quotes in a cell
    // survive: a"b becomes "a""b". Cells are written untrimmed, unlike in the text output.
    for (const auto& row : grid.cells) {
        QStringList fields;
        for (const QString& cell : row)
            fields << QLatin1Char('"') +
                          QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) +
                          QLatin1Char('"');
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

QString renderText(const Grid& grid, const Result& result, const std::optional<Audit>& audit) {
    // Widths are measured on the untrimmed texts, while fields are trimmed before justifying, so
    // each column is as wide as its longest raw cell.
    std::array<qsizetype, Columns> widths{};
    for (const auto& row : grid.cells)
        for (int c = 0; c < Columns; ++c)
            widths[c] = std::max(widths[c], row[c].size());
    QString out;
    for (const auto& row : grid.cells) {
        QStringList fields;
        for (int c = 0; c < Columns; ++c)
            fields << row[c].trimmed().rightJustified(widths[c]);
        out += fields.join(QLatin1String("  ")) + QLatin1Char('\n');
    }
    if (result.termReset)
        out += QStringLiteral("(term reset to 30 years)\n");
    if (!audit)
        return out;
    QStringList outside;
    QStringList unsolved;
    for (int r = 1; r < Rows; ++r) {
        for (int c = 2; c < Columns; ++c) {
            const CellAudit& cell = (*audit)[r - 1][c - 2];
            // A place names the column first and then the row. It adds the row's loan heading, the
            // column's fee heading and the table's APR to four decimals.
            const QString place = QStringLiteral("  (%1, %2) %3: table %4")
                                      .arg(c)
                                      .arg(r)
                                      .arg(grid.cells[r][0].trimmed() + QStringLiteral(" + ") +
                                           grid.cells[0][c].trimmed())
                                      .arg(result.apr[r - 1][c - 2], 0, 'f', 4);
            // A cell without an exact APR is always listed as unsolved, with its step count. A
            // solved cell is listed only when it is flagged.
            if (!cell.exact)
                unsolved << place + QStringLiteral(", %1 steps").arg(cell.steps);
            else if (cell.outsideTolerance)
                outside << place + QStringLiteral(", exact %1, %2 steps")
                                       .arg(*cell.exact, 0, 'f', 4)
                                       .arg(cell.steps);
        }
    }
    out += QLatin1Char('\n');
    // Any flagged cell replaces the all-clear line with the list. With none flagged and, say, 2
    // cells unsolved, the line reads "every solved APR is within 0.125 points of the exact APR."
    if (!outside.isEmpty())
        out += QStringLiteral(
                   "Audit: %1 APR cell(s) differ from the exact APR by more than %2 points:\n")
                   .arg(outside.size())
                   .arg(AprTolerance) +
               outside.join(QLatin1Char('\n')) + QLatin1Char('\n');
    else if (unsolved.size() < LoanCount * FeeAmountCount) // a claim about none would say nothing
        out += QStringLiteral("Audit: every %1APR is within %2 points of the exact APR.\n")
                   .arg(unsolved.isEmpty() ? QString() : QStringLiteral("solved "))
                   .arg(AprTolerance);
    if (!unsolved.isEmpty())
        out += QStringLiteral("Audit: %1 APR cell(s) could not be solved for the exact APR:\n")
                   .arg(unsolved.size()) +
               unsolved.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}

QString renderJson(const Grid& grid, const Result& result, const std::optional<Audit>& audit) {
    QJsonObject root;
    // The numbers behind the table go out unformatted beside the cell texts, so a reader need not
    // parse the displayed strings.
    root[QStringLiteral("feeTotal")] = result.feeTotal;
    // The cast to qint64 selects QJsonValue's integer constructor for the payment count.
    root[QStringLiteral("payments")] = static_cast<qint64>(result.payments);
    root[QStringLiteral("termReset")] = result.termReset;
    root[QStringLiteral("loanStep")] = result.loanStep;
    root[QStringLiteral("feeStep")] = result.feeStep;
    QJsonArray cells;
    for (const auto& row : grid.cells) {
        QJsonArray texts;
        for (const QString& cell : row)
            texts.append(cell);
        cells.append(texts);
    }
    root[QStringLiteral("cells")] = cells;
    QJsonArray apr;
    for (const auto& row : result.apr) {
        QJsonArray values;
        for (double value : row)
            values.append(value);
        apr.append(values);
    }
    root[QStringLiteral("apr")] = apr;
    // The audit key appears only when an audit was made. An unsolved cell's exact is written as
    // JSON null.
    if (audit) {
        QJsonArray rows;
        for (const auto& row : *audit) {
            QJsonArray values;
            for (const CellAudit& cell : row) {
                QJsonObject entry;
                entry[QStringLiteral("exact")] =
                    cell.exact ? QJsonValue(*cell.exact) : QJsonValue();
                entry[QStringLiteral("steps")] = cell.steps;
                entry[QStringLiteral("outsideTolerance")] = cell.outsideTolerance;
                values.append(entry);
            }
            rows.append(values);
        }
        root[QStringLiteral("audit")] = rows;
    }
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}
