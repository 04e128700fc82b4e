// Pastes of megabytes into the editor: the 8 MB document as Unicode text (16 MB on the clipboard),
// in the native format, and as HTML pasted as formatted text beside Qt's own HTML insertion (which
// keeps formatting no style holds); the undo of the text paste.

#include "BenchText.h"
#include "RVText.h"
#include "RvfDocumentIO.h"
#include "TRichViewEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const QString &bigText()
{
    static const QString text = rvtext::paragraphsFrom1251(benchtext::editorDocument());
    return text;
}

std::unique_ptr<QMimeData> textData()
{
    auto data = std::make_unique<QMimeData>();
    QString lines = bigText();
    data->setText(lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return data;
}

std::unique_ptr<QMimeData> nativeData()
{
    TRichViewEdit source;
    source.insertUnicode(bigText());
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(TRichViewEdit::kRvfMimeType), writeRvfBytes(source.rvDocument(), source.RVFOptions()));
    return data;
}

// The document's lines as paragraphs of HTML with a bold word and a coloured one in each, about as
// large as the import takes (16 M characters).
std::unique_ptr<QMimeData> htmlData()
{
    QString html = QStringLiteral("<html><body>");
    const QStringList lines = bigText().split(QChar::ParagraphSeparator);
    for (qsizetype i = 0; html.size() < 15'000'000; ++i) {
        const QString &line = lines.at(i % lines.size());
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        html += QStringLiteral("<p><b>%1</b><span style=\"color:#800000\">%2</span></p>\n")
                    .arg(line.left(space).toHtmlEscaped(), line.mid(space).toHtmlEscaped());
    }
    auto data = std::make_unique<QMimeData>();
    data->setHtml(html + QStringLiteral("</body></html>"));
    return data;
}

void paste(benchmark::State &state, const QMimeData &data, RVPasteFormat format)
{
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        ed.clearDocument();
        state.ResumeTiming();
        if (!ed.pasteAs(data, format))
            state.SkipWithError("the paste failed");
    }
    state.counters["chars"] = double(ed.document()->characterCount());
}

void BM_PasteUnicodeText(benchmark::State &state)
{
    paste(state, *textData(), RVPasteFormat::UnicodeText);
}

void BM_PasteNative(benchmark::State &state)
{
    paste(state, *nativeData(), RVPasteFormat::Native);
}

void BM_PasteHtmlAsFormattedText(benchmark::State &state)
{
    paste(state, *htmlData(), RVPasteFormat::Html);
}

void BM_QtInsertHtml(benchmark::State &state)
{
    const std::unique_ptr<QMimeData> data = htmlData();
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        ed.clearDocument();
        state.ResumeTiming();
        QTextCursor(ed.document()).insertHtml(data->html());
    }
}

void BM_UndoOfTheTextPaste(benchmark::State &state)
{
    const std::unique_ptr<QMimeData> data = textData();
    TRichViewEdit ed;
    for (auto _ : state) {
        state.PauseTiming();
        ed.clearDocument();
        ed.pasteAs(*data, RVPasteFormat::UnicodeText);
        state.ResumeTiming();
        ed.undo();
    }
}

BENCHMARK(BM_PasteUnicodeText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();
BENCHMARK(BM_UndoOfTheTextPaste)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();
BENCHMARK(BM_PasteNative)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();
BENCHMARK(BM_PasteHtmlAsFormattedText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();
BENCHMARK(BM_QtInsertHtml)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();

} // namespace
