// Checkpoints on the 8 MB document (200,000 paragraphs): repainting the window with their marks, the
// Go To list (every checkpoint with its place), and what Add Checkpoint asks at the document's end
// (the checkpoint at the caret and its number, counted through the whole document). The list and
// the number walk the document; repainting must cost what the window shows.

#include "BenchText.h"
#include "RVCheckpointItems.h"
#include "TRichViewEdit.h"

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// The document with `count` checkpoints spread evenly over it, one on each of some paragraphs, the
// last on the last paragraph; made once for each count.
TRichViewEdit &editor(int count)
{
    static std::map<int, TRichViewEdit *> made;
    TRichViewEdit *&ed = made[count];
    if (!ed) {
        ed = new TRichViewEdit;
        ed->resize(1000, 800);
        ed->insertText(benchtext::editorDocument());
        const int blocks = ed->document()->blockCount();
        for (int i = 0; i < count; ++i) {
            QTextCursor c(ed->document()->findBlockByNumber(int(qint64(blocks - 1) * (i + 1) / count)));
            ed->setTextCursor(c);
            rvcheckpoints::setAtCaret(*ed, RVCheckpoint{QStringLiteral("checkpoint %1").arg(i), QString(), false});
        }
        ed->clearUndo();
    }
    return *ed;
}

void BM_RepaintWithMarks(benchmark::State &state)
{
    TRichViewEdit &ed = editor(int(state.range(0)));
    QScrollBar *bar = ed.verticalScrollBar();
    bar->setValue(int(qint64(bar->maximum()) * state.range(1) / 100));
    QImage image(ed.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        ed.viewport()->render(&image);
}

void BM_GoToList(benchmark::State &state)
{
    const QTextDocument &doc = *editor(int(state.range(0))).document();
    for (auto _ : state) {
        int lines = 0;
        for (auto c = rvcheckpoints::first(doc); c; c = rvcheckpoints::next(doc, *c)) {
            benchmark::DoNotOptimize(rvcheckpoints::read(doc, *c));
            benchmark::DoNotOptimize(rvcheckpoints::position(doc, *c));
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}

// The caret on the last paragraph, where the last checkpoint is (when there are any).
void BM_AddDialogAtTheEnd(benchmark::State &state)
{
    TRichViewEdit &ed = editor(int(state.range(0)));
    ed.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        const auto here = rvcheckpoints::atCaret(ed);
        benchmark::DoNotOptimize(here ? rvcheckpoints::ordinal(*ed.document(), *here) : -1);
    }
}

// Checkpoints in the document × where the window stands (percent of the document).
BENCHMARK(BM_RepaintWithMarks)
    ->ArgsProduct({{0, 1000}, {0, 50, 100}})
    ->ArgNames({"checkpoints", "at"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GoToList)->Arg(0)->Arg(10)->Arg(1000)->ArgName("checkpoints")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddDialogAtTheEnd)->Arg(0)->Arg(1000)->ArgName("checkpoints")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
