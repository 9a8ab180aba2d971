#include "QuotedText.h"

#include <QList>

namespace {

bool isControl(char32_t c) {
    // These are the C0 controls, DEL, the C1 controls and the Unicode line and paragraph
    // separators.
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

QString byteEscape(unsigned value) {
    return QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
}

QString shown(char32_t c) {
    if (!isControl(c))
        return QString::fromUcs4(&c, 1);
    // The only controls above 0xff are U+2028 and U+2029, which get four hex digits.
    return c > 0xff ? QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'))
                    : byteEscape(c);
}

// The character of a valid UTF-8 sequence at `at`, and its length; length 0 when invalid.
std::pair<char32_t, qsizetype> utf8At(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    // A lead from 0xf0 takes four bytes, from 0xe0 three, otherwise two. Leads 0x80..0xc1 or above
    // 0xf4 never start a valid sequence, and a sequence running past the end is rejected.
    const qsizetype length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (lead < 0xc2 || lead > 0xf4 || at + length > bytes.size())
        return {0, 0};
    // This masks off the length marker; for length 3, 0x7f >> 3 = 0x0f keeps the lead's low four
    // bits.
    char32_t c = lead & (0x7f >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Rejects overlong forms, values past U+10FFFF and surrogates; for example, E0 80 80 decodes
    // to 0, which is below 0x800.
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return {0, 0};
    return {c, length};
}

// The ellipsis is added only when there are more pieces than limit, so callers collect at most
// limit+1 pieces and the extra one marks the cut. With limit 0, any non-empty input yields just
// the ellipsis.
QString joined(const QList<QString>& pieces, qsizetype limit) {
    QString out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i == limit)
            return out + QChar(0x2026);
        out += pieces[i];
    }
    return out;
}

} // namespace

namespace QuotedText {

QString escaped(QStringView text, qsizetype limit) {
    QList<QString> pieces;
    for (char32_t c : text.toUcs4()) {
        pieces << shown(c);
        // Stops once limit+1 pieces exist, enough for joined to detect truncation.
        if (pieces.size() > limit)
            break;
    }
    return joined(pieces, limit);
}

QString escaped(const QByteArray& bytes, qsizetype limit) {
    QList<QString> pieces;
    for (qsizetype at = 0; at < bytes.size() && pieces.size() <= limit;) {
        const auto [c, length] = utf8At(bytes, at);
        pieces << (length ? shown(c) : byteEscape(static_cast<unsigned char>(bytes[at])));
        // An invalid byte advances by one, so decoding resumes at the very next byte.
        at += length ? length : 1;
    }
    return joined(pieces, limit);
}

} // namespace QuotedText
