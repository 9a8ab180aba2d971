#include "ProgramContext.h"

#include "Main.h"
#include "Preview.h"
#include "Qrchart.h"
#include "SystemPrintTarget.h"

ProgramContext::ProgramContext() {
    printer.setTarget(std::make_unique<SystemPrintTarget>());
}

ProgramContext::~ProgramContext() = default;

void ProgramContext::createHiddenForms() {
    // A modal child of the main window, so that managers keep it over it, minimised with it.
    FmPreview = std::make_unique<TFmPreview>(printer, frmMain.get());
    QRPaymentChart = std::make_unique<TQRPaymentChart>(printer);
}
