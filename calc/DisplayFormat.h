#pragma once

#include "RegionalSymbols.h"

#include <QString>

// The two display formats of the APR table, in the regional symbols the caller hands in.
namespace DisplayFormat {

// Currency: two decimals, at most 10 significant digits, the locale's symbol, grouping and
// negative form; beyond 10 integer digits the general scientific form without symbol.
QString currency(double value, const Regional::Symbols& symbols);

// Percent: a space, three decimals with at most 5 significant digits, no grouping, then "%";
// beyond 5 integer digits the general scientific form between the space and the "%". Digits and
// separator are the locale's, as in the currency text beside it.
QString percent(double value, const Regional::Symbols& symbols);

} // namespace DisplayFormat
