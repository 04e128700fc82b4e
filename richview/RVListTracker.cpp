#include "RVListTracker.h"

#include "RVStyle.h"

#include <QTextBlock>

RVListPlace listPlaceOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    const QTextListFormat f = list->format();
    if (!f.hasProperty(rvprop::ListStyleNo))
        return {};
    return {f.intProperty(rvprop::ListStyleNo), f.intProperty(rvprop::ListLevel)};
}

QTextList *RVListTracker::continued(const RVListPlace &place) const
{
    const auto it = last_.find({place.listNo, place.level});
    return it == last_.end() ? nullptr : it->second.data();
}

bool RVListTracker::restarts(const RVListPlace &place, const QTextList *list) const
{
    const QTextList *before = continued(place);
    return before && before != list;
}

void RVListTracker::pass(const RVListPlace &place, QTextList *list)
{
    if (place.listNo < 0)
        return;
    last_[{place.listNo, place.level}] = list;
    // The deeper levels of the same list style start afresh under this paragraph.
    auto deeper = last_.upper_bound({place.listNo, place.level});
    while (deeper != last_.end() && deeper->first.first == place.listNo)
        deeper = last_.erase(deeper);
}
