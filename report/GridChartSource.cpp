/*
 * Answers the chart's reads from a grid held by reference, which must outlive this object, and
 * from three header values copied in.
 */
#include "GridChartSource.h"

GridChartSource::GridChartSource(const AprTable::Grid& grid, double loan, double rate, double term)
    : m_grid(grid)
    , m_loan(loan)
    , m_rate(rate)
    , m_term(term) {}

QString GridChartSource::cellText(int column, int row) const {
    // Cells outside the grid read as an empty string.
    if (column < 0 || column >= AprTable::Columns || row < 0 || row >= AprTable::Rows)
        return {};
    return m_grid.cells[row][column];
}
