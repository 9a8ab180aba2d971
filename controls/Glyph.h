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

// An icon of the drawing at `size`, drawn only when a button first paints it, at the pixels
// that screen asks for; the disabled and selected looks are the style's, as for any icon.
QIcon icon(const QString& resource, const QSize& size);

} // namespace Glyph
