#pragma once

#include "PageGeometry.h"

#include <QAccessibleWidget>

#include <QStringList>
#include <QWidget>

class QPicture;

// One sheet of paper on the preview's grey desk, drawn at a given scale.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // Shows `page` (null for a blank sheet) laid out on `geometry`, at `scale` screen pixels per
    // layout unit; the widget takes the sheet's size plus the preview margin.
    void showSheet(const QPicture* page, const PageGeometry& geometry, qreal scale);
    // What the sheet shows in reading order, one line each (empty for a blank sheet).
    const QStringList& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPicture* m_page = nullptr;
    PageGeometry m_geometry;
    qreal m_scale = 1.0;
    QStringList m_lines;
};

// The sheet as assistive tools read it: a document whose text is the page's lines.
class PreviewPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PreviewPageAccessible(PreviewPage* page);
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return m_caret; }
    void setCursorPosition(int position) override { m_caret = position; }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString all() const;
    int m_caret = 0;
};
