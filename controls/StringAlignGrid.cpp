/*
 * Shows a table model as a read-only grid whose row 0 and column 0 act as headings, and paints
 * every cell through CellDelegate from the colour rules of cellBackground and cellForeground. The
 * mouse and key handlers never call the base, so neither moves the current cell; setCurrentCell
 * does, and a left press and release on cells emits clicked. Keyboard reading uses a separate
 * mark, m_reading: startReading sets it, the arrow keys move it, and losing the focus clears it.
 * Each move of the mark and each changed text is announced through the grid's
 * TStringAlignGridAccessible interface.
 */
#include "StringAlignGrid.h"

#include "ControlAccessible.h"
#include "GridAccessible.h"
#include "Look.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace {

// Paints every cell itself, so the highlight rules hold whatever the style does.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TStringAlignGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    // Background, text and reading mark are drawn in that order. The dashed frame is inset 2
    // pixels at the top and left and 3 at the bottom and right of the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int column = index.column();
        const int row = index.row();
        painter->fillRect(option.rect, m_grid->cellBackground(column, row));
        painter->setPen(m_grid->cellForeground(column, row));
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        if (m_grid->readingCell() == QPoint(column, row)) {
            QPen mark(TStringAlignGrid::ReadingMarkColor, 2, Qt::DashLine);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(2, 2, -3, -3));
        }
    }

private:
    TStringAlignGrid* m_grid;
};

} // namespace

const QColor TStringAlignGrid::FixedColor = Look::Silver;
const QColor TStringAlignGrid::SelectedColor = Look::Yellow;
const QColor TStringAlignGrid::SelectedFontColor(0xFF, 0x00, 0x00);
const QColor TStringAlignGrid::ReadingMarkColor(0x00, 0x00, 0x80);

TStringAlignGrid::TStringAlignGrid(QWidget* parent)
    : QTableView(parent) {
    ControlAccessible::install();
    // The headings are the model's own row 0 and column 0, so the header sections are hidden. A
    // minimum of 1 lets setColumnWidths and setRowHeights set sizes below the style's default
    // minimum.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab never lands on the grid; keyboard use begins through startReading.
    setFocusPolicy(Qt::ClickFocus);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new CellDelegate(this));
}

QString TStringAlignGrid::cell(int column, int row) const {
    const QAbstractItemModel* cells = model();
    // The model takes (row, column), the reverse of this method. Outside the model the index is
    // invalid and its data converts to an empty string.
    return cells ? cells->index(row, column).data().toString() : QString();
}

int TStringAlignGrid::columnCount() const {
    return model() ? model()->columnCount() : 0;
}

int TStringAlignGrid::rowCount() const {
    return model() ? model()->rowCount() : 0;
}

void TStringAlignGrid::setCurrentCell(int row, int column) {
    if (model())
        setCurrentIndex(model()->index(row, column));
}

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

QColor TStringAlignGrid::cellBackground(int column, int row) const {
    if (column == 0 || row == 0)
        return FixedColor;
    // The first matching rule wins. A fixed cell stays silver even when it is current, and a
    // current cell at (2, 3) is yellow even when column 2 is the highlighted one.
    if (column == currentColumn() && row == currentRow())
        return SelectedColor;
    if (column == m_colorColumn && m_columnColor.isValid())
        return m_columnColor;
    if (row == m_colorRow && m_rowColor.isValid())
        return m_rowColor;
    return Qt::white;
}

QColor TStringAlignGrid::cellForeground(int column, int row) const {
    const bool selected = column > 0 && row > 0 && column == currentColumn() && row == currentRow();
    return selected ? SelectedFontColor : QColor(Qt::black);
}

// A width of 20 gives sections of 21 pixels, the extra pixel for the grid line.
void TStringAlignGrid::setColumnWidths(int width) {
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width + 1);
}

void TStringAlignGrid::setRowHeights(int height) {
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height + 1);
}

QString TStringAlignGrid::readingText(const QString& rowHeading, const QString& columnHeading,
                                      const QString& text) {
    // (" R1 ", "C2", "x ") reads as "R1, C2, x".
    return rowHeading.trimmed() + QStringLiteral(", ") + columnHeading.trimmed() +
           QStringLiteral(", ") + text.trimmed();
}

bool TStringAlignGrid::startReading(QWidget* returnTo, int column, int row) {
    // A grid without a cell past its fixed row and column has nothing to read.
    if (!isEnabled() || !isVisible() || columnCount() < 2 || rowCount() < 2)
        return false;
    m_returnTo = returnTo;
    setFocus(Qt::ShortcutFocusReason);
    // Leaving the field may rebuild the table and show a message that keeps the focus away.
    if (!hasFocus())
        return false;
    // Clamped into the non-fixed cells: column 0 in a 5-column grid becomes 1, and column 9
    // becomes 4.
    setReading(
        QPoint(std::clamp(column, 1, columnCount() - 1), std::clamp(row, 1, rowCount() - 1)));
    return true;
}

void TStringAlignGrid::leaveReading() {
    // Cleared first, so a second call does nothing. Moving the focus away ends the reading through
    // focusOutEvent. If the field cannot take the focus, the mark stays.
    QPointer<QWidget> target = std::exchange(m_returnTo, nullptr);
    // Without a field to go back to, the grid keeps the focus rather than drop it.
    if (target && target->isEnabled() && target->isVisible())
        target->setFocus(Qt::ShortcutFocusReason);
}

