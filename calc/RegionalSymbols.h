#pragma once

#include <QLocale>
#include <QString>

// The symbols numbers are shown and read with, taken from a locale once by the caller and handed
// to the arithmetic as a value.
namespace Regional {

struct Symbols {
    QChar decimal;
    QString group;
    int primaryGroup = 3;
    int secondaryGroup = 3;
    QChar zero;
    QString positiveCurrency; // pattern holding %1 where the number goes
    QString negativeCurrency;
};

// The locale numbers follow for `requested`: United States conventions stand in for the C/POSIX
// locale, which has none of its own.
QLocale effective(const QLocale& requested);

// The symbols of the effective locale of `locale`.
Symbols symbolsOf(const QLocale& locale);

} // namespace Regional
