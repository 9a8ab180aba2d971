/*
 * Tests the loan formulas. CalcPayment gives the level monthly payment, or throws EMathError where
 * none exists. SolveAPR runs the capped APR iteration and reports both the rate and the steps
 * taken, and CalcAPR must return exactly that rate. Other rows check which EMathError kind each
 * bad input raises, and that a month count that is not whole years fails with an EConvertError
 * quoting the year count.
 */
#include "CalcErrors.h"
#include "Solvers.h"

#include <QTest>

class SolversTest : public QObject {
    Q_OBJECT
private slots:
    void paymentIsTheLevelPayment_data();
    void paymentIsTheLevelPayment();
    void paymentFaultsRaiseTheMathError_data();
    void paymentFaultsRaiseTheMathError();
    void aprFollowsTheCappedIteration_data();
    void aprFollowsTheCappedIteration();
    void aprFaultsRaiseTheMathError_data();
    void aprFaultsRaiseTheMathError();
    void aprOfAPartYearRaisesTheConversionError_data();
    void aprOfAPartYearRaisesTheConversionError();
    void negativeNoteRateYieldsARateNearZero();
};

void SolversTest::paymentIsTheLevelPayment_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("payment");
    // The rate is monthly, as a fraction (8.75 / 1200). Payments are compared after rounding to
    // cents.
    QTest::newRow("30 years at 8.75%") << 100000.0 << 8.75 / 1200 << qint64(360) << 786.70;
    // At a zero rate the amount is split evenly: 100000 / 360 = 277.777…, which is 277.78 in
    // cents.
    QTest::newRow("zero rate divides evenly") << 100000.0 << 0.0 << qint64(360) << 277.78;
    // One payment at 1% a month repays 1000 × 1.01 = 1010.
    QTest::newRow("one payment repays amount and interest")
        << 1000.0 << 0.01 << qint64(1) << 1010.0;
}

void SolversTest::paymentIsTheLevelPayment() {
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(qint64, count);
    QFETCH(double, payment);
    QCOMPARE(qRound(CalcPayment(amount, rate, count) * 100) / 100.0, payment);
}

void SolversTest::paymentFaultsRaiseTheMathError_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("count");
    // No payments, or a monthly rate of −100% or less, leave no level payment, so EMathError is
    // thrown.
    QTest::newRow("no payments, zero rate") << 0.0 << qint64(0);
    QTest::newRow("no payments, positive rate") << 0.01 << qint64(0);
    QTest::newRow("rate of -100% a month") << -1.0 << qint64(360);
    QTest::newRow("rate below -100% a month") << -2.0 << qint64(360);
}

void SolversTest::paymentFaultsRaiseTheMathError() {
    QFETCH(double, rate);
    QFETCH(qint64, count);
    QVERIFY_THROWS_EXCEPTION(EMathError, CalcPayment(100000.0, rate, count));
}

void SolversTest::aprFollowsTheCappedIteration_data() {
    QTest::addColumn<double>("financed");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("apr");
    QTest::addColumn<int>("steps");
    // The rate is the annual percent and the APR is rounded to four decimals. A step count of 99
    // marks runs that stopped at the cap.
    QTest::newRow("no fees, 30 years") << 100000.0 << 8.75 << qint64(360) << 8.7502 << 6;
    QTest::newRow("1000 fees, 30 years") << 101000.0 << 8.75 << qint64(360) << 8.8602 << 6;
    // One year stops at the 99-step cap, at 8.8241 instead of the 8.75 note rate.
    QTest::newRow("one year stops at the cap") << 100000.0 << 8.75 << qint64(12) << 8.8241 << 99;
    QTest::newRow("one year with fees") << 101000.0 << 8.75 << qint64(12) << 10.6616 << 99;
    QTest::newRow("five years") << 100000.0 << 8.75 << qint64(60) << 8.7542 << 32;
    QTest::newRow("one year at 5%") << 100000.0 << 5.0 << qint64(12) << 5.3482 << 99;
    // At a zero rate the iteration creeps toward 0 and stops at 0.0884 after 73 steps.
    QTest::newRow("zero rate creeps toward 0") << 100000.0 << 0.0 << qint64(360) << 0.0884 << 73;
    QTest::newRow("zero rate with fees") << 101000.0 << 0.0 << qint64(360) << 0.1267 << 72;
}

void SolversTest::aprFollowsTheCappedIteration() {
    QFETCH(double, financed);
    QFETCH(double, rate);
    QFETCH(qint64, count);
    QFETCH(double, apr);
    QFETCH(int, steps);
    const IRSolution solution = SolveAPR(financed, rate, 100000.0, count);
    QCOMPARE(qRound(solution.rate * 10000) / 10000.0, apr);
    QCOMPARE(solution.steps, steps);
    // CalcAPR must return exactly the rate that SolveAPR reports, bit for bit.
    QCOMPARE(CalcAPR(financed, rate, 100000.0, count), solution.rate);
}

void SolversTest::aprFaultsRaiseTheMathError_data() {
    QTest::addColumn<double>("financed");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("loan");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("kind");
    // Each fault maps to one kind: fees on a zero loan divide by zero, a zero loan with nothing
    // financed is 0/0, a negative term overflows and −1200% is an invalid operation.
    QTest::newRow("loan of 0 with fees")
        << 1000.0 << 8.75 << 0.0 << qint64(360) << int(EMathError::Kind::ZeroDivide);
    QTest::newRow("loan of 0 without fees is 0/0")
        << 0.0 << 8.75 << 0.0 << qint64(360) << int(EMathError::Kind::InvalidOp);
    QTest::newRow("negative term overflows")
        << 100000.0 << 8.75 << 100000.0 << qint64(-60) << int(EMathError::Kind::Overflow);
    QTest::newRow("rate of -1200%")
        << 100000.0 << -1200.0 << 100000.0 << qint64(360) << int(EMathError::Kind::InvalidOp);
}

void SolversTest::aprFaultsRaiseTheMathError() {
    QFETCH(double, financed);
    QFETCH(double, rate);
    QFETCH(double, loan);
    QFETCH(qint64, count);
    QFETCH(int, kind);
    try {
        CalcAPR(financed, rate, loan, count);
        QFAIL("no math error raised");
    } catch (const EMathError& e) {
        QCOMPARE(int(e.kind()), kind);
    }
}

void SolversTest::aprOfAPartYearRaisesTheConversionError_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("message");
    // The year count (payments / 12) is written in the general form and read back as an integer.
    // So 30 payments give '2.5' and 13 give '1.08333333333333'.
    QTest::newRow("30 payments") << qint64(30) << "'2.5' is not a valid integer value";
    QTest::newRow("13 payments") << qint64(13) << "'1.08333333333333' is not a valid integer value";
}

void SolversTest::aprOfAPartYearRaisesTheConversionError() {
    QFETCH(qint64, count);
    QFETCH(QString, message);
    try {
        CalcAPR(100000.0, 8.75, 100000.0, count);
        QFAIL("no conversion error raised");
    } catch (const EConvertError& e) {
        QCOMPARE(e.message(), message);
    }
}

void SolversTest::negativeNoteRateYieldsARateNearZero() {
    // A −5% note rate still yields an APR within half a point of zero.
    QVERIFY(std::fabs(CalcAPR(100000.0, -5.0, 100000.0, 360)) < 0.5);
}

QTEST_GUILESS_MAIN(SolversTest)
#include "tst_calc_solvers.moc"
