/*
 * Acts as both input and sink for AprTable::build over the main form. The builder pulls fields and
 * step indices through the getters and pushes the fee total, term reset and cells back through the
 * callbacks. m_written records each cell this build wrote, so a failed build can blank every other
 * cell before the exception goes on. A successful build highlights the base row and rate column,
 * enables printing and sets the context's TableCalculated flag.
 */
#include "FormTable.h"

#include "AprTableModel.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "Look.h"
#include "MainForm.h"
#include "ProgramContext.h"
#include "RadioGroup.h"
#include "Regional.h"
#include "StringAlignGrid.h"

#include <QAction>
#include <QFrame>

FormTable::FormTable(MainForm& form, ProgramContext& context)
    : m_form(form)
    , m_context(context) {
    // The corner cell is marked as written in advance, so emptyUnwritten never blanks the corner
    // heading.
    m_written[0][0] = true;
}

void FormTable::run(QObject* sender, FocusRule focusRule) {
    try {
        AprTable::build(*this, *this, Regional::symbols());
    } catch (...) {
        emptyUnwritten();
        throw;
    }
    finish(sender, focusRule);
}

double FormTable::fee(int index) const {
    return m_form.feeField(index)->value();
}

double FormTable::rate() const {
    return m_form.edtInterest->value();
}

double FormTable::loan() const {
    return m_form.edtLoan->value();
}

double FormTable::term() const {
    return m_form.edtTerm->value();
}

int FormTable::loanStepIndex() const {
    return m_form.rgLoan->itemIndex();
}

int FormTable::feeStepIndex() const {
    return m_form.rgFixed->itemIndex();
}

void FormTable::totalWritten(double feeTotal) {
    m_form.edtTotal->setValue(feeTotal);
    // Both the total field and the fixed-fees field show the same sum.
    m_form.edtFixedFees->setValue(feeTotal);
}

void FormTable::termReset() {
    // The term is set to 30 before the message is shown.
    m_form.edtTerm->setValue(30);
    m_context.messages.information(AprTable::TermResetMessage);
}

void FormTable::cellWritten(int column, int row, const QString& text) {
    m_form.aprTable->setCell(column, row, text);
    m_written[row][column] = true;
}

void FormTable::emptyUnwritten() {
    for (int r = 0; r < AprTable::Rows; ++r)
        for (int c = 0; c < AprTable::Columns; ++c)
            if (!m_written[r][c])
                m_form.aprTable->setCell(c, r, QString());
}

// Runs only after a build that did not throw.
void FormTable::finish(QObject* sender, FocusRule focusRule) {
    m_form.grdAPR->setCurrentCell(AprTable::BaseRow, AprTable::RateColumn);
    m_form.grdAPR->setColorCol(AprTable::RateColumn, Look::Yellow);
    m_form.grdAPR->setColorRow(AprTable::BaseRow, Look::Yellow);
    m_form.btnPrint->setEnabled(true);
    m_context.TableCalculated = 1;
    m_form.mnuPopPrint->setEnabled(true);
    // The focus moves only when the build came from leaving the other-fees field while the
    // fixed-fees panel is open.
    if (focusRule == FocusRule::Apply && m_form.pnlFixedFees->isVisible() &&
        sender == m_form.edtOtherFees)
        m_form.edtOriginationFees->setFocus(Qt::OtherFocusReason);
}
