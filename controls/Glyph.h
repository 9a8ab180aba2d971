#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Drawings from the resources, rendered by QtSvg itself: no image-format plugin has to be
// installed for a glyph or a picture to show.
namespace Glyph {

// The drawing at `size` device-independent pixels, for a screen of pixel ratio `ratio`.
QPixmap pixmap(const QString& resource, const QSize& size, qreal ratio);

// An icon with the drawing at `size`, at pixel ratios 1 and 2; Qt derives the disabled look.
QIcon icon(const QString& resource, const QSize& size);

} // namespace Glyph
