#pragma once

#include <QColor>
#include <QPointer>
#include <QTableView>

// A string grid over a table model, with one fixed row and column, centred texts, one
// highlighted column and row, and a single current cell painted yellow with red text. It never
// edits and never scrolls. Only the program moves the current cell; the mouse only clicks. A
// keyboard user reads it through a reading mark of its own, which the arrow keys move and which
// never touches the current cell.
class TStringAlignGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);

    // The text the model holds for the cell, empty outside it.
    QString cell(int column, int row) const;
    int columnCount() const;
    int rowCount() const;

    // A selection one cell large.
    void setCurrentCell(int row, int column);
    int currentColumn() const { return currentIndex().column(); }
    int currentRow() const { return currentIndex().row(); }

    void setColorCol(int column, const QColor& color);
    void setColorRow(int row, const QColor& color);
    QColor colorCol(int column) const { return column == m_colorColumn ? m_columnColor : QColor(); }
    QColor colorRow(int row) const { return row == m_colorRow ? m_rowColor : QColor(); }

    // The background a cell is painted with, from the fixed, highlight and selection rules.
    QColor cellBackground(int column, int row) const;
    QColor cellForeground(int column, int row) const;

    // Widths and heights of the cells alone; each grid line adds one pixel.
    void setColumnWidths(int width);
    void setRowHeights(int height);

    // Takes the focus for reading from the keyboard, the mark on (column, row); Esc or
    // leaveReading() hands the focus back to `returnTo`. False when the grid cannot take it.
    bool startReading(QWidget* returnTo, int column, int row);
    void leaveReading();
    // The cell being read, or (-1, -1) when the grid is not read from the keyboard.
    QPoint readingCell() const { return m_reading; }
    // How a cell is read out: its row's heading, its column's heading, then its own text.
    static QString readingText(const QString& rowHeading, const QString& columnHeading,
                               const QString& text);

    static const QColor FixedColor;
    static const QColor ReadingMarkColor;
    static const QColor SelectedColor;
    static const QColor SelectedFontColor;

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The base would announce each current and selected cell as focused, wherever the focus is.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Readers keep what a cell said until told it changed: every changed text is told.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_colorColumn = -1;
    QColor m_columnColor;
    int m_colorRow = -1;
    QColor m_rowColor;
    bool m_leftPressOnCell = false;
    QPoint m_reading{-1, -1};
    QPointer<QWidget> m_returnTo;

    void moveReading(int columns, int rows);
    // Moves the mark, (-1, -1) for none, telling which cell lost and which gained the focus.
    void setReading(QPoint cell);
    void tellCellFocus(QPoint cell);
    // A cell's name, and the reading text of every cell it heads, changed.
    void tellCellText(int column, int row);
};
