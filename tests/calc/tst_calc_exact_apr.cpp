#include "ExactApr.h"

#include <QTest>
#include <cmath>
#include <optional>

namespace {

// Present value of one unit paid monthly for n months at the annual rate in percent.
double annuity(double annualPercent, qint64 n) {
    const double x = annualPercent / 1200.0;
    return x == 0.0 ? double(n) : (1.0 - std::pow(1.0 + x, -double(n))) / x;
}

// The exact APR of a loan of 100000 at `noteRate` whose financed amount makes its APR `apr`.
std::optional<double> exactForConstructedLoan(double noteRate, double apr, qint64 payments) {
    const double loan = 100000;
    const double financed = loan * annuity(noteRate, payments) / annuity(apr, payments);
    return ExactAPR(financed, noteRate, loan, payments);
}

} // namespace

// The audit's solver: it must land on the exact root wherever the capped iteration does not.
class ExactAprTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheRootOfAConstructedLoan_data();
    void findsTheRootOfAConstructedLoan();
    void agreesWithTheKnownRoots_data();
    void agreesWithTheKnownRoots();
    void givesNothingWhereNoRootExists_data();
    void givesNothingWhereNoRootExists();
    void givesNothingWhereItsStepsRunOut_data();
    void givesNothingWhereItsStepsRunOut();
};

void ExactAprTest::findsTheRootOfAConstructedLoan_data() {
    QTest::addColumn<double>("noteRate");
    QTest::addColumn<double>("apr");
    QTest::addColumn<qint64>("payments");
    // The financed amount is chosen so that its payment at the note rate repays 100000 at
    // exactly `apr`.
    QTest::newRow("no fees: the note rate") << 8.75 << 8.75 << qint64(360);
    QTest::newRow("no fees, one year, where the table stops at its cap")
        << 5.0 << 5.0 << qint64(12);
    QTest::newRow("ordinary fees") << 8.75 << 10.0 << qint64(360);
    QTest::newRow("high fees") << 8.75 << 25.0 << qint64(360);
    QTest::newRow("high fees over one year") << 8.75 << 60.0 << qint64(12);
    QTest::newRow("zero rate without fees") << 0.0 << 0.0 << qint64(360);
    QTest::newRow("zero rate with fees") << 0.0 << 1.0 << qint64(360);
    QTest::newRow("a credit instead of fees") << 8.75 << 0.5 << qint64(360);
}

void ExactAprTest::findsTheRootOfAConstructedLoan() {
    QFETCH(double, noteRate);
    QFETCH(double, apr);
    QFETCH(qint64, payments);
    const std::optional<double> exact = exactForConstructedLoan(noteRate, apr, payments);
    QVERIFY(exact);
    QVERIFY2(std::fabs(*exact - apr) < 1e-8, qPrintable(QString::number(*exact, 'g', 17)));
}

void ExactAprTest::agreesWithTheKnownRoots_data() {
    QTest::addColumn<double>("financed");
    QTest::addColumn<double>("noteRate");
    QTest::addColumn<qint64>("payments");
    QTest::addColumn<double>("root");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("1000 fees, 30 years") << 101000.0 << 8.75 << qint64(360) << 8.8600 << 5e-5;
    QTest::newRow("1000 fees, one year") << 101000.0 << 8.75 << qint64(12) << 10.630 << 5e-4;
}

void ExactAprTest::agreesWithTheKnownRoots() {
    QFETCH(double, financed);
    QFETCH(double, noteRate);
    QFETCH(qint64, payments);
    QFETCH(double, root);
    QFETCH(double, tolerance);
    const std::optional<double> exact = ExactAPR(financed, noteRate, 100000.0, payments);
    QVERIFY(exact);
    QVERIFY2(std::fabs(*exact - root) < tolerance, qPrintable(QString::number(*exact, 'g', 17)));
}

void ExactAprTest::givesNothingWhereNoRootExists_data() {
    QTest::addColumn<double>("financed");
    QTest::addColumn<double>("noteRate");
    QTest::addColumn<double>("loan");
    QTest::addColumn<qint64>("payments");
    QTest::newRow("loan of 0") << 1000.0 << 8.75 << 0.0 << qint64(360);
    QTest::newRow("no payments") << 100000.0 << 8.75 << 100000.0 << qint64(0);
    QTest::newRow("negative term") << 100000.0 << 8.75 << 100000.0 << qint64(-60);
    QTest::newRow("rate of -1200%") << 100000.0 << -1200.0 << 100000.0 << qint64(360);
    QTest::newRow("nothing financed") << 0.0 << 8.75 << 100000.0 << qint64(360);
}

void ExactAprTest::givesNothingWhereNoRootExists() {
    QFETCH(double, financed);
    QFETCH(double, noteRate);
    QFETCH(double, loan);
    QFETCH(qint64, payments);
    QVERIFY(!ExactAPR(financed, noteRate, loan, payments).has_value());
}

void ExactAprTest::givesNothingWhereItsStepsRunOut_data() {
    QTest::addColumn<double>("noteRate");
    QTest::addColumn<double>("apr");
    QTest::addColumn<qint64>("payments");
    // Built like the constructed loans above, so each has its root at `apr`; the solver creeps
    // up the steep side of these negative roots and used to answer its last estimate (-146.28,
    // -154.04, -62.81). A solver that finds them belongs in findsTheRootOfAConstructedLoan.
    QTest::newRow("a 20% credit at 8.75% over 30 years") << 8.75 << -20.0 << qint64(360);
    QTest::newRow("a 30% credit at no interest") << 0.0 << -30.0 << qint64(360);
    QTest::newRow("a 17% credit at 5%") << 5.0 << -17.0 << qint64(360);
}

void ExactAprTest::givesNothingWhereItsStepsRunOut() {
    QFETCH(double, noteRate);
    QFETCH(double, apr);
    QFETCH(qint64, payments);
    const std::optional<double> exact = exactForConstructedLoan(noteRate, apr, payments);
    QVERIFY2(!exact, qPrintable(QString::number(exact.value_or(0.0), 'g', 17)));
}

QTEST_GUILESS_MAIN(ExactAprTest)
#include "tst_calc_exact_apr.moc"
