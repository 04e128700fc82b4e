// Repainting the editor's window on the 8 MB document, at its start, in its middle and at its end:
// plain paragraphs, paragraphs with a border and a background, and a tiled background picture. A
// repaint must cost what the window shows, not what the document holds.

#include "BenchText.h"
#include "TRichViewEdit.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

enum class Look { Plain, Framed, FramedOverPicture };

RVPicture tile()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(240, 245, 255));
    QPainter(&image).drawEllipse(8, 8, 48, 48);
    RVPicture picture;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

// The document laid out whole, shown in a window of a usual size.
TRichViewEdit &editor(Look look)
{
    static TRichViewEdit *ed = nullptr;
    static Look made = Look::Plain;
    if (!ed || made != look) {
        delete ed;
        ed = new TRichViewEdit;
        ed->resize(1000, 800);
        ed->insertText(benchtext::editorDocument());
        if (look != Look::Plain) {
            RVParaStyle framed = ed->rvStyle().ParaStyles[0];
            framed.border = {RVBorderStyle::Double, rvColor(0, 0, 128), 1, true, true, true, true, 4, 2, 4, 2};
            framed.backColor = rvColor(255, 255, 220);
            framed.backOffsetLeft = framed.backOffsetRight = 2;
            ed->rvStyle().ParaStyles.push_back(framed);
            ed->selectAll();
            ed->applyParaStyle(int(ed->rvStyle().ParaStyles.size()) - 1);
        }
        if (look == Look::FramedOverPicture)
            ed->rvDocument().setBackgroundPicture({tile(), RVBackgroundPosition::TiledScrolling});
        ed->clearUndo();
        ed->selectAll(); // showing the end of the selection lays out the whole document
        ed->deselect();
        made = look;
    }
    return *ed;
}

void BM_RepaintTheWindow(benchmark::State &state)
{
    TRichViewEdit &ed = editor(Look(state.range(0)));
    QScrollBar *bar = ed.verticalScrollBar();
    bar->setValue(int(qint64(bar->maximum()) * state.range(1) / 100));
    QImage image(ed.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        ed.viewport()->render(&image);
}

// Look (plain, framed, framed over a tiled picture) × where the window stands (percent of the document).
BENCHMARK(BM_RepaintTheWindow)
    ->ArgsProduct({{int(Look::Plain), int(Look::Framed), int(Look::FramedOverPicture)}, {0, 50, 100}})
    ->ArgNames({"look", "at"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
