// The recovery copy of a large document: how long the interface thread is held by each slice of the
// capture, by the hand-over of the captured content, and by a key press while a capture is under
// way; and, for comparison, taking the content at once. Encoding and writing the copy happen on
// another thread and are timed too.

#include "BenchText.h"
#include "FileIO.h"
#include "RVDocument.h"
#include "RvfCapture.h"
#include "RvfDocumentIO.h"
#include "TextFormats.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr std::chrono::milliseconds kSlice(5); // as the recovery writer takes them

// A text document of `megabytes` MB, read as the editor reads a text file.
const RVDocument &document(int megabytes)
{
    static std::map<int, std::unique_ptr<RVDocument>> docs;
    std::unique_ptr<RVDocument> &doc = docs[megabytes];
    if (!doc) {
        QTemporaryDir dir;
        const std::string text = benchtext::sampleText(std::size_t(megabytes) << 20);
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        rvformats::writeWholeFile(path, text, nullptr);
        doc = std::make_unique<RVDocument>();
        rvformats::loadText(*doc, path, 0, 0, nullptr);
        // Without a view, a layout would lay out everything after every edit; with no page size it
        // does nothing and the document still reports its changes (as an editor's does).
        doc->textDocument()->setPageSize(QSizeF(0, 0));
        doc->textDocument()->documentLayout();
    }
    return *doc;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// This thread's processor time: a slice's own work, without the time another program held the
// processor (the machine may be shared).
qint64 threadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void BM_CaptureInSlices(benchmark::State &state)
{
    const RVDocument &doc = document(int(state.range(0)));
    qint64 longest = 0, longestCpu = 0, handover = 0, slices = 0, over16 = 0;
    for (auto _ : state) {
        RvfCapture capture(*doc.textDocument());
        QElapsedTimer t;
        for (bool done = false; !done; ++slices) {
            t.start();
            const qint64 cpu = threadNs();
            done = capture.advance(kSlice);
            longest = std::max(longest, t.nsecsElapsed());
            longestCpu = std::max(longestCpu, threadNs() - cpu);
            over16 += t.nsecsElapsed() > 16000000; // longer than a frame of the display
        }
        t.start();
        RvfSnapshot snapshot = snapshotOf(doc, {});
        RvfCapture::Taken taken = capture.take();
        handover = std::max(handover, t.nsecsElapsed());
        snapshot.content = std::move(taken).content(); // on the writer's thread in the program
    }
    state.counters["longest_slice_ms"] = ms(longest);
    state.counters["longest_slice_cpu_ms"] = ms(longestCpu);
    state.counters["handover_ms"] = ms(handover);
    state.counters["slices"] = double(slices) / double(state.iterations());
    state.counters["slices_over_16ms"] = double(over16) / double(state.iterations());
}

void BM_ContentAtOnce(benchmark::State &state)
{
    const RVDocument &doc = document(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(contentOf(*doc.textDocument()));
}

// A key press (and its deletion) at the top of the document, with a capture part of the way through
// it (argument 1) and without one (0).
void BM_KeyPressAtTheTop(benchmark::State &state)
{
    RVDocument &doc = const_cast<RVDocument &>(document(100));
    std::unique_ptr<RvfCapture> capture;
    if (state.range(0)) {
        capture = std::make_unique<RvfCapture>(*doc.textDocument());
        for (int i = 0; i < 200; ++i)
            capture->advance(std::chrono::milliseconds(1));
    }
    QTextCursor c(doc.textDocument());
    for (auto _ : state) {
        c.insertText(QStringLiteral("x"));
        c.deletePreviousChar();
    }
}

void BM_EncodeAndWriteOnTheWorker(benchmark::State &state)
{
    const RVDocument &doc = document(int(state.range(0)));
    const RvfSnapshot snapshot = snapshotOf(doc, contentOf(*doc.textDocument()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.rvf"));
    for (auto _ : state) {
        const QByteArray bytes = writeRvfBytes(snapshot, TRVFOptions::defaults());
        rvformats::writeWholeFile(path, {bytes.constData(), std::size_t(bytes.size())}, nullptr);
    }
}

BENCHMARK(BM_CaptureInSlices)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ContentAtOnce)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_KeyPressAtTheTop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500)->UseRealTime();
BENCHMARK(BM_EncodeAndWriteOnTheWorker)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
