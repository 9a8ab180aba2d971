#pragma once

#include <QString>
#include <QStringList>

// The APR table of the start inputs (loan 100000, rate 8.75, 30 years, no fees, both steps
// 1000) under United States settings: the one reference the engine, the command line and the
// printed chart are held to.
namespace DefaultTable {

constexpr int Rows = 12;
constexpr int Columns = 8;

// A cell as the grid shows it, leading space included.
QString cell(int column, int row);
QStringList row(int row);
// A row's texts without their padding, blank cells left out: how a printed line reads.
QStringList printedRow(int row);
// The whole table as `corvalen-table --format csv` writes it.
QString csv();

} // namespace DefaultTable
