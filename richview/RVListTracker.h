#pragma once
// Which list a paragraph's number continues. A paragraph of a list style and level goes on from the
// last paragraph of that style and level before it in the same container (the document's top level
// or one table cell), unless a paragraph of that style at a lower level came between (numbering under
// every item starts afresh, as word processors do) or the paragraph restarts numbering. Readers,
// writers and the list commands all follow this rule, so a document reads back grouped into lists
// the way it was saved.

#include <QPointer>
#include <QTextList>
#include <map>
#include <utility>

class QTextBlock;

// A paragraph's list style and level; listNo -1 when it is in none of the style sheet's lists.
struct RVListPlace {
    int listNo = -1, level = 0;
    bool operator==(const RVListPlace &) const = default;
};

RVListPlace listPlaceOf(const QTextBlock &block);

// The rule over any handle of a list: a live list, or (to work away from the document) a number
// that tells lists apart. A default-made handle stands for no list.
template <class List> class RVListSequence
{
public:
    // The list a paragraph of that place continues; no list when it starts a list of its own.
    List continued(const RVListPlace &place) const
    {
        const auto it = last_.find({place.listNo, place.level});
        return it == last_.end() ? List{} : it->second;
    }
    // True when a paragraph at that place, shown in `list`, must say that it restarts numbering.
    bool restarts(const RVListPlace &place, const List &list) const
    {
        const List before = continued(place);
        return before != List{} && before != list;
    }
    // A paragraph at that place, shown in `list`, was passed.
    void pass(const RVListPlace &place, const List &list)
    {
        if (place.listNo < 0)
            return;
        last_[{place.listNo, place.level}] = list;
        // The deeper levels of the same list style start afresh under this paragraph.
        auto deeper = last_.upper_bound({place.listNo, place.level});
        while (deeper != last_.end() && deeper->first.first == place.listNo)
            deeper = last_.erase(deeper);
    }

private:
    std::map<std::pair<int, int>, List> last_;
};

// Guarded: a list the document drops when its last paragraph leaves it must not be continued.
using RVListTracker = RVListSequence<QPointer<QTextList>>;
