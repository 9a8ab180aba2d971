#pragma once

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QSizeF>
#include <QString>

namespace PdfOutput {

// The PDF of pages laid out on a printable area of `pageUnits`, one page per sheet, each scaled
// into the printable area of `layout`. Raises EPrintError when the PDF cannot be made.
QByteArray render(const QList<QPicture>& pages, const QPageLayout& layout, const QSizeF& pageUnits,
                  const QString& title);

// Renders the pages and writes them to the file at the path `fileName` with FileOutput::write:
// complete or not at all, EPrintError naming the file and the reason otherwise.
void write(const QByteArray& fileName, const QList<QPicture>& pages, const QPageLayout& layout,
           const QSizeF& pageUnits, const QString& title);

} // namespace PdfOutput
