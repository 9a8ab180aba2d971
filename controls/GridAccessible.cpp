/*
 * Presents `TStringAlignGrid` to accessibility tools as a table. Children are numbered in reading
 * order: first the fixed row's column headers without the corner, then each later row's header and
 * cells. `childIndex` and `childInterface` convert between grid coordinates and that numbering.
 * Cell interfaces are created lazily, registered with QAccessible, and their ids are kept in
 * `m_children`. Each `GridCellAccessible` holds a QPointer to the grid and reads its text anew on
 * every query. The table interface leaves out the fixed row and column, so table cell (row,
 * column) is grid cell (column + 1, row + 1).
 */
#include "GridAccessible.h"

#include "StringAlignGrid.h"

#include <QWindow>

namespace {

// One grid cell: a header when it lies in the fixed row or column, else a table cell.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleTextInterface {
public:
    GridCellAccessible(TStringAlignGrid* grid, int column, int row)
        : m_grid(grid)
        , m_column(column)
        , m_row(row) {}

    int column() const { return m_column; }
    int row() const { return m_row; }

    // The QPointer goes null when the grid is destroyed, which invalidates every cell interface
    // that tools still hold.
    bool isValid() const override { return m_grid; }
    // A cell has no QObject of its own; the table finds it by its coordinates instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (!m_grid)
            return QString();
        if (t == QAccessible::Name)
            return m_grid->cell(m_column, m_row);
        // Only body cells get a description, built from their row header, column header and own
        // text by `readingText`.
        if (t == QAccessible::Description && m_column > 0 && m_row > 0)
            return TStringAlignGrid::readingText(m_grid->cell(0, m_row), m_grid->cell(m_column, 0),
                                                 m_grid->cell(m_column, m_row));
        return QString();
    }

    QRect rect() const override {
        if (!m_grid || !m_grid->model())
            return QRect();
        // The model indexes by (row, column), the reverse of the grid's (column, row) order used
        // here.
        const QRect local = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
        // `visualRect` is relative to the viewport, so its corner is mapped from the viewport to
        // screen coordinates.
        return QRect(m_grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override {
        // Row 0 is tested first. The corner (0, 0) would count as a column header, but
        // `childIndex` never gives it an index.
        if (m_row == 0)
            return QAccessible::ColumnHeader;
        if (m_column == 0)
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!m_grid)
            return state;
        const QAccessibleInterface* table = parent();
        // A cell is hidden or offscreen exactly when its table is.
        const QAccessible::State tableState = table ? table->state() : QAccessible::State();
        state.invisible = tableState.invisible;
        state.offscreen = tableState.offscreen;
        state.disabled = !m_grid->isEnabled();
        if (role() == QAccessible::Cell) {
            state.focusable = true;
            // Only the cell the grid is reading, and only while the grid has focus, reports focus.
            state.focused = m_grid->hasFocus() && m_grid->readingCell() == QPoint(m_column, m_row);
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // Table cell: one grid cell each, headed by the fixed row and column.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return headerCells(m_column, 0);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return headerCells(0, m_row); }
    // Indexes exclude the fixed column and row. Header cells therefore get -1, and body cell (1,
    // 1) is table cell (0, 0).
    int columnIndex() const override { return m_column - 1; }
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Text: the cell's whole text, read-only, one attribute run.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = text(QAccessible::Name);
        // Offsets past the end are cut off by `mid`: for a cell text "Total", the range 2 to 10
        // gives "tal".
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
            return QString();
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        *startOffset = offset < 0 || offset > count ? -1 : 0;
        *endOffset = offset < 0 || offset > count ? -1 : count;
        return QString();
    }

private:
    QList<QAccessibleInterface*> headerCells(int column, int row) const {
        // Headers have no headers of their own.
        if (m_row == 0 || m_column == 0 || !m_grid)
            return {};
        // Headers come from the table, so they are the same registered interfaces the table hands
        // out as children.
        auto* table = static_cast<TStringAlignGridAccessible*>(parent());
        QAccessibleInterface* header = table ? table->gridCell(column, row) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }

    QPointer<TStringAlignGrid> m_grid;
    int m_column;
    int m_row;
};

} // namespace

