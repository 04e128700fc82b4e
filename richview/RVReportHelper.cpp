#include "RVReportHelper.h"

#include "RVListMarkerPainting.h"
#include "RVPageSpans.h"
#include "RVParagraphPainter.h"
#include "RVScreenUnits.h"
#include "RVTableBackgrounds.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace {

// More than lines that only touch may overlap by.
constexpr double kEdge = 2 * RVPageCutter::kTouching;

} // namespace

TRVReportHelper::TRVReportHelper() = default;

void TRVReportHelper::clear()
{
    doc_.clear();
    cutter_.reset();
    pages_.clear();
    endnotesAppended_ = false;
}

double TRVReportHelper::scaleX(const QPaintDevice &device)
{
    return device.logicalDpiX() / double(screenPixelsPerInch());
}

double TRVReportHelper::scaleY(const QPaintDevice &device)
{
    return device.logicalDpiY() / double(screenPixelsPerInch());
}

void TRVReportHelper::init(const QPaintDevice &device, int width)
{
    QTextDocument &text = *doc_.textDocument();
    if (!std::exchange(endnotesAppended_, true))
        RVPageParts::appendEndnotes(doc_);
    // A page has margins of its own: the text starts at the top left of its slice.
    doc_.setLayout({0, 0, 0, 0});
    // Unhinted glyph widths: the same lines at whatever resolution the pages are drawn.
    text.setUseDesignMetrics(true);
    text.setTextWidth(std::max(1.0, width / scaleX(device)));
    text.documentLayout()->documentSize(); // lays all of it out now, in one pass
    parts_.init(doc_, text.textWidth());
    RVPageSpans found = pageSpansOf(text, doc_.style());
    cutter_.emplace(std::move(found.spans), std::move(found.breaks));
    initScaleY_ = scaleY(device);
    decorated_ = std::move(found.decorated);
    std::sort(decorated_.begin(), decorated_.end(), [](const auto &a, const auto &b) { return a.top < b.top; });
    decoratedHeight_ = 0;
    for (const RVPageSpans::Placed &d : decorated_)
        decoratedHeight_ = std::max(decoratedHeight_, d.bottom - d.top);
    severalLines_ = std::move(found.severalLines);
    overhangs_ = std::move(found.overhangs);
    std::sort(overhangs_.begin(), overhangs_.end(), [](const auto &a, const auto &b) { return a.bottom < b.bottom; });
    overhangDepth_ = 0;
    for (const RVPageSpans::Overhang &o : overhangs_)
        overhangDepth_ = std::max(overhangDepth_, o.depth);
    pages_.clear();
}

bool TRVReportHelper::formatNextPage(int height)
{
    if (!cutter_)
        return false;
    const double top = pages_.empty() ? 0 : pages_.back().nextTop;
    if (!pages_.empty() && top >= cutter_->end())
        return false;
    const double full = height / initScaleY_;
    RVPageSlice page = cutter_->pageFrom(top, full);
    // The footnotes of the page's lines take their room from its text. A shorter page holds no more
    // of them, so the second cut leaves them room.
    if (const double notes = parts_.footnotesHeight(page.top, page.bottom); page.bottom - page.top + notes > full)
        page = cutter_->pageFrom(top, full - notes);
    pages_.push_back(page);
    return pages_.back().nextTop < cutter_->end();
}

double TRVReportHelper::overhangAt(double y) const
{
    auto o = std::lower_bound(overhangs_.begin(), overhangs_.end(), y - overhangDepth_,
                              [](const RVPageSpans::Overhang &x, double bottom) { return x.bottom < bottom; });
    double depth = 0;
    for (; o != overhangs_.end() && o->bottom <= y + RVPageCutter::kTouching; ++o)
        depth = std::max(depth, o->bottom + o->depth - y);
    return depth;
}

std::optional<RVPageSpans::Placed> TRVReportHelper::runningOnAt(double y) const
{
    // Paragraphs of the top level follow one another down the page.
    auto after = std::upper_bound(severalLines_.begin(), severalLines_.end(), y - RVPageCutter::kTouching,
                                  [](double top, const RVPageSpans::Placed &p) { return top < p.top; });
    if (after == severalLines_.begin() || std::prev(after)->bottom <= y + RVPageCutter::kTouching)
        return std::nullopt;
    return *std::prev(after);
}

