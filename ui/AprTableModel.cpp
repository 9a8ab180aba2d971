/*
 * Presents a fixed grid of strings, AprTable::Rows by AprTable::Columns, as a flat Qt table model.
 * Views read it through data, and code reads it through cell. The only way to write is setCell,
 * which emits dataChanged so attached views repaint. The counts never change, so the model never
 * inserts or removes rows.
 */
#include "AprTableModel.h"

AprTableModel::AprTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

int AprTableModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: an index with a valid parent has no children.
    return parent.isValid() ? 0 : AprTable::Rows;
}

int AprTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AprTable::Columns;
}

QVariant AprTableModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes that are invalid, belong to another model, fall out of range or have a
    // parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit roles share the one stored text.
        return m_grid.cells[index.row()][index.column()];
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags AprTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // For example (0,3) and (4,0) are headings, while (2,3) is selectable.
    const bool heading = index.row() == 0 || index.column() == 0;
    return Qt::ItemIsEnabled | (heading ? Qt::NoItemFlags : Qt::ItemIsSelectable);
}

// Arguments come as column then row, while storage is indexed [row][column]; out-of-range
// positions give an empty string.
QString AprTableModel::cell(int column, int row) const {
    if (column < 0 || column >= AprTable::Columns || row < 0 || row >= AprTable::Rows)
        return {};
    return m_grid.cells[row][column];
}

void AprTableModel::setCell(int column, int row, const QString& text) {
    if (column < 0 || column >= AprTable::Columns || row < 0 || row >= AprTable::Rows)
        return;
    QString& stored = m_grid.cells[row][column];
    // An unchanged text returns early, so views are not asked to repaint for nothing.
    if (stored == text)
        return;
    stored = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}
