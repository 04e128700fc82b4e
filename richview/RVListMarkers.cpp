#include "RVListMarkers.h"

#include "RVListTracker.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace rvlists {

namespace {

constexpr int kMaxRoman = 3999; // beyond, numbers are written in digits

QString roman(int number)
{
    static constexpr struct {
        int value;
        const char *digits;
    } kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                   {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto &d : kDigits)
        for (; number >= d.value; number -= d.value)
            out += QLatin1String(d.digits);
    return out;
}

// a … z, aa … az, ba …: letters as a bijective base 26.
QString letters(int number)
{
    QString out;
    for (int n = number; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return out;
}

} // namespace

QString numberTextOf(const RVListLevel &level, int levelNo)
{
    if (!level.numberText.isEmpty())
        return level.numberText;
    QString prefix = level.prefix, suffix = level.suffix;
    prefix.replace(QLatin1Char('%'), QLatin1String("%%"));
    suffix.replace(QLatin1Char('%'), QLatin1String("%%"));
    return prefix + QLatin1Char('%') + QString::number(levelNo + 1) + suffix;
}

QString formatNumber(RVListKind kind, int number)
{
    switch (kind) {
    case RVListKind::LowerRoman:
    case RVListKind::UpperRoman: {
        if (number < 1 || number > kMaxRoman)
            break;
        const QString r = roman(number);
        return kind == RVListKind::UpperRoman ? r.toUpper() : r;
    }
    case RVListKind::LowerAlpha:
    case RVListKind::UpperAlpha: {
        if (number < 1)
            break;
        const QString l = letters(number);
        return kind == RVListKind::UpperAlpha ? l.toUpper() : l;
    }
    case RVListKind::Decimal:
    case RVListKind::Bullet: break;
    }
    return QString::number(number);
}

QString numberedMarker(const std::vector<RVListLevel> &levels, int levelNo, std::span<const int> numbers)
{
    if (levelNo < 0 || std::size_t(levelNo) >= levels.size())
        return {};
    const QString text = numberTextOf(levels[std::size_t(levelNo)], levelNo);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c != u'%' || !(next == u'%' || (next >= u'1' && next <= u'9'))) {
            out += c;
            continue;
        }
        ++i;
        if (next == u'%') {
            out += c;
            continue;
        }
        // Levels deeper than this one have no number here, and bullet levels none at all.
        const int k = next.unicode() - u'1';
        if (k > levelNo || std::size_t(k) >= levels.size() || std::size_t(k) >= numbers.size())
            continue;
        const RVListLevel &shown = levels[std::size_t(k)];
        if (shown.kind != RVListKind::Bullet)
            out += formatNumber(shown.kind, numbers[std::size_t(k)]);
    }
    return out;
}

bool drawnByUs(const RVListLevel &level)
{
    if (level.kind == RVListKind::Bullet)
        return level.bulletText.isEmpty();
    return !level.numberText.isEmpty() || level.startFrom != 1;
}

} // namespace rvlists

namespace {

// Where a paragraph's numbering lives: the document's top level or one table cell.
struct Container {
    const QTextFrame *frame = nullptr;
    int row = -1, column = -1;
    bool operator==(const Container &) const = default;
};

// The container holding `position` in `frame` (the innermost frame there or one around it).
Container containerAt(const QTextFrame *frame, int position)
{
    if (const auto *table = qobject_cast<const QTextTable *>(frame)) {
        const QTextTableCell cell = table->cellAt(position);
        return {frame, cell.row(), cell.column()};
    }
    return {frame};
}

enum class Where { Same, Deeper, Outside };

// Where the block stands from `home`: in it, in a table inside it, or elsewhere.
Where whereFrom(const QTextBlock &block, const Container &home)
{
    const QTextFrame *frame = block.document()->frameAt(block.position());
    int position = block.position();
    bool deeper = false;
    while (frame && frame != home.frame) {
        position = frame->firstPosition() - 1; // the frame's own start, in the frame around it
        frame = frame->parentFrame();
        deeper = true;
    }
    if (!frame || !(containerAt(frame, position) == home))
        return Where::Outside;
    return deeper ? Where::Deeper : Where::Same;
}

} // namespace

const RVListLevel *RVListNumbers::levelOf(const QTextBlock &block) const
{
    const RVListPlace place = listPlaceOf(block);
    const std::vector<RVListLevel> *levels = sheet_.listLevels(place.listNo);
    if (!levels)
        return nullptr;
    return &(*levels)[std::size_t(std::clamp(place.level, 0, int(levels->size()) - 1))];
}

