/*
 * Builds a NumericEditModel with random decimals 0..9 and a random separator. It starts either
 * from a scaled integer value or from random text, then runs random operations until the bytes run
 * out. check runs after every step, and fail prints the text, caret, selection and decimals before
 * aborting, so a crash shows the broken state. The shaped flag turns on the shape and finite-value
 * checks only once the text is known to come from format: after setValue, or after a setDecimals
 * that did not throw.
 */
#include "CalcErrors.h"
#include "NumericEditModel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

// Random keys, caret and selection moves, cuts, pastes and decimal changes on the numeric
// field's model; after every step the text must keep its shape and the caret stay inside it.
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An optional minus, one or more digits, then with decimals the separator and that many digits.
bool isShaped(const QString& text, int decimals, QChar separator) {
    // Only one leading minus is skipped; a second minus stops the digit scan.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype firstDigit = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // At least one digit is required, so a bare minus is out of shape.
    if (i == firstDigit)
        return false;
    if (decimals == 0)
        return i == text.size();
    // Example with decimals 2 and text "-12.50": the digits end at index 3, the separator follows,
    // and exactly 2 characters remain.
    if (i == text.size() || text[i] != separator)
        return false;
    ++i;
    if (text.size() - i != decimals)
        return false;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const char* what, const NumericEditModel& model) {
    std::fprintf(stderr, "%s: text '%s' caret %d selection %d decimals %d\n", what,
                 qPrintable(model.text()), model.caret(), model.selectionLength(),
                 model.decimals());
    std::abort();
}

// These bounds hold for any text. The caret is the selection start, so caret plus selection length
// may reach the end but never pass it.
void check(const NumericEditModel& model, bool shaped) {
    if (model.text().size() != model.length())
        fail("length", model);
    if (model.caret() < 0 || model.caret() > model.length())
        fail("caret outside the text", model);
    if (model.selectionLength() < 0 || model.caret() + model.selectionLength() > model.length())
        fail("selection outside the text", model);
    if (!shaped)
        return;
    if (!isShaped(model.text(), model.decimals(), model.separator()))
        fail("text out of shape", model);
    // value() parses the text. A finite result passes, and so does an EConvertError; only NaN or
    // infinity fails.
    try {
        if (!std::isfinite(model.value()))
            fail("value not finite", model);
    } catch (const EConvertError&) {
        // Beyond the double range: the conversion error, never infinity.
    }
}

// These are the keys keyPress acts on; the separator counts only when decimals are above 0. Any
// other key typed without a selection must leave the text unchanged.
bool isAccepted(QChar key, const NumericEditModel& model) {
    return isDigit(key) || key == QLatin1Char('-') || key == NumericEditModel::Backspace ||
           (key == model.separator() && model.decimals() > 0);
}

// Digits take three of the seven choices so that typing dominates. Case 6 draws any UTF-16 unit,
// which includes letters, control codes and the separator not in use.
QChar pickKey(FuzzedDataProvider& data, QChar separator) {
    switch (data.ConsumeIntegralInRange(0, 6)) {
    case 0:
    case 1:
    case 2:
        return QChar(u'0' + data.ConsumeIntegralInRange(0, 9));
    case 3:
        return separator;
    case 4:
        return QLatin1Char('-');
    case 5:
        return NumericEditModel::Backspace;
    default:
        return QChar(data.ConsumeIntegral<char16_t>());
    }
}

QString pickText(FuzzedDataProvider& data, QChar separator, int maxLength) {
    QString text;
    const int length = data.ConsumeIntegralInRange(0, maxLength);
    for (int i = 0; i < length && data.remaining_bytes() > 0; ++i)
        text += pickKey(data, separator);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QChar separator = data.ConsumeBool() ? QLatin1Char('.') : QLatin1Char(',');
    NumericEditModel model(data.ConsumeIntegralInRange(0, 9), separator);
    // A text set from outside may have any form; until reformatted only the bounds hold.
    bool shaped = data.ConsumeIntegralInRange(0, 7) != 0;
    if (shaped) {
        // An int64 divided by a power from 10^0 to 10^12 gives up to 12 fraction digits, so
        // setValue must round them to the model's decimals.
        const double scale = std::pow(10.0, data.ConsumeIntegralInRange(0, 12));
        model.setValue(data.ConsumeIntegral<int64_t>() / scale);
    } else {
        model.setText(pickText(data, separator, 12));
    }
    check(model, shaped);

    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange(0, 11)) {
        case 0:
        case 1:
        case 2: {
            const QChar key = pickKey(data, separator);
            const QString before = model.text();
            // The selection is removed before the key is filtered, so a refused key may still
            // change the text; the check below applies only when there was no selection.
            const bool selected = model.selectionLength() > 0;
            model.keyPress(key);
            if (!selected && !isAccepted(key, model) && model.text() != before)
                fail("a refused key changed the text", model);
            break;
        }
        case 3:
            model.deleteKey();
            break;
        case 4:
            // Positions up to two beyond each end check that setCaret clamps them.
            model.setCaret(data.ConsumeIntegralInRange(-2, model.length() + 2));
            break;
        case 5: {
            const int start = data.ConsumeIntegralInRange(-2, model.length() + 2);
            model.setSelection(start, data.ConsumeIntegralInRange(-2, model.length() + 2));
            break;
        }
        case 6: {
            const QString selected = model.selectedText();
            // cut must return exactly the text that selectedText read just before it.
            if (model.cut() != selected)
                fail("cut returned another text than the selection", model);
            break;
        }
        case 7:
            model.paste(pickText(data, separator, 24));
            break;
        case 8:
            model.selectAll();
            break;
        case 9:
            model.DeleteChar(data.ConsumeBool() ? NumericEditModel::DeleteKind::Backspace
                                                : NumericEditModel::DeleteKind::Delete);
            break;
        case 10:
            model.DeleteSelection();
            break;
        default:
            try {
                // The range -3..12 tests clamping to 0..MaxDecimals. setDecimals parses the
                // current text, so text that is not a number makes it throw.
                model.setDecimals(data.ConsumeIntegralInRange(-3, 12));
                shaped = true; // formatted from its value
            } catch (const EConvertError&) {
                // Not a number, or beyond the double range: the text stays as it was.
            }
            break;
        }
        check(model, shaped);
    }
    return 0;
}
