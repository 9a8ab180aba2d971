/*
 * A grid of text cells built on QTableWidget, addressed column first. Row 0 and column 0 are grey
 * headings that cannot be selected. A delegate paints each cell in the colours returned by
 * cellBackground and cellForeground. The user cannot move the current cell: keys pass to the
 * parent, and presses, drags and double clicks are swallowed. A left press and a left release,
 * both over cells, emit clicked.
 */
#include "StringAlignGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

namespace {

// Paints every cell itself, so the highlight rules hold whatever the style does.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TStringAlignGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int column = index.column();
        const int row = index.row();
        painter->fillRect(option.rect, m_grid->cellBackground(column, row));
        painter->setPen(m_grid->cellForeground(column, row));
        painter->setFont(option.font);
        // Text is always centred, whatever alignment an item carries.
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    }

private:
    TStringAlignGrid* m_grid;
};

} // namespace

const QColor TStringAlignGrid::FixedColor(0xC0, 0xC0, 0xC0);
const QColor TStringAlignGrid::SelectedColor(0xFF, 0xFF, 0x00);
const QColor TStringAlignGrid::SelectedFontColor(0xFF, 0x00, 0x00);

// An item is made for every cell so that cell and setCell find one. Only cells beyond the first
// row and column are selectable.
TStringAlignGrid::TStringAlignGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab never enters the grid; only a click focuses it.
    setFocusPolicy(Qt::ClickFocus);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new CellDelegate(this));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled |
                           (r > 0 && c > 0 ? Qt::ItemIsSelectable : Qt::NoItemFlags));
            setItem(r, c, item);
        }
    }
}

QString TStringAlignGrid::cell(int column, int row) const {
    // QTableWidget takes the row first, so the arguments are swapped here.
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void TStringAlignGrid::setCell(int column, int row, const QString& text) {
    // Writing outside the grid does nothing.
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
}

// Only one column is coloured at a time. Passing an invalid QColor turns the colouring off,
// because cellBackground checks isValid.
void TStringAlignGrid::setColorCol(int column, const QColor& color) {
    m_colorColumn = column;
    m_columnColor = color;
    viewport()->update();
}

void TStringAlignGrid::setColorRow(int row, const QColor& color) {
    m_colorRow = row;
    m_rowColor = color;
    viewport()->update();
}

// Priority runs: heading, current cell, coloured column, coloured row, then white. So the current
// cell in a coloured column paints yellow.
QColor TStringAlignGrid::cellBackground(int column, int row) const {
    if (column == 0 || row == 0)
        return FixedColor;
    if (column == currentColumn() && row == currentRow())
        return SelectedColor;
    if (column == m_colorColumn && m_columnColor.isValid())
        return m_columnColor;
    if (row == m_colorRow && m_rowColor.isValid())
        return m_rowColor;
    return Qt::white;
}

QColor TStringAlignGrid::cellForeground(int column, int row) const {
    // Headings keep black text even when they are the current cell.
    const bool selected = column > 0 && row > 0 && column == currentColumn() && row == currentRow();
    return selected ? SelectedFontColor : QColor(Qt::black);
}

void TStringAlignGrid::setColumnWidths(int width) {
    // Each column is one pixel wider than asked: 69 gives 70.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width + 1);
}

void TStringAlignGrid::setRowHeights(int height) {
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height + 1);
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event) {
    // Arrow keys would move the current cell away from the table's marked cell.
    event->ignore();
}

void TStringAlignGrid::mousePressEvent(QMouseEvent* event) {
    // The base would make the pressed cell current, whatever the button.
    if (event->button() == Qt::LeftButton)
        m_leftPressOnCell = indexAt(event->position().toPoint()).isValid();
    event->accept();
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click counts as a press, so its release also emits clicked.
    mousePressEvent(event);
}

void TStringAlignGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging would carry the current cell along.
    event->accept();
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The flag is cleared on each left release, so one press can yield at most one click.
    if (event->button() != Qt::LeftButton || !std::exchange(m_leftPressOnCell, false))
        return;
    // Released over another cell it is still a click on the grid, which rebuilds the table.
    if (indexAt(event->position().toPoint()).isValid())
        emit clicked();
}