TStringAlignGridAccessible::TStringAlignGridAccessible(TStringAlignGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

// Zero ids are slots for cells that were never created.
TStringAlignGridAccessible::~TStringAlignGridAccessible() {
    for (QAccessible::Id id : m_children)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

TStringAlignGrid* TStringAlignGridAccessible::grid() const {
    return static_cast<TStringAlignGrid*>(widget());
}

void* TStringAlignGridAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int TStringAlignGridAccessible::childCount() const {
    const int columns = grid()->columnCount();
    const int rows = grid()->rowCount();
    // Without a model, or while it goes, the grid has no cells to read.
    if (columns < 1 || rows < 1)
        return 0;
    // For example, 4 columns and 3 rows give 3 column headers plus 2 rows of 4 (one header and 3
    // cells each), so 11 children.
    return columns - 1 + (rows - 1) * columns;
}

int TStringAlignGridAccessible::childIndex(int column, int row) const {
    const int columns = grid()->columnCount();
    if (column < 0 || row < 0 || column >= columns || row >= grid()->rowCount())
        return -1;
    // The corner (0, 0) becomes -1 here and has no child.
    if (row == 0)
        return column - 1;
    // With 4 columns, cell (2, 2) is 3 + 4 + 2 = 9.
    return columns - 1 + (row - 1) * columns + column;
}

QAccessibleInterface* TStringAlignGridAccessible::childInterface(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // When the child count differs from the cache size, the cache is reset to all zeros at the new
    // size, because each index may now name a different cell.
    if (m_children.size() != static_cast<size_t>(childCount()))
        m_children.assign(childCount(), 0);
    QAccessible::Id& id = m_children[index];
    if (!id) {
        const int columns = grid()->columnCount();
        // This inverts `childIndex`. With 4 columns, index 9 lies past the 3 headers, giving
        // column (9 - 3) % 4 = 2 and row (9 - 3) / 4 + 1 = 2. Index 2 gives column 3, row 0.
        const int column = index < columns - 1 ? index + 1 : (index - (columns - 1)) % columns;
        const int row = index < columns - 1 ? 0 : (index - (columns - 1)) / columns + 1;
        id = QAccessible::registerAccessibleInterface(new GridCellAccessible(grid(), column, row));
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* TStringAlignGridAccessible::child(int index) const {
    return childInterface(index);
}

int TStringAlignGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const GridCellAccessible*>(child);
    // Interfaces that are not grid cells get -1.
    return cell ? childIndex(cell->column(), cell->row()) : -1;
}

QAccessibleInterface* TStringAlignGridAccessible::gridCell(int column, int row) const {
    return childInterface(childIndex(column, row));
}

QAccessibleInterface* TStringAlignGridAccessible::knownGridCell(int column, int row) const {
    const int index = childIndex(column, row);
    // Unlike `gridCell`, this never creates an interface. It answers only for cells already in the
    // cache.
    return index >= 0 && static_cast<size_t>(index) < m_children.size() && m_children[index]
               ? QAccessible::accessibleInterface(m_children[index])
               : nullptr;
}

QAccessibleInterface* TStringAlignGridAccessible::childAt(int x, int y) const {
    // The point arrives in screen coordinates, while `indexAt` expects viewport coordinates.
    const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? gridCell(index.column(), index.row()) : nullptr;
}

QAccessibleInterface* TStringAlignGridAccessible::focusChild() const {
    const QPoint reading = grid()->readingCell();
    // A negative x in `readingCell` means no cell is being read.
    return grid()->hasFocus() && reading.x() >= 0 ? gridCell(reading.x(), reading.y()) : nullptr;
}

QAccessible::State TStringAlignGridAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The grid is reported read-only, whatever the widget's default state says.
    state.readOnly = true;
    return state;
}

QAccessibleInterface* TStringAlignGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // Shifts past the fixed column and row into grid coordinates.
    return gridCell(column + 1, row + 1);
}

QString TStringAlignGridAccessible::columnDescription(int column) const {
    // Headers are trimmed because the grid's texts may carry padding for alignment.
    return grid()->cell(column + 1, 0).trimmed();
}

QString TStringAlignGridAccessible::rowDescription(int row) const {
    return grid()->cell(0, row + 1).trimmed();
}

int TStringAlignGridAccessible::columnCount() const {
    // Both counts exclude the fixed column or row.
    return grid()->columnCount() - 1;
}

int TStringAlignGridAccessible::rowCount() const {
    return grid()->rowCount() - 1;
}
