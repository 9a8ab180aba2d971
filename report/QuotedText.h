#pragma once

#include <QByteArray>
#include <QString>

// User input as an error message shows it: control characters and bytes that are not UTF-8 as
// \xNN escapes, and anything past `limit` characters cut off with "…".
namespace QuotedText {

inline constexpr qsizetype Limit = 40;

QString escaped(QStringView text, qsizetype limit = Limit);
QString escaped(const QByteArray& bytes, qsizetype limit = Limit);

} // namespace QuotedText
