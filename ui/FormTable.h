#pragma once

#include "AprTable.h"

#include <array>

class MainForm;
class ProgramContext;
class QObject;

// One table build over the main window: reads its fields and step groups, writes the total,
// the term reset and each cell as the builder makes it, then marks the table as computed in
// the program's context, whose messages also tell of a term that was reset.
class FormTable : private AprTable::Input, private AprTable::Sink {
public:
    FormTable(MainForm& form, ProgramContext& context);

    // Whether the build may move the focus: not while the user is taking it to another pane.
    enum class FocusRule { Apply, Skip };

    // Raises what the build raises. A failed build deliberately empties every cell it did not
    // write rather than leave the previous texts, so the grid never mixes two computations.
    void run(QObject* sender, FocusRule focusRule = FocusRule::Apply);

private:
    double fee(int index) const override;
    double rate() const override;
    double loan() const override;
    double term() const override;
    int loanStepIndex() const override;
    int feeStepIndex() const override;
    void totalWritten(double feeTotal) override;
    void termReset() override;
    void cellWritten(int column, int row, const QString& text) override;

    void emptyUnwritten();
    void finish(QObject* sender, FocusRule focusRule);

    MainForm& m_form;
    ProgramContext& m_context;
    std::array<std::array<bool, AprTable::Columns>, AprTable::Rows> m_written{};
};
