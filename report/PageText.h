#pragma once

#include <QStringList>

class QPicture;

// The texts a laid-out page draws, in reading order: one line per baseline from the top, the
// pieces of a line from the left, joined by spaces. What a screen reader reads of the page.
namespace PageText {

QStringList lines(const QPicture& page);

} // namespace PageText