QString RVListNumbers::markerOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    const RVListPlace place = listPlaceOf(block);
    const std::vector<RVListLevel> *levels = sheet_.listLevels(place.listNo);
    if (!levels) { // a list of none of the sheet's styles: as Qt shows it
        switch (list->format().style()) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare: return QStringLiteral("\u2022");
        default: return list->itemText(block);
        }
    }
    const int level = std::clamp(place.level, 0, int(levels->size()) - 1);
    const RVListLevel &l = (*levels)[std::size_t(level)];
    if (l.kind == RVListKind::Bullet)
        return l.bulletText;
    std::vector<int> numbers = upperNumbers(*list, place.listNo, level);
    numbers.push_back(l.startFrom + indexIn(*list, block));
    return rvlists::numberedMarker(*levels, level, numbers);
}

int RVListNumbers::indexIn(const QTextList &list, const QTextBlock &block)
{
    Seen &seen = seen_[&list];
    const int next = seen.index + 1;
    seen.index = next < list.count() && list.item(next) == block ? next : list.itemNumber(block);
    return std::max(seen.index, 0);
}

QTextBlock RVListNumbers::previousOfStyle(const QTextBlock &from, int listNo)
{
    // Most lists follow their parent item closely; a long way back is looked up in an index of every
    // list paragraph, made once, so that no document makes this quadratic.
    constexpr int kShortWalk = 256;
    QTextBlock b = from.previous();
    for (int steps = 0; b.isValid() && steps < kShortWalk; ++steps, b = b.previous())
        if (listPlaceOf(b).listNo == listNo)
            return b;
    if (!b.isValid())
        return {};
    if (!indexed_) {
        indexed_ = true;
        for (QTextBlock all = from.document()->begin(); all.isValid(); all = all.next())
            if (const int no = listPlaceOf(all).listNo; no >= 0)
                blocksOfStyle_[no].push_back(all.blockNumber());
    }
    const std::vector<int> &numbers = blocksOfStyle_[listNo];
    const auto after = std::lower_bound(numbers.begin(), numbers.end(), b.blockNumber() + 1);
    return after == numbers.begin() ? QTextBlock() : from.document()->findBlockByNumber(*(after - 1));
}

QTextBlock RVListNumbers::itemBefore(const QTextList &list, int listNo)
{
    const QTextBlock first = list.item(0);
    const Container home = containerAt(first.document()->frameAt(first.position()), first.position());
    for (QTextBlock b = previousOfStyle(first, listNo); b.isValid(); b = previousOfStyle(b, listNo)) {
        const Where where = whereFrom(b, home);
        if (where == Where::Outside)
            break;
        if (where == Where::Same)
            return b;
    }
    return {};
}

const std::vector<int> &RVListNumbers::upperNumbers(const QTextList &list, int listNo, int level)
{
    // The nearest paragraph of the same list style before a list tells the numbers above it: its
    // own when it stands higher, those above it otherwise (nothing higher came between). That
    // paragraph's list may need the same of the one before it: the chain is followed back to a list
    // already known, then worked out forwards.
    struct Step {
        const QTextList *list;
        int level;
        QTextBlock before;
        int beforeLevel = 0;
    };
    const std::vector<RVListLevel> &levels = *sheet_.listLevels(listNo);
    std::vector<Step> chain;
    for (Step step{&list, level, {}}; !seen_[step.list].upperKnown;) {
        if (step.level > 0)
            step.before = itemBefore(*step.list, listNo);
        chain.push_back(step);
        if (!step.before.isValid())
            break;
        chain.back().beforeLevel = std::clamp(listPlaceOf(step.before).level, 0, int(levels.size()) - 1);
        step = Step{step.before.textList(), chain.back().beforeLevel, {}};
    }
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        std::vector<int> upper;
        for (int k = 0; k < step->level; ++k)
            upper.push_back(levels[std::size_t(k)].startFrom);
        if (step->before.isValid()) {
            const QTextList &before = *step->before.textList();
            const std::vector<int> &above = seen_[&before].upper;
            std::copy_n(above.begin(), std::min(step->beforeLevel, step->level), upper.begin());
            if (step->beforeLevel < step->level)
                upper[std::size_t(step->beforeLevel)] = levels[std::size_t(step->beforeLevel)].startFrom + indexIn(before, step->before);
        }
        Seen &seen = seen_[step->list];
        seen.upper = std::move(upper);
        seen.upperKnown = true;
    }
    return seen_[&list].upper;
}
