// A photograph of 4000 × 3000 pixels (a JPEG of a few megabytes): inserting it through Insert >
// Picture, the first repaint that shows it, and repainting and scrolling the window while it is
// shown, against drawing it scaled afresh on every repaint as Qt's own picture drawing does.

#include "RVActionSet.h"
#include "RVDialogRunner.h"
#include "TRichViewEdit.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A photograph's worth of detail: gradients under noise, so the JPEG is as large as a camera's.
const QString &photoFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(1);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = int(random.bounded(48));
                line[x] = qRgb((x / 16 + noise) & 255, (y / 12 + noise) & 255, ((x + y) / 28 + noise) & 255);
            }
        }
        const QString name = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(name, "JPEG", 90);
        return name;
    }();
    return path;
}

struct AnswerWithThePhoto : RVDialogRunner {
    FileDialogResult openFile(QWidget *, const FileDialogRequest &) override { return {true, photoFile(), 1}; }
    FileDialogResult saveFile(QWidget *, const FileDialogRequest &) override { return {}; }
    void message(QWidget *, MessageIcon, const QString &, const QString &) override {}
};

QString paragraphs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("A paragraph of text around the photograph, long enough to wrap once in the window. ")
                    .repeated(2)
                + QChar::ParagraphSeparator;
    return text;
}

struct Window {
    TRichViewEdit editor;
    AnswerWithThePhoto dialogs;
    RVActionSet actions{editor, dialogs, &editor};
    QImage canvas;

    Window()
    {
        // Shown (off the screen) so that the viewport takes the window's size.
        editor.setAttribute(Qt::WA_DontShowOnScreen);
        editor.resize(1000, 800);
        editor.show();
        canvas = QImage(editor.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Text around the caret, which stands at the top of the window.
    void reset()
    {
        editor.clearDocument();
        editor.insertUnicode(paragraphs(20));
        editor.clearUndo();
        QTextCursor c = editor.textCursor();
        c.setPosition(editor.document()->findBlockByNumber(1).position());
        editor.setTextCursor(c);
        editor.verticalScrollBar()->setValue(0);
    }
    void insertPhoto() { actions.action(QStringLiteral("rvActionInsertPicture1"))->execute(); }
    void repaint() { editor.viewport()->render(&canvas); }
};

Window &window()
{
    static Window w;
    return w;
}

void BM_InsertPhoto(benchmark::State &state)
{
    Window &w = window();
    photoFile();
    for (auto _ : state) {
        state.PauseTiming();
        w.reset(); // a new document decodes its pictures afresh
        state.ResumeTiming();
        w.insertPhoto();
    }
}

// The insertion and the first repaint that shows the photograph, as the user waits for them.
void BM_InsertPhotoAndShowIt(benchmark::State &state)
{
    Window &w = window();
    photoFile();
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
        w.insertPhoto();
        w.repaint();
    }
}

// The window over the photograph (794 × 596 on the screen): repainted as it stands, and scrolled
// down over it a step at a time.
void BM_RepaintOverThePhoto(benchmark::State &state)
{
    Window &w = window();
    w.reset();
    w.insertPhoto();
    QScrollBar *bar = w.editor.verticalScrollBar();
    const bool scrolling = state.range(0) != 0;
    w.repaint();
    for (auto _ : state) {
        if (scrolling)
            bar->setValue(bar->value() + 40 > 700 ? 0 : bar->value() + 40);
        w.repaint();
    }
}

// What each repaint would cost instead: the photograph scaled to its shown size every time, with a
// good filter (as the scaled copy is made once), or sampled pixel by pixel as Qt draws pictures.
void BM_ScalePhotoOnEveryRepaint(benchmark::State &state)
{
    const QImage photo(photoFile());
    const bool smooth = state.range(0) != 0;
    QImage canvas(1000, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&canvas);
        if (smooth)
            p.drawImage(QPointF(0, 0), photo.scaled(794, 596, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        else
            p.drawImage(QRectF(0, 0, 794, 596), photo);
    }
}

BENCHMARK(BM_InsertPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsertPhotoAndShowIt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintOverThePhoto)->Arg(0)->Arg(1)->ArgNames({"scrolling"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScalePhotoOnEveryRepaint)->Arg(0)->Arg(1)->ArgNames({"smooth"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
