/*
 * Draws pages into a PDF held in memory, then hands the finished bytes to FileOutput. The writer
 * works at the recording resolution so the pictures play back true, and each page is scaled into
 * the layout's printable rectangle at that resolution.
 */
#include "PdfOutput.h"

#include "FileOutput.h"
#include "PagePainter.h"
#include "PrintError.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace PdfOutput {

QByteArray render(const QList<QPicture>& pages, const QPageLayout& layout, const QSizeF& pageUnits,
                  const QString& title) {
    QByteArray bytes;
    // The PDF is built in memory, so a failure part-way through leaves no file behind and write
    // only ever receives complete bytes.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw EPrintError(QStringLiteral("cannot make the PDF: %1").arg(buffer.errorString()));
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Corvalen"));
    writer.setResolution(PagePainter::recordingResolution());
    QPainter painter;
    if (!painter.begin(&writer))
        throw EPrintError(QStringLiteral("cannot make the PDF"));
    // The layout's paint rectangle measured in device pixels at the writer's resolution; drawing
    // starts at its top left.
    const QRectF printable(QPointF(0, 0), layout.paintRectPixels(writer.resolution()).size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The writer already has a first page when painting begins, so a new page is needed only
        // between pages.
        if (i > 0)
            writer.newPage();
        PagePainter::drawScaled(painter, pages[i], pageUnits, printable);
    }
    if (!painter.end())
        throw EPrintError(QStringLiteral("cannot finish the PDF"));
    // The buffer holds the whole document only after the painter has ended, which is why end is
    // checked before returning.
    return bytes;
}

void write(const QByteArray& fileName, const QList<QPicture>& pages, const QPageLayout& layout,
           const QSizeF& pageUnits, const QString& title) {
    FileOutput::write(fileName, render(pages, layout, pageUnits, title));
}

} // namespace PdfOutput
