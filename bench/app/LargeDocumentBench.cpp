// Large Russian text files (8, 32 and 100 MB) opened the way a user opens them — named on the command
// line of a whole main window, and through File > Open in the window that is there — measured side
// by side with QTextDocument::setPlainText of the same text in the same run: the time until the first
// page is shown, the longest wait of the window meanwhile, the memory the document takes, the
// processor time while nobody types, typing at the top, in the middle and at the end, Upper Case of
// the whole document and saving it. The smaller files run several times (medians), as their times
// are short enough for the machine's noise to matter. Each wait of the window stands beside the
// machine's own longest hiccup in the same stretch (WaitWatch).

#include "NoDialogs.h"
#include "RVText.h"
#include "TMainFrm.h"
#include "TRichViewEdit.h"
#include "WaitWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Windows-1251 lines of Russian words, 5 to 25 words each, `megabytes` long.
std::string russianText(int megabytes)
{
    static const char *const words[] = {
        "\xef\xf0\xe8\xe2\xe5\xf2", "\xec\xe8\xf0", "\xe1\xee\xeb\xfc\xf8\xee\xe9", "\xf2\xe5\xea\xf1\xf2",
        "\xf1\xf2\xf0\xee\xea\xe0", "\xe4\xee\xea\xf3\xec\xe5\xed\xf2", "\xea\xed\xe8\xe3\xe0",
        "\xe3\xeb\xe0\xe2\xe0", "\xf1\xf2\xf0\xe0\xed\xe8\xf6\xe0", "\xf1\xeb\xee\xe2\xee", "\xe2\xf0\xe5\xec\xff",
        "\xe3\xee\xf0\xee\xe4"};
    std::mt19937 random(42);
    std::string text;
    const std::size_t size = std::size_t(megabytes) << 20;
    text.reserve(size + 256);
    while (text.size() < size) {
        const int n = 5 + int(random() % 21);
        for (int i = 0; i < n; ++i) {
            if (i)
                text += ' ';
            text += words[random() % std::size(words)];
        }
        text += "\r\n";
    }
    return text;
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

double processSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct KeyTimes {
    double median = 0, p99 = 0;
};

// Typing a character at `position`, 100 times: the time until the window has handled each.
KeyTimes keyTimes(TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    c.setPosition(position);
    ed.setTextCursor(c);
    ed.ensureCursorVisible();
    // The window settles first: the first keys would otherwise pay for repainting all of it after
    // it became active and scrolled.
    ed.window()->repaint();
    QCoreApplication::processEvents();
    std::vector<double> keys;
    QElapsedTimer t;
    for (int i = 0; i < 100; ++i) {
        t.start();
        QTest::keyClick(&ed, Qt::Key_A);
        QCoreApplication::processEvents();
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    return {keys[keys.size() / 2], keys[keys.size() * 99 / 100 - 1]};
}

void BM_LargeDocument(benchmark::State &state)
{
    const int megabytes = int(state.range(0));
    const std::string text = russianText(megabytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.txt"));
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(text.data(), qint64(text.size()));
    }
    for (auto _ : state) {
        double plainMs = 0;
        {
            const QString paragraphs = rvtext::paragraphsFrom1251(text);
            QTextDocument doc;
            QElapsedTimer t;
            t.start();
            doc.setPlainText(paragraphs);
            plainMs = double(t.nsecsElapsed()) / 1e6;
        }

        const long memoryBefore = residentBytes();
        WaitWatch waits;
        NoDialogs dialogs;
        QElapsedTimer open;
        open.start();
        waits.start();
        TMainFrm frm(AppPaths(dir.path(), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("state"))),
                     dialogs, {file});
        frm.resize(1000, 700);
        frm.show();
        frm.repaint();
        QCoreApplication::processEvents();
        const double openMs = double(open.nsecsElapsed()) / 1e6;
        waits.stop();
        const qint64 openWait = waits.longestMs(), openHiccup = waits.machineLongestMs();

        const double cpuBefore = processSeconds();
        runEvents(5000);
        const double idleCpu = (processSeconds() - cpuBefore) / 5.0 * 100;
        const long memoryAfter = residentBytes();

        TRichViewEdit &ed = *frm.editor();
        QApplication::setActiveWindow(&frm);
        ed.setFocus();
        const KeyTimes top = keyTimes(ed, 0);
        const KeyTimes middle = keyTimes(ed, ed.document()->characterCount() / 2);
        const KeyTimes end = keyTimes(ed, ed.document()->characterCount() - 1);

        ed.selectAll();
        QElapsedTimer upper;
        upper.start();
        waits.start();
        frm.actionList().run(frm.action(QStringLiteral("actUpperCase")));
        frm.repaint();
        QCoreApplication::processEvents();
        const double upperMs = double(upper.nsecsElapsed()) / 1e6;
        waits.stop();
        const qint64 upperWait = waits.longestMs(), upperHiccup = waits.machineLongestMs();

        // The same file through File > Open, in the window that is there already.
        ed.setModified(false);
        dialogs.openAnswer = file;
        QElapsedTimer menuOpen;
        menuOpen.start();
        waits.start();
        frm.actionList().run(frm.action(QStringLiteral("actOpen")));
        frm.repaint();
        QCoreApplication::processEvents();
        const double menuOpenMs = double(menuOpen.nsecsElapsed()) / 1e6;
        waits.stop();
        const qint64 menuOpenWait = waits.longestMs(), menuOpenHiccup = waits.machineLongestMs();
        ed.selectAll();
        frm.actionList().run(frm.action(QStringLiteral("actUpperCase")));

        QElapsedTimer save;
        save.start();
        waits.start();
        frm.actionList().run(frm.action(QStringLiteral("actSave")));
        QCoreApplication::processEvents();
        const double saveMs = double(save.nsecsElapsed()) / 1e6;
        waits.stop();
        const qint64 saveWait = waits.longestMs(), saveHiccup = waits.machineLongestMs();

        state.SetIterationTime(openMs / 1000);
        state.counters["setPlainText_ms"] = plainMs;
        state.counters["open_ms"] = openMs;
        state.counters["open_x"] = openMs / plainMs;
        state.counters["open_wait_ms"] = double(openWait);
        state.counters["open_hiccup_ms"] = double(openHiccup);
        state.counters["idle_cpu_pct"] = idleCpu;
        state.counters["bytes_per_byte"] = double(memoryAfter - memoryBefore) / double(text.size());
        state.counters["key_top_ms"] = top.median;
        state.counters["key_top_p99_ms"] = top.p99;
        state.counters["key_middle_ms"] = middle.median;
        state.counters["key_middle_p99_ms"] = middle.p99;
        state.counters["key_end_ms"] = end.median;
        state.counters["key_end_p99_ms"] = end.p99;
        state.counters["upper_case_x"] = upperMs / plainMs;
        state.counters["upper_case_wait_ms"] = double(upperWait);
        state.counters["upper_case_hiccup_ms"] = double(upperHiccup);
        state.counters["menu_open_x"] = menuOpenMs / plainMs;
        state.counters["menu_open_wait_ms"] = double(menuOpenWait);
        state.counters["menu_open_hiccup_ms"] = double(menuOpenHiccup);
        state.counters["save_ms"] = saveMs;
        state.counters["save_wait_ms"] = double(saveWait);
        state.counters["save_hiccup_ms"] = double(saveHiccup);
    }
}

BENCHMARK(BM_LargeDocument)->Arg(8)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LargeDocument)->Arg(32)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LargeDocument)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
