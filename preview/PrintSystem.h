#pragma once

#include <QPageLayout>
#include <QString>
#include <chrono>
#include <optional>

// The print system (CUPS), asked directly: every call has a deadline and runs off the GUI
// thread, which keeps repainting while it waits.
namespace PrintSystem {

// How long one call may wait for the print system, and for each of its answers.
constexpr std::chrono::seconds AnswerTime{5};

struct Printer {
    QString queue;
    QString media;      // the print system's name of the default paper
    QPageLayout layout; // the default paper, portrait, with the printer's margins
};

// The default printer, or none with the reason (no default, no print system running).
struct Lookup {
    std::optional<Printer> printer;
    QString absence;
};

// Raises EPrintError when the print system does not answer in time or answers with an error.
Lookup defaultPrinter();

// Hands a PDF file to the print system as one job on `printer` with an empty document name.
// Raises EPrintError when the print system does not take the job (a queue that rejects jobs, a
// deleted queue, no scheduler, no answer); a paused queue takes it and prints it later.
void submit(const Printer& printer, const QString& fileName);

} // namespace PrintSystem
