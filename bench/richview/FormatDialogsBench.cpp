// The font and paragraph commands on the whole large document of the editor benchmark: opening
// their dialogs (what the selection shares, gathered over every item and paragraph) and applying a
// tab stop from the paragraph dialog to every paragraph.

#include "BenchText.h"
#include "RVActionSet.h"
#include "RVDialogRunner.h"
#include "RVParagraphDialog.h"
#include "TRichViewEdit.h"

#include <QDialog>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace {

struct Runner : RVDialogRunner {
    std::function<bool(QDialog &)> answer; // null: cancel
    FileDialogResult openFile(QWidget *, const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFile(QWidget *, const FileDialogRequest &) override { return {}; }
    void message(QWidget *, MessageIcon, const QString &, const QString &) override {}
    bool runDialog(QDialog &d) override { return answer && answer(d); }
};

struct Editor {
    TRichViewEdit ed;
    Runner runner;
    RVActionSet set{ed, runner, &ed};

    Editor()
    {
        static const std::string text = benchtext::editorDocument();
        ed.insertText(text);
        ed.clearUndo();
        ed.selectAll(); // showing the end of the selection lays out the whole document
    }
    void run(const char *action) { set.action(QLatin1String(action))->execute(); }
};

void BM_OpenFontDialogOnWholeDocument(benchmark::State &state)
{
    Editor e;
    for (auto _ : state)
        e.run("rvActionFontEx1");
}

void BM_OpenParagraphDialogOnWholeDocument(benchmark::State &state)
{
    Editor e;
    for (auto _ : state)
        e.run("rvActionParagraph1");
}

void BM_TabStopOnWholeDocument(benchmark::State &state)
{
    Editor e;
    e.runner.answer = [](QDialog &d) {
        dynamic_cast<RVParagraphDialog &>(d).setTabStop({96, RVTabAlign::Decimal, RVTabLeader::Dots});
        return true;
    };
    for (auto _ : state) {
        e.run("rvActionParagraph1");
        state.PauseTiming();
        e.ed.undo();
        state.ResumeTiming();
    }
}

void settings(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(BM_OpenFontDialogOnWholeDocument)->Apply(settings);
BENCHMARK(BM_OpenParagraphDialogOnWholeDocument)->Apply(settings);
BENCHMARK(BM_TabStopOnWholeDocument)->Apply(settings)->Iterations(1);

} // namespace
