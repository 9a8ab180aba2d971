// The print command's main costs: laying the chart out into pages, the whole road from the
// print command to the preview window painted, and writing the chart as a PDF.
#include "AprTable.h"
#include "ChartPdf.h"
#include "FileOutput.h"
#include "GridChartSource.h"
#include "PageGeometry.h"
#include "QRPrinter.h"
#include "Qrchart.h"
#include "QuickReport.h"
#include "Regional.h"

#include "GuiBenchmarkMain.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Chart {
    AprTable::Grid grid;
    AprTable::Values inputs;
    GridChartSource source{grid, inputs.loanValue, inputs.rateValue, inputs.termValue};
    TQRPrinter printer;
    TQRPaymentChart chart{printer};
    Chart() {
        AprTable::build(inputs, grid, Regional::symbols());
        chart.setSource(&source);
    }
};

void LayOutChart(benchmark::State& state) {
    Chart c;
    const PageGeometry letter = PageGeometry::fromLayout(
        PageGeometry::fallbackLayout(QLocale(QLocale::English, QLocale::UnitedStates)));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.chart.Rep->layOut(letter));
}
BENCHMARK(LayOutChart)->Unit(benchmark::kMillisecond);

void WriteChartPdf(benchmark::State& state) {
    Chart c;
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("chart.pdf")));
    for (auto _ : state)
        FileOutput::write(file, ChartPdf::render(c.source));
}
BENCHMARK(WriteChartPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
