/*
 * Tests the text conversions used for the table: DisplayFormat::currency and percent, and
 * NumberText::general, strToFloat and strToInt. Each data function lists a value with its expected
 * text, or a text that must either be read or be refused with an EConvertError that quotes it.
 * Most rows use US English symbols, fixed once. One test builds symbols from other QLocale locales
 * and compares the currency text with QLocale's own output, because that data varies between Qt
 * releases.
 */
#include "CalcErrors.h"
#include "DisplayFormat.h"
#include "NumberText.h"
#include "RegionalSymbols.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Fixed symbols make "$" and the comma grouping the same on every machine.
const Regional::Symbols UnitedStates =
    Regional::symbolsOf(QLocale(QLocale::English, QLocale::UnitedStates));

} // namespace

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void currencyTextRoundsHalfAwayAtTwoDecimalsOrTenDigits_data();
    void currencyTextRoundsHalfAwayAtTwoDecimalsOrTenDigits();
    void percentTextRoundsHalfAwayAtThreeDecimalsOrFiveDigits_data();
    void percentTextRoundsHalfAwayAtThreeDecimalsOrFiveDigits();
    void formatsFollowTheRegionalSettings_data();
    void formatsFollowTheRegionalSettings();
    void theCLocaleFallsBackToUnitedStatesConventions();
    void generalFormKeepsFifteenDigits_data();
    void generalFormKeepsFifteenDigits();
    void floatTextIsReadOrRefused_data();
    void floatTextIsReadOrRefused();
    void integerTextIsReadOrRefused_data();
    void integerTextIsReadOrRefused();
    void aMegabyteOfDigitsReadsAsAFiniteValueOrFails();
};

// Currency keeps two decimals but at most ten significant digits, rounding half away from zero,
// and shows negatives in parentheses. Beyond ten integer digits it falls back to the bare
// scientific form.
void NumberTextTest::currencyTextRoundsHalfAwayAtTwoDecimalsOrTenDigits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "$0.00";
    QTest::newRow("grouped") << 100000.0 << "$100,000.00";
    // 0.125 is exact in binary, so it is a true tie and rounds up to 0.13.
    QTest::newRow("exact tie goes up") << 0.125 << "$0.13";
    QTest::newRow("exact negative tie goes away from zero") << -0.125 << "($0.13)";
    // 1.005 is stored slightly below 1.005 as a double, so it is not a tie and rounds down.
    QTest::newRow("binary value below the tie goes down") << 1.005 << "$1.00";
    // Nine integer digits leave room for one decimal: .125 rounds to .1 and is then padded to .10.
    QTest::newRow("tenth digit limits the decimals") << 123456789.125 << "$123,456,789.10";
    QTest::newRow("ten integer digits") << 9999999999.0 << "$9,999,999,999.00";
    // Rounding to ten digits gives 10000000000, which has eleven digits, so the scientific form is
    // used.
    QTest::newRow("rounding up to eleven digits") << 9999999999.6 << "1E10";
    QTest::newRow("eleven digits go scientific") << 12345678901.0 << "1.23456789E10";
    QTest::newRow("negative scientific") << -1.5e20 << "-1.5E20";
    QTest::newRow("tiny rounds to zero") << 0.004 << "$0.00";
    // A negative value that rounds to zero is shown as plain $0.00, with no parentheses.
    QTest::newRow("negative rounding to zero loses its sign") << -0.004 << "$0.00";
    QTest::newRow("half a cent rounds up") << 0.005 << "$0.01";
}

void NumberTextTest::currencyTextRoundsHalfAwayAtTwoDecimalsOrTenDigits() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat::currency(value, UnitedStates), text);
}

// Percent keeps three decimals within five significant digits. The text has a leading space, the
// regional decimal separator and a trailing %.
void NumberTextTest::percentTextRoundsHalfAwayAtThreeDecimalsOrFiveDigits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("note rate") << 8.75 << " 8.750%";
    QTest::newRow("rounded down") << 9.29645 << " 9.296%";
    QTest::newRow("small value") << 0.0884 << " 0.088%";
    // Five significant digits make 123.4567 into 123.46, which is padded to three decimals as
    // 123.460.
    QTest::newRow("fifth digit limits the decimals") << 123.4567 << " 123.460%";
    QTest::newRow("exact tie goes up") << 0.0625 << " 0.063%";
    QTest::newRow("exact negative tie goes away from zero") << -0.0625 << " -0.063%";
    QTest::newRow("zero") << 0.0 << " 0.000%";
    // Five integer digits leave no room for decimals: 12345.4 becomes 12345, written as 12345.000.
    QTest::newRow("five integer digits") << 12345.4 << " 12345.000%";
    QTest::newRow("six integer digits go scientific") << 123456.7 << " 1.2346E5%";
    // 99999.6 rounds to 100000, which has six digits, so it goes scientific as 1E5.
    QTest::newRow("rounding up to six digits") << 99999.6 << " 1E5%";
    QTest::newRow("huge") << 1.25e30 << " 1.25E30%";
}

void NumberTextTest::percentTextRoundsHalfAwayAtThreeDecimalsOrFiveDigits() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat::percent(value, UnitedStates), text);
}

void NumberTextTest::formatsFollowTheRegionalSettings_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("general");
    // de_DE uses a decimal comma and en_GB a point. de_CH also uses a point, so the separator
    // comes from the locale and not from the language.
    QTest::newRow("German") << "de_DE"
                            << " 8,750%"
                            << "2,5";
    QTest::newRow("British") << "en_GB"
                             << " 8.750%"
                             << "2.5";
    QTest::newRow("Swiss") << "de_CH"
                           << " 8.750%"
                           << "2.5";
}

