// Formatting the whole large document of the editor benchmark, and undoing it, against Qt's own
// setPlainText of the same text in the same program: bold must stay within twice its time.

#include "BenchText.h"
#include "RVFormatting.h"
#include "RVText.h"
#include "TRichViewEdit.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string &bigText()
{
    static const std::string text = benchtext::editorDocument();
    return text;
}

// The document as a user has it in front of them: filled, laid out, nothing to undo.
void fill(TRichViewEdit &ed)
{
    ed.clearDocument();
    ed.insertText(bigText());
    ed.clearUndo();
    ed.selectAll(); // showing the end of the selection lays out the whole document
    ed.deselect();
}

void BM_QtSetPlainText(benchmark::State &state)
{
    TRichViewEdit ed;
    const QString text = rvtext::paragraphsFrom1251(bigText());
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        state.ResumeTiming();
        ed.document()->setPlainText(text);
    }
}

void boldEverything(TRichViewEdit &ed)
{
    ed.selectAll();
    rvformatting::toggleTextFlag(ed, &RVTextStyle::bold);
}

void BM_BoldWholeDocument(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        ed.selectAll();
        state.ResumeTiming();
        rvformatting::toggleTextFlag(ed, &RVTextStyle::bold);
    }
}

void BM_UndoBoldWholeDocument(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        boldEverything(ed);
        state.ResumeTiming();
        ed.undo();
    }
}

void BM_CentreWholeDocument(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        ed.selectAll();
        state.ResumeTiming();
        rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::alignment, RVAlignment::Center));
    }
}

// Each run fills the document anew, which takes longer than what is measured: one iteration a
// repetition, the median of five.
void settings(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(BM_QtSetPlainText)->Apply(settings);
BENCHMARK(BM_BoldWholeDocument)->Apply(settings);
BENCHMARK(BM_UndoBoldWholeDocument)->Apply(settings);
BENCHMARK(BM_CentreWholeDocument)->Apply(settings);

} // namespace
