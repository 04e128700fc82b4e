#include "RVReportHelper.h"

#include "RVPageSpans.h"
#include "RVParagraphPainter.h"
#include "RVScreenUnits.h"
#include "RVTableBackgrounds.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace {

// Less than Qt's layout can tell apart (a 64th of a pixel).
constexpr double kEdge = 1.0 / 128;

} // namespace

TRVReportHelper::TRVReportHelper() = default;

void TRVReportHelper::clear()
{
    doc_.clear();
    cutter_.reset();
    pages_.clear();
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
    // A page has margins of its own: the text starts at the top left of its slice.
    doc_.setLayout({0, 0, 0, 0});
    // Unhinted glyph widths: the same lines at whatever resolution the pages are drawn.
    text.setUseDesignMetrics(true);
    text.setTextWidth(std::max(1.0, width / scaleX(device)));
    text.documentLayout()->documentSize(); // lays all of it out now, in one pass
    RVPageSpans found = pageSpansOf(text, doc_.style());
    cutter_.emplace(std::move(found.spans), std::move(found.breaks));
    initScaleY_ = scaleY(device);
    decorated_ = std::move(found.decorated);
    std::sort(decorated_.begin(), decorated_.end(), [](const auto &a, const auto &b) { return a.top < b.top; });
    decoratedHeight_ = 0;
    for (const RVPageSpans::Decorated &d : decorated_)
        decoratedHeight_ = std::max(decoratedHeight_, d.bottom - d.top);
    pages_.clear();
}

bool TRVReportHelper::formatNextPage(int height)
{
    if (!cutter_)
        return false;
    const double top = pages_.empty() ? 0 : pages_.back().nextTop;
    if (!pages_.empty() && top >= cutter_->end())
        return false;
    pages_.push_back(cutter_->pageFrom(top, height / initScaleY_));
    return pages_.back().nextTop < cutter_->end();
}

std::vector<QTextBlock> TRVReportHelper::decoratedBlocks(const QRectF &area) const
{
    // Known from the layout's one pass: searching the layout for what a page shows would cost more
    // the longer the document.
    std::vector<QTextBlock> blocks;
    auto d = std::lower_bound(decorated_.begin(), decorated_.end(), area.top() - decoratedHeight_,
                              [](const RVPageSpans::Decorated &x, double top) { return x.top < top; });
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
    // Across, the whole sheet: borders and backgrounds may reach into the margins.
    const QRectF area(-left / sx, page.top, device.width() / sx, bottom - page.top);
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
    QAbstractTextDocumentLayout::PaintContext context;
    // Qt draws what only touches its clip, clipped away but still written to a PDF page: the line
    // that starts the next page would be there twice for whoever reads the text.
    context.clip = area.adjusted(0, kEdge, 0, -kEdge);
    context.palette.setColor(QPalette::Text, Qt::black);
    text.documentLayout()->draw(&canvas, context);
    paragraphs.paintBorders(canvas, {});
    canvas.restore();
}
