/*
 * Holds the program's locale and the symbols derived from it in two function-local statics, each
 * filled on first read. setLocale replaces the locale and drops the cached symbols, so the next
 * symbols() call derives them again from the new locale.
 */
#include "Regional.h"

#include <optional>

namespace {

std::optional<QLocale>& current() {
    static std::optional<QLocale> locale;
    return locale;
}

std::optional<Regional::Symbols>& cache() {
    static std::optional<Regional::Symbols> symbols;
    return symbols;
}

} // namespace

namespace Regional {

QLocale locale() {
    if (!current())
        current() = effective(QLocale::system());
    return *current();
}

void setLocale(const QLocale& locale) {
    current() = effective(locale);
    cache().reset();
}

const Symbols& symbols() {
    if (!cache())
        cache() = symbolsOf(locale());
    return *cache();
}

QChar decimalSeparator() {
    return symbols().decimal;
}

} // namespace Regional
