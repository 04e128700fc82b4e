// Export of the editor benchmark's 8 MB document to every format, against saving it in the native
// format; and a drop of a 10 MB RTF document (as RTF data and as a file), against loading the same
// file. Each pair is timed in turn, so that whatever else the machine does weighs on both alike: the
// time is the reference's, the counters say how many times longer the other takes.

#include "BenchText.h"
#include "DocumentFormats.h"
#include "RVActionSet.h"
#include "RVDialogRunner.h"
#include "RtfSample.h"
#include "TRichViewEdit.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

using rvformats::DocFormat;

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Answers Export's file dialog with the file and filter set last.
struct Runner : RVDialogRunner {
    FileDialogResult answer;
    FileDialogResult openFile(QWidget *, const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFile(QWidget *, const FileDialogRequest &) override { return answer; }
    void message(QWidget *, MessageIcon, const QString &, const QString &text) override
    {
        qFatal("%s", qPrintable(text)); // a benchmark of a failing export measures nothing
    }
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
    }
};

struct ExportFormat {
    const char *counter;
    const char *file;
    int filter; // of the Export dialog
};
const ExportFormat kExports[] = {
    {"rtf_x", "out.rtf", 1},         {"xml_x", "out.xml", 2},  {"native_x", "out.rvf", 3}, {"text_x", "out.txt", 4},
    {"unicode_text_x", "out.txt", 5}, {"odt_x", "out.odt", 6}, {"markdown_x", "out.md", 7},
    {"html_x", "out.html", 8},        {"html_picture_files_x", "files.html", 9},
};

void BM_ExportAgainstNativeSave(benchmark::State &state)
{
    Editor e;
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("saved.rvf"));
    std::vector<double> exportSeconds(std::size(kExports));
    double saveSeconds = 0;
    for (auto _ : state) {
        const double save = secondsOf([&] {
            QString error;
            if (!rvformats::saveDocument(e.ed.rvDocument(), native, DocFormat::Rvf, &error, e.ed.RVFOptions()))
                state.SkipWithError(qPrintable(error));
        });
        saveSeconds += save;
        state.SetIterationTime(save);
        for (std::size_t i = 0; i < std::size(kExports); ++i) {
            e.runner.answer = {true, dir.filePath(QLatin1String(kExports[i].file)), kExports[i].filter};
            exportSeconds[i] += secondsOf([&] { e.set.action(QStringLiteral("rvActionExport1"))->execute(); });
        }
    }
    for (std::size_t i = 0; i < std::size(kExports); ++i)
        state.counters[kExports[i].counter] = exportSeconds[i] / saveSeconds;
    state.SetLabel("native save of the 8 MB document; exports, times as long");
}

// The drop target: the editor's drop handling, as a drag's end calls it.
struct DropEditor : TRichViewEdit {
    using TRichViewEdit::insertFromMimeData;
};

void BM_RtfDropAgainstLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.rtf"));
    {
        const std::string rtf = makeRtfSample(10u << 20);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(rtf.data(), qint64(rtf.size()));
    }
    QMimeData asData, asFile;
    {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        asData.setData(QLatin1String(TRichViewEdit::kRtfMimeType), in.readAll());
    }
    asFile.setUrls({QUrl::fromLocalFile(path)});
    double loadSeconds = 0, dataSeconds = 0, fileSeconds = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<RVDocument>();
        const double load = secondsOf([&] {
            QString error;
            if (!rvformats::loadDocument(*doc, path, DocFormat::Rtf, 0, 0, &error))
                state.SkipWithError(qPrintable(error));
        });
        loadSeconds += load;
        state.SetIterationTime(load);
        for (auto [data, seconds] : {std::pair{&asData, &dataSeconds}, std::pair{&asFile, &fileSeconds}}) {
            auto ed = std::make_unique<DropEditor>();
            ed->insertText("a document to drop into");
            *seconds += secondsOf([&] { ed->insertFromMimeData(data); });
        }
    }
    state.counters["drop_rtf_data_x"] = dataSeconds / loadSeconds;
    state.counters["drop_rtf_file_x"] = fileSeconds / loadSeconds;
    state.SetLabel("load of a 10 MB RTF file; its drop, times as long");
}

// Medians of five runs.
BENCHMARK(BM_ExportAgainstNativeSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RtfDropAgainstLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
