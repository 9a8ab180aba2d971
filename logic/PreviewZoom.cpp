/*
 * Turns view and page sizes into whole percentages, floored and then clamped to Minimum..Maximum,
 * so a fitted page never exceeds the space beyond that clamp.
 */
#include "PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace PreviewZoom {

namespace {

int clamp(double percent) {
    return std::clamp(static_cast<int>(std::floor(percent)), Minimum, Maximum);
}

} // namespace

QSize pageSize(const QSizeF& natural, int percent) {
    return QSize(qRound(natural.width() * percent / 100.0),
                 qRound(natural.height() * percent / 100.0));
}

int wholePage(const QSize& view, const QSizeF& natural) {
    // A page with no area falls back to 100, which also avoids dividing by zero.
    if (natural.isEmpty())
        return 100;
    // Example: a 620x820 view and a 600x800 page give 100 across and 100 down, so the zoom is 100.
    const double across = (view.width() - 2 * Margin) * 100.0 / natural.width();
    const double down = (view.height() - 2 * Margin) * 100.0 / natural.height();
    return clamp(std::min(across, down));
}

int pageWidth(const QSize& view, const QSizeF& natural, int scrollBarExtent) {
    if (natural.isEmpty())
        return 100;
    const int zoom = clamp((view.width() - 2 * Margin) * 100.0 / natural.width());
    // When the page at this zoom is taller than the view, a vertical scroll bar will take width,
    // so the zoom is computed again for the narrower space.
    if (pageSize(natural, zoom).height() + 2 * Margin <= view.height())
        return zoom;
    return clamp((view.width() - scrollBarExtent - 2 * Margin) * 100.0 / natural.width());
}

} // namespace PreviewZoom
