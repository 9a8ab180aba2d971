/*
 * Checks how NumericEditModel turns a double into text and back: the static format with its
 * rounding and separator, setDecimals clamping and reformatting, value parsing with the model's
 * separator, and the exceptions for unreadable text, out-of-range values and non-finite input.
 * Data-driven slots pair a _data table with a test that fetches its columns. The other slots build
 * a model and probe it directly; a default model holds 0.00 with two places and a point separator.
 */
#include "CalcErrors.h"
#include "NumericEditModel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The numeric field's value in its text: formatting, parsing and the decimals that shape it.
class NumericEditFormatTest : public QObject {
    Q_OBJECT

private slots:
    void formattingRoundsHalvesAwayFromZero_data();
    void formattingRoundsHalvesAwayFromZero();
    void changingDecimalsClampsAndReformats_data();
    void changingDecimalsClampsAndReformats();
    void readingTheValueParsesTheText_data();
    void readingTheValueParsesTheText();
    void textThatIsNotANumberRaisesTheConversionError_data();
    void textThatIsNotANumberRaisesTheConversionError();
    void hugeIntegerPartsReadAsAValueOrRaiseButNeverAsInfinity();
    void changingDecimalsOfTextThatIsNotANumberRaises();
    void writingInfinityOrNaNRaisesTheMathError();
    void aNewModelHoldsZeroWithTwoDecimals();
};

void NumericEditFormatTest::formattingRoundsHalvesAwayFromZero_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    const QChar point = QLatin1Char('.');
    QTest::newRow("loan") << 100000.0 << 2 << point << "100000.00";
    // 8.755 is formatted at its own three places, so no rounding step changes the digits.
    QTest::newRow("rate") << 8.755 << 3 << point << "8.755";
    QTest::newRow("term") << 30.0 << 0 << point << "30";
    QTest::newRow("zero") << 0.0 << 2 << point << "0.00";
    // Negative zero prints without a sign.
    QTest::newRow("negative zero") << -0.0 << 2 << point << "0.00";
    QTest::newRow("half up") << 2.5 << 0 << point << "3";
    QTest::newRow("negative half away") << -2.5 << 0 << point << "-3";
    // 0.125 is exact in binary, so this is a true half and it rounds away from zero to 0.13.
    QTest::newRow("exact binary half") << 0.125 << 2 << point << "0.13";
    // The double nearest 1.005 is slightly less than it, so rounding works on the stored value and
    // yields 1.00, not 1.01.
    QTest::newRow("1.005 lies below the half") << 1.005 << 2 << point << "1.00";
    // The double nearest -0.005 has a slightly larger magnitude, so it rounds to -0.01.
    QTest::newRow("-0.005 lies beyond the half") << -0.005 << 2 << point << "-0.01";
    // -0.004 rounds to zero and, as with -0.0, loses its minus sign.
    QTest::newRow("negative rounding to zero") << -0.004 << 2 << point << "0.00";
    // 1234567 keeps its digits together: no grouping separators are inserted.
    QTest::newRow("no grouping") << 1234567.5 << 1 << point << "1234567.5";
    // Large values are written out digit by digit, not in exponent form.
    QTest::newRow("1e20") << 1e20 << 2 << point << "100000000000000000000.00";
    QTest::newRow("comma separator") << 1234.5 << 2 << QChar(u',') << u"1234,50"_s;
    QTest::newRow("nine places") << 0.5 << 9 << point << "0.500000000";
}

void NumericEditFormatTest::formattingRoundsHalvesAwayFromZero() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QChar, separator);
    QTEST(NumericEditModel::format(value, decimals, separator), "expected");
}

void NumericEditFormatTest::changingDecimalsClampsAndReformats_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("newDecimals");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedDecimals");
    QTest::newRow("2 to 3") << "8.75" << 2 << 3 << "8.750" << 3;
    QTest::newRow("2 to 0") << "0.00" << 2 << 0 << "0" << 0;
    // Counts are clamped to the range 0 to 9, so 12 becomes 9 and -3 becomes 0, and the text is
    // reformatted at the clamped count.
    QTest::newRow("12 becomes 9") << "0.00" << 2 << 12 << "0.000000000" << 9;
    QTest::newRow("-3 becomes 0") << "0.00" << 2 << -3 << "0" << 0;
    // Even with the same count the text is parsed and formatted again, so the leading 0
    // disappears.
    QTest::newRow("unchanged still reformats") << "05.00" << 2 << 2 << "5.00" << 2;
    QTest::newRow("negative zero loses its sign") << "-0.00" << 2 << 2 << "0.00" << 2;
    // Reformatting rounds too: 2.5 at zero places becomes 3.
    QTest::newRow("1 to 0 rounds half away") << "2.5" << 1 << 0 << "3" << 0;
}

