/*
 * Maximises when the free area is the whole screen or is empty, and uses the whole screen as the
 * frame when the free area is empty.
 */
#include "PreviewPlacement.h"

PreviewPlacement PreviewPlacement::forDesktop(const DesktopArea& desktop) {
    PreviewPlacement placement;
    placement.maximise = desktop.available == desktop.screen || desktop.available.isEmpty();
    placement.frame = desktop.available.isEmpty() ? desktop.screen : desktop.available;
    return placement;
}
