// Typing into the editor of a whole main window holding the 8 MB, 200,000-paragraph document: every
// key goes the way a real one does (the window's commands are brought up to date for the key, the
// editor inserts the character, the window repaints), and the time of each key is kept, so the
// median and the slowest keys (99th percentile) can be told.

#include "BenchText.h"
#include "NoDialogs.h"
#include "TMainFrm.h"
#include "TRichViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

enum Where { Top, Middle, End };

void typeAt(benchmark::State &state, Where where)
{
    QTemporaryDir dir;
    NoDialogs dialogs;
    TMainFrm frm(AppPaths(dir.path(), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("state"))),
                 dialogs, {});
    TRichViewEdit &ed = *frm.editor();
    ed.insertText(benchtext::editorDocument());
    ed.clearUndo();
    frm.resize(1000, 700);
    frm.show();
    QApplication::setActiveWindow(&frm);
    ed.setFocus();
    QTextCursor c(ed.document());
    c.movePosition(where == Top ? QTextCursor::Start : QTextCursor::End);
    if (where == Middle)
        c.setPosition(ed.document()->characterCount() / 2);
    ed.setTextCursor(c);
    ed.ensureCursorVisible();
    QCoreApplication::processEvents();

    std::vector<double> keys;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        QTest::keyClick(&ed, Qt::Key_A);
        QCoreApplication::processEvents(); // the repaint and the window's idle work
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    state.counters["median_ms"] = keys[keys.size() / 2];
    state.counters["p99_ms"] = keys[std::min(keys.size() - 1, keys.size() * 99 / 100)];
    state.counters["slowest_ms"] = keys.back();
}

void BM_TypeAtTheTop(benchmark::State &state)
{
    typeAt(state, Top);
}

void BM_TypeInTheMiddle(benchmark::State &state)
{
    typeAt(state, Middle);
}

void BM_TypeAtTheEnd(benchmark::State &state)
{
    typeAt(state, End);
}

BENCHMARK(BM_TypeAtTheTop)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_TypeAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

} // namespace
