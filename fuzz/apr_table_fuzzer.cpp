/*
 * Feeds AprTable::build fee, rate, loan and term values drawn from the fuzzer's bytes, each either
 * a raw double or a short text parsed as a field, plus loan and fee steps. The sink checks every
 * cell write: it must fall inside the table, never at cell 0,0, be non-empty and hold no NaN or
 * infinity text. After a build that returns, every APR in the result must be finite. EMathError
 * and EConvertError count as accepted outcomes, and any breach aborts so the fuzzer records the
 * input.
 */
#include "AprTable.h"
#include "CalcErrors.h"
#include "NumberText.h"
#include "RegionalSymbols.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Pulls values from the fuzzer's bytes; runs dry as zeros.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;

    // Copies at most the bytes left, so a short read leaves the rest of T zero; once size reaches
    // 0 every value is T{}, and a short input still yields a full set of values.
    template <typename T> T take() {
        T value{};
        const std::size_t n = std::min(sizeof(T), size);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }

    // Either raw bits (any double, NaN and infinities included) or a short text read as the
    // program reads a field.
    double number() {
        const std::uint8_t mode = take<std::uint8_t>();
        if (mode & 1)
            return take<double>();
        // The length byte modulo 24 gives 0 to 23 characters, then it is cut to the bytes that
        // remain.
        const std::size_t length = std::min<std::size_t>(take<std::uint8_t>() % 24, size);
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return NumberText::strToFloat(text, QLatin1Char('.'));
    }
};

struct CheckingSink : AprTable::Sink {
    void totalWritten(double) override {}
    void termReset() override {}
    void cellWritten(int column, int row, const QString& text) override {
        if (column < 0 || column >= AprTable::Columns || row < 0 || row >= AprTable::Rows ||
            (column == 0 && row == 0) || text.isEmpty())
            std::abort();
        const QString upper = text.toUpper();
        if (upper.contains(QLatin1String("NAN")) || upper.contains(QLatin1String("INF")))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process, so every run formats with the same English (United States) symbols.
    static const Regional::Symbols symbols =
        Regional::symbolsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    Bytes bytes{data, size};
    CheckingSink sink;
    try {
        AprTable::Values inputs;
        for (double& fee : inputs.fees)
            fee = bytes.number();
        inputs.rateValue = bytes.number();
        inputs.loanValue = bytes.number();
        inputs.termValue = bytes.number();
        // The C++ remainder keeps the sign, so an int8 yields a step in -10..10; for example, -25
        // % 11 is -3.
        inputs.loanStep = bytes.take<std::int8_t>() % 11;
        inputs.feeStep = bytes.take<std::int8_t>() % 11;
        const AprTable::Result result = AprTable::build(inputs, sink, symbols);
        for (const auto& row : result.apr)
            for (double apr : row)
                if (!std::isfinite(apr))
                    std::abort();
    } catch (const EMathError&) {
    } catch (const EConvertError&) {
    }
    return 0;
}
