/*
 * Turns a double into the APR table's currency and percent texts. roundHalfAway fixes the digits,
 * and NumberText splits them into integer and fraction or writes the scientific form. The regional
 * symbols supply the separator, grouping, digit zero and currency pattern.
 */
#include "DisplayFormat.h"
#include "DecimalRounding.h"
#include "NumberText.h"

namespace {

void appendDigits(QString& out, const std::string& digits, QChar zero) {
    out += NumberText::localDigits(digits, zero);
}

QString grouped(const std::string& digits, const Regional::Symbols& s) {
    QString out;
    int size = static_cast<int>(digits.size());
    // Split from the right: the primary group, then secondary groups.
    std::vector<std::string> groups;
    int end = size;
    int width = s.primaryGroup;
    // Groups are cut from the right, the first at primaryGroup width and the rest at
    // secondaryGroup; digits "1234567" with widths 3 and 2 give 12,34,567.
    while (end > 0) {
        const int begin = std::max(0, end - width);
        groups.push_back(digits.substr(begin, end - begin));
        end = begin;
        width = s.secondaryGroup;
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (it != groups.rbegin())
            out += s.group;
        appendDigits(out, *it, s.zero);
    }
    return out;
}

} // namespace

namespace DisplayFormat {

QString currency(double value, const Regional::Symbols& s) {
    const RoundedDecimal rounded = roundHalfAway(value, 10, 2);
    // A leading exponent of 10 or more means at least 11 integer digits, which the
    // 10-significant-digit limit cannot show in fixed form.
    if (!rounded.isZero() && rounded.leadingExponent() >= 10)
        return NumberText::scientific(rounded, s.decimal, s.zero);
    const NumberText::FixedParts parts = NumberText::fixedParts(rounded, 2);
    QString number = grouped(parts.integer, s);
    number += s.decimal;
    appendDigits(number, parts.fraction, s.zero);
    // A negative value that rounds to zero takes the positive pattern.
    const QString& pattern =
        rounded.negative && !rounded.isZero() ? s.negativeCurrency : s.positiveCurrency;
    return QString(pattern).replace(QLatin1String("%1"), number);
}

QString percent(double value, const Regional::Symbols& s) {
    const RoundedDecimal rounded = roundHalfAway(value, 5, 3);
    QString text(QLatin1Char(' '));
    if (!rounded.isZero() && rounded.leadingExponent() >= 5) {
        text += NumberText::scientific(rounded, s.decimal, s.zero);
    } else {
        const NumberText::FixedParts parts = NumberText::fixedParts(rounded, 3);
        // The minus here is a plain hyphen, not the locale's negative currency form.
        if (rounded.negative && !rounded.isZero())
            text += QLatin1Char('-');
        appendDigits(text, parts.integer, s.zero);
        text += s.decimal;
        appendDigits(text, parts.fraction, s.zero);
    }
    text += QLatin1Char('%');
    return text;
}

} // namespace DisplayFormat
