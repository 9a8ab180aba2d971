#pragma once

#include "Application.h"
#include "QRPrinter.h"

#include <memory>

class TFmPreview;
class TQRPaymentChart;
class TfrmMain;

// The program's state, which the application object owns: besides the controls' part (the
// exception hook, the messages, the cursors) the printer object, the long-lived windows and the
// table flag. The windows are handed it, or the piece of it they need.
class ProgramContext : public ApplicationContext {
public:
    ProgramContext();
    ~ProgramContext() override;

    // Prints on the system's printers. Declared before the windows, which are handed it, so
    // that it outlives them.
    TQRPrinter printer;

    // Set to 1 by the first complete table build, read when the disclaimer is acknowledged.
    int TableCalculated = 0;

    // Made in this order at start-up; each ends before the one above it.
    std::unique_ptr<TfrmMain> frmMain;
    std::unique_ptr<TFmPreview> FmPreview;
    std::unique_ptr<TQRPaymentChart> QRPaymentChart;

    // The hidden preview window and report form, after the main window.
    void createHiddenForms();
};
