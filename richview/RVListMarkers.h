#pragma once
// The markers list paragraphs show ("2.1.", "iv)", a bullet or nothing), made one way for the view, the
// paginator and every writer, so that all of them show the same marker. A paragraph's number goes on
// from its list (RVListTracker); the numbers of the levels above it are those of the nearest
// paragraphs of those levels before its list.

#include "RVStyle.h"

#include <QString>
#include <QTextBlock>
#include <span>
#include <unordered_map>
#include <vector>

class QTextList;

namespace rvlists {

// The level's marker text with its placeholders (%1 … %9 for the numbers of the levels, %% for a
// per cent sign): its number text, or its prefix, its own number (level `levelNo`) and its suffix.
QString numberTextOf(const RVListLevel &level, int levelNo);

// A number as a level of that kind writes it (decimal for a bullet level).
QString formatNumber(RVListKind kind, int number);

// The marker of a numbered level `levelNo` of `levels`, `numbers[k]` being the number level k stands
// at (levels without a number there count from their start).
QString numberedMarker(const std::vector<RVListLevel> &levels, int levelNo, std::span<const int> numbers);

// True when Qt's list formats cannot show the level's marker (several numbers, a start other than
// 1, no marker at all): the editor draws such markers itself.
bool drawnByUs(const RVListLevel &level);

} // namespace rvlists

// The numbers and markers of a document's list paragraphs, for one pass over it (a repaint, a save):
// it remembers what it found about each list, so paragraphs asked in document order cost little.
class RVListNumbers
{
public:
    explicit RVListNumbers(const TRVStyle &sheet) : sheet_(sheet) {}

    // The marker the paragraph shows: a bullet (in its bullet font), a number text, or empty for a
    // paragraph in no list or of a level without a marker.
    QString markerOf(const QTextBlock &block);
    // The level of the sheet the paragraph's list shows; null for lists of no sheet's list style.
    const RVListLevel *levelOf(const QTextBlock &block) const;

private:
    struct Seen {
        int index = -1;           // of the last paragraph asked in the list
        std::vector<int> upper;   // the numbers of the levels above the list, once known
        bool upperKnown = false;
    };
    int indexIn(const QTextList &list, const QTextBlock &block);
    const std::vector<int> &upperNumbers(const QTextList &list, int listNo, int level);
    // The nearest paragraph of list style `listNo` before `from`; the nearest before the list in
    // its own container.
    QTextBlock previousOfStyle(const QTextBlock &from, int listNo);
    QTextBlock itemBefore(const QTextList &list, int listNo);

    const TRVStyle &sheet_;
    std::unordered_map<const QTextList *, Seen> seen_;
    bool indexed_ = false;
    std::unordered_map<int, std::vector<int>> blocksOfStyle_; // block numbers of each list style's paragraphs
};
