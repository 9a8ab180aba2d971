#pragma once

#include "AprTable.h"

#include <QAbstractTableModel>

// The APR table as data: the texts the builder wrote, which the grid shows and the chart prints.
// Row 0 and column 0 hold the headings, which cannot be selected.
class AprTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AprTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // The cells in the form the command-line program holds them, so both print the same data.
    const AprTable::Grid& grid() const { return m_grid; }

private:
    AprTable::Grid m_grid;
};
