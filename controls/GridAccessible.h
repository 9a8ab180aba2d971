#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class TStringAlignGrid;

// The grid as assistive tools read it: a table of the non-fixed cells whose row headers are the
// fixed column's texts and whose column headers are the fixed row's. Cells are read from the
// grid each time they are asked, so they always tell what the grid shows.
class TStringAlignGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TStringAlignGridAccessible(TStringAlignGrid* grid);
    ~TStringAlignGridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The interface of the grid cell (column, row) as the grid numbers them: fixed cells are
    // headers; the corner has none.
    QAccessibleInterface* gridCell(int column, int row) const;
    // The same, but only when a tool has already asked for that cell: nothing to correct else.
    QAccessibleInterface* knownGridCell(int column, int row) const;

    TStringAlignGrid* grid() const;

private:
    // Children in reading order: the column headers, then each row's header and cells.
    QAccessibleInterface* childInterface(int index) const;
    int childIndex(int column, int row) const;

    mutable std::vector<QAccessible::Id> m_children;
};