// The currency's symbol, its place and the separators are the system's locale data, which
// differs between Qt releases, so the reference is what QLocale writes for that locale.
void NumberTextTest::formatsFollowTheRegionalSettings() {
    QFETCH(QString, locale);
    QFETCH(QString, percent);
    QFETCH(QString, general);
    const QLocale system(locale);
    const Regional::Symbols symbols = Regional::symbolsOf(system);
    // The input 1234567.891 must print as QLocale prints 1234567.89 at two decimals, so the
    // rounding happens before the locale's own layout.
    QCOMPARE(DisplayFormat::currency(1234567.891, symbols),
             system.toCurrencyString(1234567.89, system.currencySymbol(), 2));
    QCOMPARE(DisplayFormat::percent(8.75, symbols), percent);
    QCOMPARE(NumberText::general(2.5, 15, symbols.decimal), general);
    // A general text written with the locale's separator must read back to the same 2.5.
    QCOMPARE(NumberText::strToFloat(general, symbols.decimal), 2.5);
}

void NumberTextTest::theCLocaleFallsBackToUnitedStatesConventions() {
    // Symbols taken from QLocale::c() must still give the US dollar form with comma grouping.
    QCOMPARE(DisplayFormat::currency(100000, Regional::symbolsOf(QLocale::c())),
             QStringLiteral("$100,000.00"));
}

// The general form keeps up to 15 significant digits and is fixed from 1E-4 up to just below 1E15,
// scientific outside that range. NaN and infinity give texts that strToFloat refuses.
void NumberTextTest::generalFormKeepsFifteenDigits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 100000.0 << "100000";
    QTest::newRow("fraction") << 100000.5 << "100000.5";
    QTest::newRow("rate") << 8.75 << "8.75";
    // 360 × (1/12) uses the inexact twelfth, and 15 digits still show exactly 30.
    QTest::newRow("thirty years from payments") << 360 * (1.0 / 12.0) << "30";
    // Thirteen twelfths give 1.0833…, cut at 15 significant digits. The solver tests quote this
    // same text in their conversion error.
    QTest::newRow("thirteen payments") << 13 * (1.0 / 12.0) << "1.08333333333333";
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
    QTest::newRow("below goes scientific") << 0.00001 << "1E-5";
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15 goes scientific") << 1e15 << "1E15";
    QTest::newRow("negative") << -5.0 << "-5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("not a number stays unreadable") << std::nan("") << "NAN";
    QTest::newRow("infinity stays unreadable")
        << -std::numeric_limits<double>::infinity() << "-INF";
}

void NumberTextTest::generalFormKeepsFifteenDigits() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::general(value, 15, QLatin1Char('.')), text);
}

void NumberTextTest::floatTextIsReadOrRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // Accepted: plain decimals with an optional sign, leading zeros, an exponent and surrounding
    // blanks. An underflow reads as 0.
    QTest::newRow("plain") << "100000.00" << true << 100000.0;
    QTest::newRow("leading zero") << "05.00" << true << 5.0;
    QTest::newRow("signed") << "-0.50" << true << -0.5;
    QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
    QTest::newRow("blanks around") << "  7 " << true << 7.0;
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    // Refused: grouping separators, a lone sign or separator, an exponent without digits,
    // infinity, hexadecimal and values beyond the double range.
    QTest::newRow("grouping") << "1,234.56" << false << 0.0;
    QTest::newRow("lone separator") << "." << false << 0.0;
    QTest::newRow("lone sign") << "-" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("infinity is no number") << "inf" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("beyond the double range") << "1e400" << false << 0.0;
}

void NumberTextTest::floatTextIsReadOrRefused() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    if (valid) {
        QCOMPARE(NumberText::strToFloat(text, QLatin1Char('.')), value);
        return;
    }
    try {
        NumberText::strToFloat(text, QLatin1Char('.'));
        QFAIL("text was read as a number");
    } catch (const EConvertError& e) {
        // Every refusal carries the same message, with the whole input text quoted.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void NumberTextTest::integerTextIsReadOrRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    // Only whole numbers within 32 bits are read, even though the result is a qint64. One more
    // than the largest value is refused.
    QTest::newRow("thirty") << "30" << true << qint64(30);
    QTest::newRow("negative") << "-5" << true << qint64(-5);
    QTest::newRow("largest") << "2147483647" << true << qint64(2147483647);
    QTest::newRow("smallest") << "-2147483648" << true << qint64(-2147483648LL);
    QTest::newRow("beyond 32 bits") << "2147483648" << false << qint64(0);
    QTest::newRow("fraction") << "2.5" << false << qint64(0);
    QTest::newRow("scientific") << "1E20" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

void NumberTextTest::integerTextIsReadOrRefused() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    if (valid) {
        QCOMPARE(NumberText::strToInt(text), value);
        return;
    }
    try {
        NumberText::strToInt(text);
        QFAIL("text was read as an integer");
    } catch (const EConvertError& e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void NumberTextTest::aMegabyteOfDigitsReadsAsAFiniteValueOrFails() {
    // A run of 1 << 20 nines overflows the double range and is refused.
    const QString digits(1 << 20, QLatin1Char('9'));
    QVERIFY_THROWS_EXCEPTION(EConvertError, NumberText::strToFloat(digits, QLatin1Char('.')));
    const QString fraction = QStringLiteral("0.") + digits;
    // After "0." the same digits round to 1.0, so a long fraction reads as a finite value.
    QCOMPARE(NumberText::strToFloat(fraction, QLatin1Char('.')), 1.0);
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_calc_number_text.moc"
