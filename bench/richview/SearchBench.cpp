// Find and replace on the editor's large document (200,000 paragraphs, 8 MB), with a marker word at
// the start of every other paragraph (100,000 matches) and one word in the last paragraph alone.
// Replace All of the marker (and of every space) and its undo and redo are measured against Qt's
// setPlainText of the same text; Find Next to the end against Qt's own QTextDocument::find; and a
// find that a plain skipping search would take minutes over.

#include "BenchText.h"
#include "Cp1251.h"
#include "RVSearch.h"
#include "RVText.h"
#include "TRichViewEdit.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kMarkers = 100000;

// Both words are written in the document in other case than they are searched for, so every
// comparison folds case, Russian letters included.
QString markerWord()
{
    return QStringLiteral("маркер");
}

QString lastWord()
{
    return QStringLiteral("иголка");
}

const std::string &documentText()
{
    static const std::string text = [] {
        const std::string plain = benchtext::editorDocument();
        const std::string marker = cp1251::encode(u"Маркер ");
        std::string out;
        out.reserve(plain.size() + kMarkers * marker.size() + 16);
        std::size_t line = 0;
        for (std::size_t start = 0; start < plain.size(); ++line) {
            const std::size_t end = plain.find("\r\n", start) + 2;
            if (line % 2 == 0)
                out += marker;
            out.append(plain, start, end - start);
            start = end;
        }
        out.insert(out.size() - 2, cp1251::encode(u" ИГОЛКА"));
        return out;
    }();
    return text;
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(documentText().size()));
}

// The document as a user has it in front of them: filled, laid out, nothing to undo.
void fill(TRichViewEdit &ed)
{
    ed.clearDocument();
    ed.insertText(documentText());
    ed.clearUndo();
    ed.selectAll(); // showing the end of the selection lays out the whole document
    ed.deselect();
}

const RVSearchQuery &markerQuery()
{
    static const RVSearchQuery query{markerWord(), {}};
    return query;
}

void replaceAllMarkers(benchmark::State &state, TRichViewEdit &ed)
{
    const RVReplaceResult result = ed.replaceAll(markerQuery(), QStringLiteral("Replaced"));
    if (result.replaced != kMarkers)
        state.SkipWithError("wrong number of replacements");
}

void BM_QtSetPlainText(benchmark::State &state)
{
    TRichViewEdit ed;
    const QString text = rvtext::paragraphsFrom1251(documentText());
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        state.ResumeTiming();
        ed.document()->setPlainText(text);
    }
    setBytes(state);
}

void BM_ReplaceAll(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        state.ResumeTiming();
        replaceAllMarkers(state, ed);
    }
    setBytes(state);
}

// Every space of the document, 1.6 million of them, several in each paragraph.
void BM_ReplaceAllSpaces(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        state.ResumeTiming();
        if (ed.replaceAll({QStringLiteral(" "), {}}, QStringLiteral("_")).replaced < 1500000)
            state.SkipWithError("too few replacements");
    }
    setBytes(state);
}

void BM_UndoOfReplaceAll(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        replaceAllMarkers(state, ed);
        state.ResumeTiming();
        ed.undo();
    }
    setBytes(state);
}

void BM_RedoOfReplaceAll(benchmark::State &state)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        fill(ed);
        replaceAllMarkers(state, ed);
        ed.undo();
        state.ResumeTiming();
        ed.redo();
    }
    setBytes(state);
}

// Find Next from the top of the document to the one match in its last paragraph.
void BM_FindNextToTheEnd(benchmark::State &state)
{
    TRichViewEdit ed;
    fill(ed);
    const RVSearchQuery query{lastWord(), {.wholeWords = state.range(0) != 0}};
    for (auto _ : state) {
        state.PauseTiming();
        ed.setTextCursor(QTextCursor(ed.document()));
        state.ResumeTiming();
        if (ed.find(query) != RVSearchStatus::Found)
            state.SkipWithError("not found");
    }
    setBytes(state);
}

void BM_QtDocumentFindToTheEnd(benchmark::State &state)
{
    TRichViewEdit ed;
    fill(ed);
    const QTextDocument::FindFlags flags = state.range(0) ? QTextDocument::FindWholeWords : QTextDocument::FindFlags();
    for (auto _ : state)
        if (ed.document()->find(lastWord(), 0, flags).isNull())
            state.SkipWithError("not found");
    setBytes(state);
}

// A text to find that makes a skipping search compare nearly all of itself at every place, in one
// paragraph of 8 Mi letters: the search looks at each character a bounded number of times.
void BM_FindRepetitiveText(benchmark::State &state)
{
    QTextDocument doc;
    doc.setPlainText(QString(8 << 20, u'a'));
    const QString half(rvsearch::kMaxFindText / 2, u'a');
    const RVSearchQuery query{half + u'b' + half.chopped(1), {}};
    for (auto _ : state) {
        QTextCursor c(&doc);
        if (rvsearch::find(c, query) != RVSearchStatus::NotFound)
            state.SkipWithError("found");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.characterCount()));
}

// Each run of a large change fills and lays out the document anew, so runs are few; the medians
// over them are the figures to compare.
void largeChange(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
}

void search(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(BM_QtSetPlainText)->Apply(largeChange);
BENCHMARK(BM_ReplaceAll)->Apply(largeChange);
BENCHMARK(BM_ReplaceAllSpaces)->Apply(largeChange);
BENCHMARK(BM_UndoOfReplaceAll)->Apply(largeChange);
BENCHMARK(BM_RedoOfReplaceAll)->Apply(largeChange);
BENCHMARK(BM_FindNextToTheEnd)->ArgName("wholeWords")->Arg(0)->Arg(1)->Apply(search);
BENCHMARK(BM_QtDocumentFindToTheEnd)->ArgName("wholeWords")->Arg(0)->Arg(1)->Apply(search);
BENCHMARK(BM_FindRepetitiveText)->Apply(search);

} // namespace
