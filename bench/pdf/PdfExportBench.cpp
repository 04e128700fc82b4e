// Exporting a Russian report with tables and pictures to PDF in-process, 100 and 1,000 pages: the
// time per page must stay flat (ten times the pages in at most twelve times the time). The whole
// processes against LibreOffice are compared by compare-pdf.sh.

#include "PdfSample.h"
#include "RtfFormat.h"
#include "trvpdf.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ExportPdf(benchmark::State &state)
{
    const std::string rtf = makePdfSample(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        TRichViewPDF pdf;
        pdf.SetCreateOutlines(true);
        QString error;
        if (!rvformats::readRtf(pdf.RichView(), rtf, &error))
            state.SkipWithError(qPrintable(error));
        pdf.Export(dir.filePath(QStringLiteral("out.pdf")));
    }
    state.SetComplexityN(state.range(0));
    state.counters["pages"] = double(state.range(0));
}

BENCHMARK(BM_ExportPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)
    ->Complexity(benchmark::oN);

} // namespace
