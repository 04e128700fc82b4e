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

const std::vector<int> &RVListNumbers::upperNumbers(const QTextList &list, int listNo, int level)
{
    Seen &seen = seen_[&list];
    if (seen.upperKnown)
        return seen.upper;
    seen.upperKnown = true;
    const std::vector<RVListLevel> &levels = *sheet_.listLevels(listNo);
    for (int k = 0; k < level; ++k)
        seen.upper.push_back(levels[std::size_t(k)].startFrom);
    if (level == 0)
        return seen.upper;
    // The nearest paragraph of the same list style before the list tells the numbers above it: its
    // own when it stands higher, those above it otherwise (nothing higher came between).
    const QTextBlock first = list.item(0);
    const Container home = containerAt(first.document()->frameAt(first.position()), first.position());
    for (QTextBlock b = first.previous(); b.isValid(); b = b.previous()) {
        const RVListPlace place = listPlaceOf(b);
        if (place.listNo != listNo)
            continue;
        const Where where = whereFrom(b, home);
        if (where == Where::Outside)
            break;
        if (where == Where::Deeper)
            continue;
        const QTextList &before = *b.textList();
        const int beforeLevel = std::clamp(place.level, 0, int(levels.size()) - 1);
        const std::vector<int> above = upperNumbers(before, listNo, beforeLevel);
        const int shared = std::min(beforeLevel, level);
        std::copy_n(above.begin(), shared, seen.upper.begin());
        if (beforeLevel < level)
            seen.upper[std::size_t(beforeLevel)] = levels[std::size_t(beforeLevel)].startFrom + indexIn(before, b);
        break;
    }
    return seen.upper;
}