void TStringAlignGrid::moveReading(int columns, int rows) {
    // Clamped the same way, so a step past an edge stays put. Home and End pass a whole row's
    // width and stop at column 1 or at the last column.
    const QPoint next(std::clamp(m_reading.x() + columns, 1, columnCount() - 1),
                      std::clamp(m_reading.y() + rows, 1, rowCount() - 1));
    setReading(next);
}

void TStringAlignGrid::setReading(QPoint cell) {
    // The cell that was left is told before the one reached; tellCellFocus passes over a side that
    // is (-1, -1).
    const QPoint left = std::exchange(m_reading, cell);
    if (left == cell)
        return;
    viewport()->update();
    tellCellFocus(left);
    tellCellFocus(cell);
}

void TStringAlignGrid::tellCellFocus(QPoint cell) {
    // Nothing is sent unless the grid's interface is a TStringAlignGridAccessible that has an
    // interface for the cell.
    QAccessibleInterface* table =
        cell.x() >= 0 ? QAccessible::queryAccessibleInterface(this) : nullptr;
    auto* grid = table ? dynamic_cast<TStringAlignGridAccessible*>(table) : nullptr;
    QAccessibleInterface* iface = grid ? grid->gridCell(cell.x(), cell.y()) : nullptr;
    if (!iface)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // No focus event: the bridge would withdraw the table's, and readers would never name it.
    QAccessible::State focused;
    focused.focused = true;
    QAccessibleStateChangeEvent event(iface, focused);
    QAccessible::updateAccessibility(&event);
#else
    // This bridge passes on no focused states; it withdraws the previous focus by itself.
    if (iface->state().focused) {
        // Sent only when the cell's interface reports the focused state, which that interface
        // decides.
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void TStringAlignGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // An invalid corner gives no range to walk; the base has already done its own update.
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            tellCellText(column, row);
}

void TStringAlignGrid::tellCellText(int column, int row) {
    auto* grid =
        dynamic_cast<TStringAlignGridAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!grid)
        return;
    const auto tell = [grid](int c, int r, QAccessible::Event change) {
        if (QAccessibleInterface* iface = grid->knownGridCell(c, r)) {
            QAccessibleEvent event(iface, change);
            QAccessible::updateAccessibility(&event);
        }
    };
    tell(column, row, QAccessible::NameChanged);
    // A heading is part of the reading text of each cell in its row or column.
    if (column == 0 && row == 0)
        return;
    // A heading widens the range to the cells it heads. In a 5-column grid a change to (0, 3)
    // tells cells (1, 3) to (4, 3), and a change to (2, 0) tells column 2 from row 1 down. The
    // corner heads nothing.
    const QRect read(column == 0 ? 1 : column, row == 0 ? 1 : row,
                     column == 0 ? columnCount() - 1 : 1, row == 0 ? rowCount() - 1 : 1);
    for (int r = read.top(); r <= read.bottom(); ++r)
        for (int c = read.left(); c <= read.right(); ++c)
            tell(c, r, QAccessible::DescriptionChanged);
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event) {
    // Only the reading mark moves; the current cell stays the table's marked cell.
    if (m_reading.x() < 0) {
        // Not reading, so the key goes on to the parent.
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        moveReading(-1, 0);
        break;
    case Qt::Key_Right:
        moveReading(1, 0);
        break;
    case Qt::Key_Up:
        moveReading(0, -1);
        break;
    case Qt::Key_Down:
        moveReading(0, 1);
        break;
    case Qt::Key_Home:
        moveReading(-columnCount(), 0);
        break;
    case Qt::Key_End:
        moveReading(columnCount(), 0);
        break;
    case Qt::Key_Escape:
    case Qt::Key_F6:
        leaveReading();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void TStringAlignGrid::focusOutEvent(QFocusEvent* event) {
    // A popup menu only borrows the keyboard: the grid gets it back, and the mark stays for it.
    if (event->reason() != Qt::PopupFocusReason)
        setReading(QPoint(-1, -1));
    QTableView::focusOutEvent(event);
}

void TStringAlignGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Calls QAbstractItemView's version and passes over QTableView's.
    QAbstractItemView::currentChanged(current, previous);
}

void TStringAlignGrid::selectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
    // Passes over QTableView's override in the same way.
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TStringAlignGrid::mousePressEvent(QMouseEvent* event) {
    // The base would make the pressed cell current, whatever the button.
    if (event->button() == Qt::LeftButton)
        m_leftPressOnCell = indexAt(event->position().toPoint()).isValid();
    // Accepted, so the press does not travel on to the parent.
    event->accept();
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Routed as a press, so the second click of a double click sets m_leftPressOnCell again and
    // its release emits clicked like the first.
    mousePressEvent(event);
}

void TStringAlignGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging would carry the current cell along.
    event->accept();
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // std::exchange clears the flag on every left release, so a release with no matching press on
    // a cell emits nothing.
    if (event->button() != Qt::LeftButton || !std::exchange(m_leftPressOnCell, false))
        return;
    // Released over another cell it is still a click on the grid, which rebuilds the table.
    if (indexAt(event->position().toPoint()).isValid())
        emit clicked();
}
