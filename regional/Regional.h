#pragma once

#include "RegionalSymbols.h"

#include <QLocale>

// The program's regional setting: the system's, or United States conventions where the system
// has none (the C/POSIX locale). The windows and the report read it; the arithmetic is handed
// its symbols.
namespace Regional {

QLocale locale();
void setLocale(const QLocale& locale);

// Cached symbols of the current locale.
const Symbols& symbols();
QChar decimalSeparator();

} // namespace Regional
