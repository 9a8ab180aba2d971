/*
 * Draws one preview sheet: a shadowed white page at a given scale, with a recorded QPicture drawn
 * into its printable area. It also keeps the page's text lines, which an accessibility interface
 * exposes as a read-only document: its name is the first line, its value the whole text, and it
 * has no selection or character geometry. The accessible factory is installed once, when the first
 * page widget is made.
 */
#include "PreviewPage.h"

#include "PageText.h"
#include "PreviewZoom.h"

#include <QAccessible>
#include <QPainter>
#include <QPicture>

PreviewPage::PreviewPage(QWidget* parent)
    : QWidget(parent) {
    // A function-local static, so the factory is installed once per process, however many pages
    // are created.
    static const bool accessible = [] {
        QAccessible::installFactory(&PreviewPageAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    // The sheet never takes focus, so keys stay with the preview window.
    setFocusPolicy(Qt::NoFocus);
}

void PreviewPage::showSheet(const QPicture* page, const PageGeometry& geometry, qreal scale) {
    // The text is extracted again only for a new picture or when none is cached; a blank sheet
    // yields an empty list.
    if (page != m_page || m_lines.isEmpty())
        m_lines = page ? PageText::lines(*page) : QStringList();
    m_page = page;
    m_geometry = geometry;
    m_scale = scale;
    // Example: paper 210 wide at scale 2 gives a sheet 420 pixels wide, and the widget adds one
    // preview margin on each side.
    const QSize sheet(qRound(geometry.paper.width() * scale),
                      qRound(geometry.paper.height() * scale));
    resize(sheet + QSize(2 * PreviewZoom::Margin, 2 * PreviewZoom::Margin));
    update();
}

void PreviewPage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect sheet(PreviewZoom::Margin, PreviewZoom::Margin, width() - 2 * PreviewZoom::Margin,
                      height() - 2 * PreviewZoom::Margin);
    // A dark copy offset by 3 pixels down and right, drawn first, forms the shadow.
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    if (!m_page)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setClipRect(sheet);
    // The picture's origin is the printable area's top left, scaled and placed on the sheet. The
    // clip keeps drawing inside the sheet.
    painter.translate(sheet.topLeft() + m_geometry.printable.topLeft() * m_scale);
    painter.scale(m_scale, m_scale);
    painter.drawPicture(0, 0, *m_page);
}

PreviewPageAccessible::PreviewPageAccessible(PreviewPage* page)
    : QAccessibleWidget(page, QAccessible::Document) {}

QAccessibleInterface* PreviewPageAccessible::create(const QString&, QObject* object) {
    if (auto* page = qobject_cast<PreviewPage*>(object))
        return new PreviewPageAccessible(page);
    return nullptr;
}

void* PreviewPageAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString PreviewPageAccessible::all() const {
    return static_cast<PreviewPage*>(widget())->lines().join(QLatin1Char('\n'));
}

QString PreviewPageAccessible::text(QAccessible::Text t) const {
    const QStringList& lines = static_cast<PreviewPage*>(widget())->lines();
    // With no name set, the first line of the page serves as its name, or an empty string for a
    // blank sheet.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return lines.isEmpty() ? QString() : lines.first();
    if (t == QAccessible::Value)
        return all();
    return QAccessibleWidget::text(t);
}

QString PreviewPageAccessible::text(int startOffset, int endOffset) const {
    const QString text = all();
    // An end of -1 means up to the end. Example: with the text abc, (1, -1) gives bc; a start past
    // the end gives an empty string.
    if (endOffset < 0)
        endOffset = static_cast<int>(text.size());
    if (startOffset < 0 || endOffset < startOffset || startOffset > text.size())
        return QString();
    return text.mid(startOffset, endOffset - startOffset);
}

int PreviewPageAccessible::characterCount() const {
    return static_cast<int>(all().size());
}

QString PreviewPageAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    *startOffset = offset < 0 || offset > count ? -1 : 0;
    *endOffset = offset < 0 || offset > count ? -1 : count;
    return QString();
}
