/*
 * Reads a locale's number conventions once into a Symbols value: the decimal separator, the group
 * separator and group sizes, the digit zero, and the positive and negative currency patterns. Each
 * is found by formatting sample numbers and inspecting the text the locale produces.
 */
#include "RegionalSymbols.h"

namespace {

// The currency form of a locale, with the sentinel number 1 turned into a placeholder.
QString currencyPattern(const QLocale& locale, double sentinel) {
    QString text = locale.toCurrencyString(sentinel, locale.currencySymbol(), 0);
    const QString one = locale.toString(1);
    const qsizetype at = text.lastIndexOf(one);
    // Without the locale's text for 1 in the result, the pattern falls back to a bare number,
    // hyphen-prefixed when negative.
    if (at < 0)
        return sentinel < 0 ? QStringLiteral("-%1") : QStringLiteral("%1");
    return text.replace(at, one.size(), QStringLiteral("%1"));
}

} // namespace

namespace Regional {

QLocale effective(const QLocale& requested) {
    if (requested.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return requested;
}

Symbols symbolsOf(const QLocale& requested) {
    const QLocale locale = effective(requested);
    Symbols s;
    s.decimal = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.group = locale.groupSeparator();
    s.zero = locale.zeroDigit().size() == 1 ? locale.zeroDigit().at(0) : QLatin1Char('0');
    // Group sizes as the locale writes a long number, e.g. 1,234,567,890 or 1,23,45,67,890.
    const QString sample = locale.toString(1234567890LL);
    // Sizes come from the distances between the last two separators, so "1,23,45,67,890" gives 3
    // then 2; with no separator the defaults of 3 stay.
    const qsizetype last = s.group.isEmpty() ? -1 : sample.lastIndexOf(s.group);
    if (last >= 0) {
        s.primaryGroup = static_cast<int>(sample.size() - last - s.group.size());
        const qsizetype previous = sample.lastIndexOf(s.group, last - 1);
        if (previous >= 0)
            s.secondaryGroup = static_cast<int>(last - previous - s.group.size());
        else
            s.secondaryGroup = s.primaryGroup;
    }
    s.positiveCurrency = currencyPattern(locale, 1.0);
    s.negativeCurrency = currencyPattern(locale, -1.0);
    return s;
}

} // namespace Regional
