#include "Application.h"
#include "ExplorerButton.h"
#include "FnpNumericEdit.h"
#include "Main.h"
#include "Preview.h"
#include "ProgramContext.h"
#include "StringAlignGrid.h"

#include "GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace {

// The program's context as start-up makes it, the main window shown.
ProgramContext& freshProgram() {
    ProgramContext& context =
        TApplication::instance()->setContext(std::make_unique<ProgramContext>());
    context.frmMain = std::make_unique<TfrmMain>(context);
    context.frmMain->show();
    context.createHiddenForms();
    QCoreApplication::processEvents();
    return context;
}

} // namespace

// One rebuild on leaving a field: the computation, the 95 cell writes and the grid's repaint.
static void RebuildOnLeavingAField(benchmark::State& state) {
    TfrmMain& window = *freshProgram().frmMain;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.CalcAPRTable(window.edtLoan);
        window.grdAPR->repaint();
    }
}
BENCHMARK(RebuildOnLeavingAField)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The print command of the main window: the rebuild, the chart's layout, the preview window
// shown and painted (its closing is not counted).
static void PrintCommandToPreviewShown(benchmark::State& state) {
    ProgramContext& context = freshProgram();
    TfrmMain& window = *context.frmMain;
    TFmPreview& preview = *context.FmPreview;
    context.printer.OnPreview = [&] {
        preview.show();
        QCoreApplication::processEvents();
        preview.repaint();
        state.PauseTiming();
        preview.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    };
    for (auto _ : state)
        window.btnPrintClick(window.btnPrint);
    context.printer.OnPreview = nullptr;
}
BENCHMARK(PrintCommandToPreviewShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return runGuiBenchmarks<TApplication>(argc, argv);
}
