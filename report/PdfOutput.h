#pragma once

#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QSizeF>
#include <QString>

namespace PdfOutput {

// Writes pages laid out on a printable area of `pageUnits` to a PDF file, one page per sheet,
// each scaled into the printable area of `layout`. Raises EPrintError when the file cannot be
// written.
void write(const QString& fileName, const QList<QPicture>& pages, const QPageLayout& layout,
           const QSizeF& pageUnits, const QString& title);

} // namespace PdfOutput
