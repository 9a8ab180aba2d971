/*
 * Derives the reference table's forms from one text array. cell() adds the grid's leading space,
 * and row() builds on cell(). printedRow() trims each cell and drops blank ones. csv() quotes
 * every cell of every row.
 */
#include "DefaultTable.h"

namespace {

// Percent texts are written here without the one space the grid puts before each of them.
const char* const Texts[DefaultTable::Rows][DefaultTable::Columns] = {
    {" Loan/Fees", "IR", "$0.00", "$1,000.00", "$2,000.00", "$3,000.00", "$4,000.00", "$5,000.00"},
    {"$95,000.00", "8.750%", "8.750%", "8.866%", "8.981%", "9.096%", "9.211%", "9.325%"},
    {"$96,000.00", "8.750%", "8.750%", "8.865%", "8.979%", "9.093%", "9.206%", "9.319%"},
    {"$97,000.00", "8.750%", "8.750%", "8.864%", "8.977%", "9.089%", "9.201%", "9.313%"},
    {"$98,000.00", "8.750%", "8.750%", "8.862%", "8.974%", "9.086%", "9.197%", "9.308%"},
    {"$99,000.00", "8.750%", "8.750%", "8.861%", "8.972%", "9.082%", "9.192%", "9.302%"},
    {"$100,000.00", "8.750%", "8.750%", "8.860%", "8.970%", "9.079%", "9.188%", "9.296%"},
    {"$101,000.00", "8.750%", "8.750%", "8.859%", "8.968%", "9.076%", "9.184%", "9.291%"},
    {"$102,000.00", "8.750%", "8.750%", "8.858%", "8.965%", "9.073%", "9.179%", "9.286%"},
    {"$103,000.00", "8.750%", "8.750%", "8.857%", "8.963%", "9.069%", "9.175%", "9.281%"},
    {"$104,000.00", "8.750%", "8.750%", "8.856%", "8.961%", "9.066%", "9.171%", "9.276%"},
    {"$105,000.00", "8.750%", "8.750%", "8.855%", "8.959%", "9.063%", "9.167%", "9.271%"},
};

} // namespace

// Takes column first, while Texts is indexed row first. Both must lie within Rows and Columns. For
// example, cell(2, 1) gives " 8.750%".
QString DefaultTable::cell(int column, int row) {
    const QString text = QLatin1StringView(Texts[row][column]);
    // Row 0 and column 0 get no added space. The header " Loan/Fees" carries its own space in the
    // text.
    return row >= 1 && column >= 1 ? QLatin1Char(' ') + text : text;
}

QStringList DefaultTable::row(int row) {
    QStringList texts;
    for (int c = 0; c < Columns; ++c)
        texts << cell(c, row);
    return texts;
}

// For example, row 0 reads "Loan/Fees", "IR", "$0.00" and so on, with the padding gone.
QStringList DefaultTable::printedRow(int row) {
    QStringList texts;
    for (const QString& text : DefaultTable::row(row))
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    return texts;
}

// Every cell is quoted, and the grid's leading space stays inside the quotes, e.g. "$95,000.00","
// 8.750%". Every row, the last one included, ends with a newline.
QString DefaultTable::csv() {
    QString out;
    for (int r = 0; r < Rows; ++r) {
        QStringList quoted;
        for (const QString& text : row(r))
            quoted << QLatin1Char('"') + text + QLatin1Char('"');
        out += quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}
