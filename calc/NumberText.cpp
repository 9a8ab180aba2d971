/*
 * Converts between doubles and text in a locale's decimal separator and digit system. The output
 * side writes a RoundedDecimal as fixed or scientific text, mapping ASCII digits onto the run that
 * starts at the locale's zero. The input side checks integer and real text by hand, rewrites a
 * real as an ASCII C-locale string and lets strtod_l round it. Text that cannot be read raises
 * EConvertError carrying the original text.
 */
#include "NumberText.h"
#include "CalcErrors.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace NumberText {

QString localDigits(std::string_view digits, QChar zero) {
    QString text;
    text.reserve(static_cast<qsizetype>(digits.size()));
    for (char d : digits)
        text += QChar(zero.unicode() + (d - '0'));
    return text;
}

QString scientific(RoundedDecimal rounded, QChar decimal, QChar zero) {
    // Trailing zeros go first, so 1.50E20 prints as 1.5E20, and a single remaining digit prints
    // with no separator, as in 1E-5.
    rounded.dropTrailingZeros();
    QString text;
    if (rounded.negative)
        text += QLatin1Char('-');
    text += localDigits(std::string_view(rounded.digits).substr(0, 1), zero);
    if (rounded.digits.size() > 1) {
        text += decimal;
        text += localDigits(std::string_view(rounded.digits).substr(1), zero);
    }
    text += QLatin1Char('E');
    const int exponent = rounded.leadingExponent();
    if (exponent < 0)
        text += QLatin1Char('-');
    text += localDigits(std::to_string(std::abs(exponent)), zero);
    return text;
}

FixedParts fixedParts(const RoundedDecimal& rounded, int decimals) {
    const int size = static_cast<int>(rounded.digits.size());
    // Worked cases: digits "5" with lastExponent −3 give integerCount −2, integer "0" and fraction
    // "005"; digits "12" with lastExponent 2 give integerCount 4 and integer "1200"; the fraction
    // is then padded or cut to `decimals`.
    const int integerCount = size + rounded.lastExponent; // digits left of the point
    FixedParts parts;
    if (integerCount <= 0)
        parts.integer = "0";
    else if (integerCount >= size)
        parts.integer = rounded.digits + std::string(integerCount - size, '0');
    else
        parts.integer = rounded.digits.substr(0, integerCount);
    if (integerCount < 0)
        parts.fraction = std::string(-integerCount, '0') + rounded.digits;
    else if (integerCount < size)
        parts.fraction = rounded.digits.substr(integerCount);
    parts.fraction.resize(decimals, '0');
    return parts;
}

QString general(double value, int precision, QChar decimal, QChar zero) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Half of int's maximum for decimals leaves only the significance limit in force, while
    // keeping the sum formed inside roundHalfAway from overflowing.
    RoundedDecimal rounded = roundHalfAway(value, precision, std::numeric_limits<int>::max() / 2);
    if (rounded.isZero())
        return QStringLiteral("0");
    rounded.dropTrailingZeros();
    const int x = rounded.leadingExponent();
    if (x < -4 || x >= 15)
        return scientific(rounded, decimal, zero);
    // After trailing zeros are dropped, a negative lastExponent is exactly the number of fraction
    // digits needed; 0.125 has lastExponent −3, so it gets three decimals.
    const int decimals = std::max(0, -rounded.lastExponent);
    const FixedParts parts = fixedParts(rounded, decimals);
    QString text;
    if (rounded.negative)
        text += QLatin1Char('-');
    text += localDigits(parts.integer, zero);
    if (decimals > 0) {
        text += decimal;
        text += localDigits(parts.fraction, zero);
    }
    return text;
}

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The ASCII digit for `c`, an ASCII digit or one of the ten that run from `zero`; 0 otherwise.
char asciiDigit(QChar c, QChar zero) {
    if (isDigit(c))
        return static_cast<char>(c.unicode());
    if (c.unicode() >= zero.unicode() && c.unicode() <= zero.unicode() + 9)
        return static_cast<char>('0' + (c.unicode() - zero.unicode()));
    return 0;
}

// The text between leading and trailing blanks.
QStringView trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return QStringView(text).mid(begin, end - begin);
}

locale_t cLocale() {
    // Created once on first use and reused by every strToFloat call.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

std::int64_t strToInt(const QString& text) {
    const QStringView s = trimmedBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    // An empty text, or a sign alone, is no number.
    if (i == s.size())
        throw EConvertError::notInteger(text);
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        // Only ASCII digits are accepted here, unlike in strToFloat.
        if (!isDigit(s[i]))
            throw EConvertError::notInteger(text);
        value = value * 10 + (s[i].unicode() - '0');
        // Capping at int32 max + 1 lets −2147483648 through and keeps the accumulator from
        // overflowing on long digit runs; the positive bound is checked once the sign is applied.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            throw EConvertError::notInteger(text);
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        throw EConvertError::notInteger(text);
    return value;
}

double strToFloat(const QString& text, QChar decimal, QChar zero) {
    const QStringView s = trimmedBlanks(text);
    std::string c;
    c.reserve(s.size());
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        c.push_back(static_cast<char>(s[i++].unicode()));
    int mantissaDigits = 0;
    const auto digit = [&] { return i < s.size() ? asciiDigit(s[i], zero) : 0; };
    // asciiDigit yields the char 0 for a non-digit, which ends each digit loop. Mantissa digits
    // count on both sides of the separator, so "5." and ".5" both pass.
    for (; digit(); ++i, ++mantissaDigits)
        c.push_back(digit());
    if (i < s.size() && s[i] == decimal) {
        c.push_back('.');
        for (++i; digit(); ++i, ++mantissaDigits)
            c.push_back(digit());
    }
    if (mantissaDigits == 0)
        throw EConvertError::notFloat(text);
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        c.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            c.push_back(static_cast<char>(s[i++].unicode()));
        int exponentDigits = 0;
        for (; digit(); ++i, ++exponentDigits)
            c.push_back(digit());
        if (exponentDigits == 0)
            throw EConvertError::notFloat(text);
    }
    // Any text left over, such as a second separator or a group separator, rejects the whole
    // input.
    if (i != s.size())
        throw EConvertError::notFloat(text);
    // The shape is checked above; strtod_l only rounds it, independent of the process locale.
    const double value = strtod_l(c.c_str(), nullptr, cLocale());
    // A value beyond double's range comes back infinite from strtod_l and is reported as not a
    // number too.
    if (!std::isfinite(value))
        throw EConvertError::notFloat(text);
    return value;
}

double strToFloat(const QString& text, const Regional::Symbols& symbols) {
    return strToFloat(text, symbols.decimal, symbols.zero);
}

} // namespace NumberText
