#pragma once

#include <QByteArray>

class ChartSource;

namespace ChartPdf {

// The APR chart laid out from `source` on the locale's usual paper, as a PDF. Needs a
// QGuiApplication for its fonts (no widgets; the offscreen platform will do); raises what the
// source raises, and EPrintError when the PDF cannot be made.
QByteArray render(const ChartSource& source);

} // namespace ChartPdf