void TRVReportHelper::drawLines(QPainter &canvas, int block, double from, double to) const
{
    const QTextDocument &text = *doc_.textDocument();
    const QTextBlock b = text.findBlockByNumber(block);
    const QTextLayout *lines = b.layout();
    const QPointF origin = text.documentLayout()->blockBoundingRect(b).topLeft();
    canvas.setPen(Qt::black);
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const double y = origin.y() + line.y();
        if (y >= from - RVPageCutter::kTouching && y < to)
            line.draw(&canvas, origin);
    }
}

std::vector<QTextBlock> TRVReportHelper::decoratedBlocks(const QRectF &area) const
{
    // Known from the layout's one pass: searching the layout for what a page shows would cost more
    // the longer the document.
    std::vector<QTextBlock> blocks;
    auto d = std::lower_bound(decorated_.begin(), decorated_.end(), area.top() - decoratedHeight_,
                              [](const RVPageSpans::Placed &x, double top) { return x.top < top; });
    for (; d != decorated_.end() && d->top <= area.bottom(); ++d)
        if (d->bottom >= area.top())
            blocks.push_back(doc_.textDocument()->findBlockByNumber(d->block));
    return blocks;
}

void TRVReportHelper::drawPageAt(int left, int top, int pageNo, QPainter &canvas, int height)
{
    if (pageNo < 1 || pageNo > pageCount() || !canvas.device())
        return;
    const RVPageSlice &page = pages_[std::size_t(pageNo - 1)];
    const QPaintDevice &device = *canvas.device();
    const double sx = scaleX(device), sy = scaleY(device);
    const double bottom = std::min(page.bottom, page.top + height / sy);
    // Across, the whole sheet: borders and backgrounds may reach into the margins. Down, the page's
    // last line as deep as it is drawn.
    const double below = overhangAt(bottom);
    const QRectF area(-left / sx, page.top, device.width() / sx, bottom + below - page.top);
    canvas.save();
    canvas.translate(left, top);
    canvas.scale(sx, sy);
    canvas.translate(0, -page.top);
    canvas.setClipRect(area, Qt::IntersectClip);

    // The layers the editor shows, but the document's background: paper stays white.
    const QTextDocument &text = *doc_.textDocument();
    const RVParagraphPainter paragraphs(text, doc_.style(), decoratedBlocks(area));
    paragraphs.paintBackgrounds(canvas, {});
    paintTableBackgrounds(canvas, text, area, {});
    // Qt draws every line its clip meets, and on a PDF page what the clip hides is still there for
    // whoever reads the text: the lines that end the page before and start the next one are kept out
    // of what Qt is asked to draw. Of a paragraph that runs on from the page before, Qt would draw
    // the line above the page as well: its lines here are drawn one by one instead.
    const std::optional<RVPageSpans::Placed> runningOn = runningOnAt(page.top);
    double textTop = page.top + overhangAt(page.top) + kEdge;
    if (runningOn)
        textTop = std::max(textTop, runningOn->bottom + kEdge);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(area.left(), textTop, area.width(), bottom - kEdge - textTop);
    context.palette.setColor(QPalette::Text, Qt::black);
    if (runningOn) // first: the text is written in the order it is read
        drawLines(canvas, runningOn->block, page.top, bottom - kEdge);
    if (context.clip.height() > 0) {
        text.documentLayout()->draw(&canvas, context);
        paintListMarkers(canvas, text, doc_.style(), context.clip, {}, Qt::black);
    }
    paragraphs.paintBorders(canvas, {});
    canvas.restore();

    canvas.save();
    canvas.translate(left, top);
    canvas.scale(sx, sy);
    const double textHeight = height / sy;
    parts_.drawFootnotes(canvas, page.top, page.bottom, textHeight - parts_.footnotesHeight(page.top, page.bottom));
    // Header and footer in the middle of their margins, as far as they fit in them.
    const double topMargin = top / sy, bottomMargin = std::max(0.0, (device.height() - top) / sy - textHeight);
    if (const auto header = parts_.part(RVPagePart::Header, pageNo, pageCount())) {
        const double h = header->size().height();
        RVPageParts::draw(canvas, *header, std::max(-topMargin, -(topMargin + h) / 2));
    }
    if (const auto footer = parts_.part(RVPagePart::Footer, pageNo, pageCount())) {
        const double h = footer->size().height();
        RVPageParts::draw(canvas, *footer, textHeight + std::min((bottomMargin - h) / 2, bottomMargin - h));
    }
    canvas.restore();
}
