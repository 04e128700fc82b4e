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

class RVListTracker
{
public:
    // The list a paragraph of that place continues; null when it starts a list of its own.
    QTextList *continued(const RVListPlace &place) const;
    // True when a paragraph at that place, shown in `list`, must say that it restarts numbering.
    bool restarts(const RVListPlace &place, const QTextList *list) const;
    // A paragraph at that place, shown in `list`, was passed.
    void pass(const RVListPlace &place, QTextList *list);

private:
    // Guarded: a list the document drops when its last paragraph leaves it must not be continued.
    std::map<std::pair<int, int>, QPointer<QTextList>> last_;
};
