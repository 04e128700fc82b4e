#include "RVPageCutter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A page is never thinner than this, so that every page takes some of the content.
constexpr double kMinPageHeight = 1;

bool byTop(const RVSpan &a, const RVSpan &b)
{
    return a.top < b.top;
}

} // namespace

RVPageCutter::RVPageCutter(std::vector<RVSpan> spans, std::vector<double> breaks)
    : spans_(std::move(spans))
    , breaks_(std::move(breaks))
{
    std::erase_if(spans_, [](const RVSpan &s) {
        return !std::isfinite(s.top) || !std::isfinite(s.bottom) || s.bottom <= s.top;
    });
    std::sort(spans_.begin(), spans_.end(), byTop);
    for (const RVSpan &s : spans_)
        end_ = std::max(end_, s.bottom);
    std::erase_if(breaks_, [](double b) { return !std::isfinite(b); });
    std::sort(breaks_.begin(), breaks_.end());
    lines_ = merged(spans_, RVHold::Line, INFINITY);
}

RVPageCutter::Intervals RVPageCutter::merged(const std::vector<RVSpan> &spans, RVHold weakest, double height)
{
    Intervals out;
    for (const RVSpan &s : spans) {
        if (s.hold > weakest || s.bottom - s.top > height)
            continue;
        // Open intervals: two that only touch leave the place between them free. Qt places each line
        // at the last one's top plus its height rounded to a 64th of a pixel, so lines that follow
        // each other may overlap by a little less than that.
        if (!out.empty() && s.top < out.back().bottom - RVPageCutter::kTouching)
            out.back().bottom = std::max(out.back().bottom, s.bottom);
        else
            out.push_back(s);
    }
    return out;
}

void RVPageCutter::prepareFor(double height)
{
    if (height == preparedHeight_)
        return;
    preparedHeight_ = height;
    byStrength_.clear();
    for (RVHold weakest : {RVHold::Keep, RVHold::Row, RVHold::Line})
        byStrength_.push_back(merged(spans_, weakest, height));
}

double RVPageCutter::cutAt(const Intervals &intervals, double y)
{
    auto after = std::upper_bound(intervals.begin(), intervals.end(), y,
                                  [](double value, const RVSpan &s) { return value < s.top; });
    if (after == intervals.begin())
        return y;
    const RVSpan &holding = *std::prev(after);
    return holding.top < y && y < holding.bottom ? holding.top : y;
}

double RVPageCutter::contentFrom(double bottom) const
{
    // A page cut through a line (one taller than any page) goes on with the rest of it.
    if (cutAt(lines_, bottom) < bottom)
        return bottom;
    auto next = std::lower_bound(spans_.begin(), spans_.end(), bottom,
                                 [](const RVSpan &s, double value) { return s.top < value; });
    return next == spans_.end() ? end_ : next->top;
}

RVPageSlice RVPageCutter::pageFrom(double top, double height)
{
    if (!(height >= kMinPageHeight))
        height = kMinPageHeight;
    const double limit = top + height;
    const auto pageBreak = std::upper_bound(breaks_.begin(), breaks_.end(), top);
    if (pageBreak != breaks_.end() && *pageBreak <= limit && *pageBreak < end_)
        return {top, *pageBreak, *pageBreak};
    if (limit >= end_)
        return {top, end_, end_};
    prepareFor(height);
    for (const Intervals &holds : byStrength_) {
        const double cut = cutAt(holds, limit);
        if (cut > top)
            return {top, cut, cut < limit ? cut : contentFrom(cut)};
    }
    return {top, limit, limit};
}
