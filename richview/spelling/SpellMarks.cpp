/*
 * Keeps each paragraph's misspelled-word marks as user data on its QTextBlock, as offsets within
 * the paragraph. They are updated as check results arrive or text is edited, and drawn as wavy
 * underlines. setMarks replaces the marks that start inside a range, followChange shifts or drops
 * marks around an edit, and clearMarks empties them. paintMarks visits the blocks shown, and
 * paintBlock finds their lines by halving. The lower_bound searches rely on the marks staying
 * sorted by start, which holds as long as each setMarks call passes words sorted and inside its
 * range.
 */
#include "SpellMarks.h"

#include "RVVisibleBlocks.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace rvspell {
namespace {

class BlockMarks : public QTextBlockUserData
{
public:
    std::vector<WordSpan> words;
};

BlockMarks *dataOf(const QTextBlock &block)
{
    // The dynamic_cast makes a block that carries some other kind of user data count as having no
    // marks.
    return block.isValid() ? dynamic_cast<BlockMarks *>(block.userData()) : nullptr;
}

bool startsBefore(const WordSpan &w, int offset)
{
    // Used as the lower_bound comparison on start offsets in setMarks.
    return w.start < offset;
}

const QColor kMarkColor(255, 0, 0);

void paintWave(QPainter &p, qreal from, qreal to, qreal y)
{
    // Up and down every two pixels, as word processors mark their words.
    constexpr qreal kStep = 2, kHeight = 1.5;
    QPainterPath wave(QPointF(from, y));
    bool up = true;
    // Each step adds one curve, alternately above and below the line. For example, from 10 to 15
    // the curves end at 12, 14 and 15, the last one clipped to `to`.
    for (qreal x = from; x < to; x += kStep, up = !up)
        wave.quadTo(x + kStep / 2, y + (up ? -kHeight : kHeight), std::min(x + kStep, to), y);
    p.drawPath(wave);
}

void paintBlock(QPainter &p, const QTextBlock &block, QPointF origin, const QRectF &area)
{
    const std::vector<WordSpan> &words = marksOf(block);
    const QTextLayout *layout = block.layout();
    if (words.empty() || !layout)
        return;
    // Lines run down the page in order: the first shown is found by halving.
    int lo = 0, hi = layout->lineCount();
    // Finds the first line whose bottom is not above the top of the area.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QTextLine line = layout->lineAt(mid);
        if (origin.y() + line.y() + line.height() < area.top())
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int i = lo; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (origin.y() + line.y() > area.bottom())
            break;
        const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
        // The wave runs halfway down the descent, below the baseline.
        const qreal y = origin.y() + line.y() + line.ascent() + line.descent() / 2;
        // The marks of this line: those that end after its start, up to those that start at its end.
        auto w = std::lower_bound(words.begin(), words.end(), lineStart,
                                  [](const WordSpan &m, int at) { return m.start + m.length <= at; });
        // A word running over a line break is drawn on each line it touches, clipped to that
        // line's text.
        for (; w != words.end() && w->start < lineEnd; ++w) {
            const qreal x1 = line.cursorToX(std::max(w->start, lineStart));
            const qreal x2 = line.cursorToX(std::min(w->start + w->length, lineEnd));
            // Taking min and max keeps the wave the right way round where cursorToX decreases, as
            // in right-to-left text.
            paintWave(p, origin.x() + std::min(x1, x2), origin.x() + std::max(x1, x2), y);
        }
    }
}

} // namespace

const std::vector<WordSpan> &marksOf(const QTextBlock &block)
{
    // A static empty list gives blocks without marks a reference that stays valid.
    static const std::vector<WordSpan> none;
    const BlockMarks *data = dataOf(block);
    return data ? data->words : none;
}

bool setMarks(QTextBlock block, int from, int to, const std::vector<WordSpan> &words)
{
    BlockMarks *data = dataOf(block);
    if (!data) {
        // No data object is created only to hold an empty list.
        if (words.empty() || !block.isValid())
            return false;
        data = new BlockMarks;
        block.setUserData(data); // the paragraph owns it from now on
    }
    std::vector<WordSpan> &marks = data->words;
    // The marks replaced are those starting in [from, to). With marks at 2, 10 and 20 and a range
    // of 5 to 15, only the mark at 10 is replaced.
    const auto first = std::lower_bound(marks.begin(), marks.end(), from, startsBefore);
    const auto last = std::lower_bound(first, marks.end(), to, startsBefore);
    // When the marks are unchanged, false is returned, so the caller does not repaint.
    if (std::equal(first, last, words.begin(), words.end()))
        return false;
    // The new words go into the gap that erase leaves, which keeps the order.
    marks.insert(marks.erase(first, last), words.begin(), words.end());
    return true;
}

void followChange(QTextBlock block, int offset, int removed, int added)
{
    BlockMarks *data = dataOf(block);
    if (!data)
        return;
    std::vector<WordSpan> kept;
    kept.reserve(data->words.size());
    for (WordSpan w : data->words) {
        // Marks touching the edit are dropped, including one that ends exactly at `offset` or
        // starts exactly at `offset + removed`. Marks after the edit move: {20,5}, with 2 removed
        // and 5 added at 10, becomes {23,5}.
        if (w.start + w.length < offset) {
            kept.push_back(w);
        } else if (w.start > offset + removed) {
            w.start += added - removed;
            kept.push_back(w);
        }
    }
    data->words.swap(kept);
}

void clearMarks(QTextBlock block)
{
    // Only the list is emptied; the data object stays on the block.
    if (BlockMarks *data = dataOf(block))
        data->words.clear();
}

std::optional<WordSpan> markAt(const QTextBlock &block, int offset)
{
    // An offset equal to a word's end still counts, so a caret just after the word finds it.
    for (const WordSpan &w : marksOf(block))
        if (w.start <= offset && offset <= w.start + w.length)
            return w;
    return std::nullopt;
}

void paintMarks(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll)
{
    p.save();
    // After this translation the painter works in document coordinates, the same as `area`.
    p.translate(-scroll);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarkColor, 1));
    p.setBrush(Qt::NoBrush);
    forEachVisibleBlock(doc, area, [&](const QTextBlock &block, QPointF origin) { paintBlock(p, block, origin, area); });
    p.restore();
}

} // namespace rvspell
