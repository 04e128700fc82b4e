// Live spelling in a whole main window, with the Russian and English dictionaries it ships with:
// typing into a 5 MB document while its first check runs (every key timed: median and 99th
// percentile), the whole check of a 1 MB Russian document with the longest wait of the window
// meanwhile, and the style selectors following the caret through 1,000 changes of style.

#include "BenchText.h"
#include "NoDialogs.h"
#include "RVLiveSpelling.h"
#include "SpellMarks.h"
#include "TMainFrm.h"
#include "TRichViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <random>
#include <vector>

namespace {

struct Window {
    QTemporaryDir dir;
    NoDialogs dialogs;
    TMainFrm frm{AppPaths(dir.path(), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("state"))),
                 dialogs,
                 {}};
    TRichViewEdit &ed = *frm.editor();

    Window()
    {
        frm.resize(1000, 700);
        frm.show();
        QApplication::setActiveWindow(&frm);
        ed.setFocus();
        // The window's first showing is not what is measured.
        if (QTest::qWaitForWindowExposed(&frm))
            QCoreApplication::processEvents();
    }
};

// About `chars` characters of Russian words from the Russian dictionary itself, twelve words a
// paragraph, one word in fifty misspelled (two letters swapped).
QString russianWords(qsizetype chars)
{
    QFile file(QStringLiteral("/usr/share/hunspell/ru_RU.dic"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList stems;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString stem = QString::fromUtf8(line.left(line.indexOf('/'))).trimmed();
        // Words of everyday length, so that a megabyte holds about 150,000 of them.
        if (stem.size() > 2 && stem.size() < 8 && stem.front().isLower())
            stems << stem;
    }
    std::mt19937 random(150);
    QString text;
    text.reserve(chars + 64);
    for (int n = 1; text.size() < chars; ++n) {
        QString word = stems[random() % stems.size()];
        if (random() % 50 == 0)
            std::swap(word[1], word[2]);
        text += word;
        text += n % 12 == 0 ? QChar::ParagraphSeparator : QChar(u' ');
    }
    return text;
}

// The processor time the calling thread has used, in milliseconds.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The window's thread while `running` holds: the longest it went without a turn (wall clock), and
// the most processor time it spent between two turns, which other programs on the machine do not
// lengthen.
struct Waits {
    double wall = 0, busy = 0;
};

Waits longestWait(const std::function<bool()> &running)
{
    QElapsedTimer sinceTick;
    Waits longest;
    double busySince = threadMs();
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest.wall = std::max(longest.wall, double(sinceTick.restart()));
        const double now = threadMs();
        longest.busy = std::max(longest.busy, now - busySince);
        busySince = now;
    });
    sinceTick.start();
    ticker.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!running())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    longest.wall = std::max(longest.wall, double(sinceTick.elapsed()));
    return longest;
}

void BM_TypingWhileA5MBDocumentIsChecked(benchmark::State &state)
{
    Window w;
    w.ed.insertText(benchtext::sampleText(std::size_t(5) << 20)); // a change: the whole check starts
    w.ed.clearUndo();
    QTextCursor c(w.ed.document());
    c.setPosition(w.ed.document()->characterCount() / 2);
    w.ed.setTextCursor(c);
    w.ed.ensureCursorVisible();
    QCoreApplication::processEvents();
    std::vector<double> keys;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        QTest::keyClick(&w.ed, Qt::Key_A);
        QCoreApplication::processEvents(); // the repaint, the window's idle work, a turn of spelling
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    state.counters["median_ms"] = keys[keys.size() / 2];
    state.counters["p99_ms"] = keys[std::min(keys.size() - 1, keys.size() * 99 / 100)];
    state.counters["still_checking"] = w.ed.liveSpelling().busy() ? 1 : 0;
}

void BM_WholeCheckOf1MBRussian(benchmark::State &state)
{
    const QString text = russianWords(1 << 20);
    std::vector<double> waits, busy, idleWaits;
    for (auto _ : state) {
        // A fresh window each time: the dictionaries are loaded by the check, as after a start.
        Window w;
        w.ed.replaceContent([&] { QTextCursor(w.ed.document()).insertText(text); });
        QCoreApplication::processEvents(); // the document shown
        QElapsedTimer clock;
        clock.start();
        QTextCursor(w.ed.document()).insertText(QStringLiteral(" "));
        const Waits wait = longestWait([&] { return w.ed.liveSpelling().busy(); });
        const qint64 took = clock.elapsed();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        waits.push_back(wait.wall);
        busy.push_back(wait.busy);
        // The same time with nothing to do: how long the machine itself keeps the window waiting.
        QElapsedTimer idle;
        idle.start();
        idleWaits.push_back(longestWait([&] { return idle.elapsed() < took; }).wall);
        std::size_t marked = 0;
        for (QTextBlock b = w.ed.document()->begin(); b.isValid(); b = b.next())
            marked += rvspell::marksOf(b).size();
        state.counters["marked"] = double(marked); // about one word in fifty
        state.counters["words"] = double(text.count(QChar(u' ')) + text.count(QChar::ParagraphSeparator));
    }
    // Other programs on the machine take the processor from the window now and then: the median of
    // the runs' longest waits and the longest of all, beside the same of an idle window.
    std::sort(waits.begin(), waits.end());
    std::sort(busy.begin(), busy.end());
    std::sort(idleWaits.begin(), idleWaits.end());
    state.counters["longest_wait_median_ms"] = waits[waits.size() / 2];
    state.counters["longest_wait_max_ms"] = waits.back();
    state.counters["idle_wait_median_ms"] = idleWaits[idleWaits.size() / 2];
    state.counters["idle_wait_max_ms"] = idleWaits.back();
    state.counters["longest_busy_max_ms"] = busy.back();
}

void BM_SelectorsFollowTheCaretThrough1000StyleChanges(benchmark::State &state)
{
    Window w;
    QTextCursor c(w.ed.document());
    std::vector<int> starts;
    for (int i = 0; i < 1000; ++i) {
        starts.push_back(c.position());
        c.insertText(QStringLiteral("styled text "), w.ed.rvStyle().charFormat(i % 11));
    }
    QElapsedTimer t;
    double perChange = 0;
    for (auto _ : state) {
        t.start();
        for (const int at : starts) {
            c.setPosition(at + 2);
            w.ed.setTextCursor(c);
        }
        perChange = double(t.nsecsElapsed()) / 1e6 / double(starts.size());
    }
    state.counters["per_change_ms"] = perChange;
}

BENCHMARK(BM_TypingWhileA5MBDocumentIsChecked)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_WholeCheckOf1MBRussian)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(BM_SelectorsFollowTheCaretThrough1000StyleChanges)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
