/*
 * Solves an APR by first computing the monthly payment on the financed amount at the note rate. It
 * then finds the rate at which the bare loan is repaid by that same payment over the same number
 * of years.
 */
#include "CalcErrors.h"
#include "NumberText.h"
#include "Solvers.h"
#include "Storage.h"

// The payment count is divided by 12 and passed through the same text round trip as the term, so
// 360 payments read back as 30 years.
std::int64_t YearsOfPayments(std::int64_t payments, QChar decimal) {
    const double years = static_cast<double>(payments) * (1.0 / 12.0);
    return NumberText::strToInt(NumberText::general(years, 15, decimal));
}

IRSolution SolveAPR(double financed, double noteRate, double loan, std::int64_t payments,
                    QChar decimal) {
    const double monthly = Storage::hold(noteRate * (1.0 / 1200.0));
    const double payment = Storage::hold(CalcPayment(financed, monthly, payments));
    return SolveIR(loan, 0.0, payment, YearsOfPayments(payments, decimal));
}

double CalcAPR(double financed, double noteRate, double loan, std::int64_t payments,
               QChar decimal) {
    return SolveAPR(financed, noteRate, loan, payments, decimal).rate;
}