void NumericEditFormatTest::changingDecimalsClampsAndReformats() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(int, newDecimals);
    // The model starts with the row's original count so setText stores text shaped for it;
    // setDecimals then reads that text back as a number.
    NumericEditModel model(decimals);
    model.setText(text);
    model.setDecimals(newDecimals);
    QTEST(model.text(), "expected");
    QTEST(model.decimals(), "expectedDecimals");
}

void NumericEditFormatTest::readingTheValueParsesTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("expected");
    QTest::newRow("leading 0") << u"05.00"_s << QChar(u'.') << 5.0;
    QTest::newRow("negative zero") << u"-0.00"_s << QChar(u'.') << 0.0;
    QTest::newRow("decimals") << u"1234.56"_s << QChar(u'.') << 1234.56;
    // The comma is read only because the model was built with it as separator.
    QTest::newRow("comma") << u"1234,56"_s << QChar(u',') << 1234.56;
    QTest::newRow("no decimals") << u"-30"_s << QChar(u'.') << -30.0;
}

void NumericEditFormatTest::readingTheValueParsesTheText() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    NumericEditModel model(2, separator);
    model.setText(text);
    QTEST(model.value(), "expected");
}

void NumericEditFormatTest::textThatIsNotANumberRaisesTheConversionError_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("minus alone") << "-";
    // With the default point separator a comma makes the text unreadable.
    QTest::newRow("other separator") << "1,5";
    QTest::newRow("two separators") << "1.5.0";
}

void NumericEditFormatTest::textThatIsNotANumberRaisesTheConversionError() {
    QFETCH(QString, text);
    NumericEditModel model;
    model.setText(text);
    // value() must throw; reaching QFAIL means it returned. The message quotes the raw text.
    try {
        model.value();
        QFAIL("no conversion error");
    } catch (const EConvertError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void NumericEditFormatTest::hugeIntegerPartsReadAsAValueOrRaiseButNeverAsInfinity() {
    NumericEditModel model;
    // Pasted digits replace the leading 0 and grow the integer part, so .00 stays at the end;
    // 10^300 is still within double range.
    model.paste(QStringLiteral("1") + QString(300, QLatin1Char('0')));
    QCOMPARE(model.text(),
             QStringLiteral("1") + QString(300, QLatin1Char('0')) + QStringLiteral(".00"));
    QCOMPARE(model.value(), 1e300);
    // The integer part now grows past the roughly 309 digits a double can hold (about 1.8e308), so
    // value() raises EConvertError rather than returning infinity.
    model.paste(QString(100, QLatin1Char('9')));
    QVERIFY_THROWS_EXCEPTION(EConvertError, model.value());
}

void NumericEditFormatTest::changingDecimalsOfTextThatIsNotANumberRaises() {
    NumericEditModel model;
    model.setText(QStringLiteral("abc"));
    // The failed call leaves the text untouched as well.
    QVERIFY_THROWS_EXCEPTION(EConvertError, model.setDecimals(3));
    QCOMPARE(model.text(), QStringLiteral("abc"));
    // The count the text was shaped for stays, so text and decimals never disagree.
    QCOMPARE(model.decimals(), 2);
}

void NumericEditFormatTest::writingInfinityOrNaNRaisesTheMathError() {
    NumericEditModel model;
    // 12.5 is written as 12.50 with the default two places.
    model.setValue(12.5);
    QVERIFY_THROWS_EXCEPTION(EMathError, model.setValue(qInf()));
    QVERIFY_THROWS_EXCEPTION(EMathError, model.setValue(-qInf()));
    QVERIFY_THROWS_EXCEPTION(EMathError, model.setValue(qQNaN()));
    // Each rejected write leaves the text from the last valid one.
    QCOMPARE(model.text(), QStringLiteral("12.50"));
}

void NumericEditFormatTest::aNewModelHoldsZeroWithTwoDecimals() {
    NumericEditModel model;
    QCOMPARE(model.text(), QStringLiteral("0.00"));
    QCOMPARE(model.value(), 0.0);
    QCOMPARE(model.decimals(), 2);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the .moc include supplies the
// meta-object code for the class defined in this .cpp.
QTEST_GUILESS_MAIN(NumericEditFormatTest)
#include "tst_logic_numeric_edit_format.moc"
