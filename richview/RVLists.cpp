#include "RVLists.h"

#include "RVFormatting.h"
#include "RVListTracker.h"
#include "RVRestyle.h"
#include "TRichViewEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>
#include <vector>

namespace rvlists {
namespace {

constexpr int kLevels = 9;

RVListStyle nineLevels(const QString &name, const RVListLevel &first)
{
    RVListStyle style;
    style.name = name;
    for (int n = 0; n < kLevels; ++n) {
        RVListLevel level = first;
        level.leftIndent = rvformatting::kIndentStep * (n + 1);
        level.firstIndent = 0;
        style.levels.push_back(level);
    }
    return style;
}

// Where a paragraph stands in the lists: what the commands change and the lists are made from.
struct Placement {
    RVListPlace place;     // listNo -1: in none
    bool restart = false;  // numbered afresh
    bool foreign = false;  // in a list the style sheet has no style for: left as it is unless touched
};

// The paragraphs of one container (the document's top level, a frame or a table cell), in order.
std::vector<QTextBlock> containerOf(const QTextBlock &block)
{
    const QTextCursor at(block);
    QTextFrame *frame = at.currentFrame();
    QTextFrame::iterator it = frame->begin();
    if (const auto *table = qobject_cast<QTextTable *>(frame))
        it = table->cellAt(at).begin();
    std::vector<QTextBlock> blocks;
    for (; !it.atEnd(); ++it)
        if (!it.currentFrame())
            blocks.push_back(it.currentBlock());
    return blocks;
}

std::vector<Placement> placementsOf(const std::vector<QTextBlock> &blocks)
{
    std::vector<Placement> out(blocks.size());
    RVListTracker lists;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        QTextList *list = blocks[i].textList();
        const RVListPlace place = listPlaceOf(blocks[i]);
        if (place.listNo >= 0) {
            out[i] = {place, lists.restarts(place, list), false};
            lists.pass(place, list);
        } else {
            out[i].foreign = list != nullptr;
        }
    }
    return out;
}

// Puts the paragraphs from `first` on into the lists their placements call for, moving only those
// whose list changes. Paragraphs after the changed ones are taken along: their numbers may go on
// from other lists now.
void relist(QTextCursor &edit, const TRVStyle &sheet, const std::vector<QTextBlock> &blocks,
            const std::vector<Placement> &want, std::size_t first)
{
    RVListTracker lists;
    std::set<const QTextList *> used; // lists that hold a paragraph already placed
    for (std::size_t i = 0; i < first; ++i)
        if (const RVListPlace place = listPlaceOf(blocks[i]); place.listNo >= 0) {
            lists.pass(place, blocks[i].textList());
            used.insert(blocks[i].textList());
        }
    for (std::size_t i = first; i < blocks.size(); ++i) {
        const QTextBlock &block = blocks[i];
        const Placement &p = want[i];
        QTextList *current = block.textList();
        if (p.foreign)
            continue;
        edit.setPosition(block.position());
        if (p.place.listNo < 0) {
            if (current) {
                QTextBlockFormat f = block.blockFormat();
                f.setObjectIndex(-1);
                edit.setBlockFormat(f);
            }
            continue;
        }
        QTextList *target = p.restart ? nullptr : lists.continued(p.place);
        // A list that starts here may be the one the paragraph is in, when no paragraph placed so
        // far is in it.
        if (!target && current && listPlaceOf(block) == p.place && !used.count(current))
            target = current;
        if (!target)
            target = edit.createList(sheet.listFormat(p.place.listNo, p.place.level));
        else if (target != current)
            target->add(block);
        lists.pass(p.place, target);
        used.insert(target);
    }
}

// Changes the placements of the paragraphs the selection touches and puts the lists right, as one
// undo step.
void changePlacements(TRichViewEdit &ed, const std::function<void(Placement &)> &change)
{
    if (ed.isReadOnly())
        return;
    const QTextCursor c = ed.textCursor();
    const auto touched = rvrestyle::paragraphsOf(*ed.document(), c.selectionStart(), c.selectionEnd());
    const QTextBlock first = touched.first;
    const int lastPosition = touched.second.position();
    const TRVStyle &sheet = ed.rvStyle();
    ed.editAsOneStep(lastPosition - first.position(), [&](QTextCursor &edit) {
        std::unordered_set<int> done; // positions of touched paragraphs already changed
        for (QTextBlock b = first; b.isValid() && b.position() <= lastPosition; b = b.next()) {
            if (done.count(b.position()))
                continue;
            // The touched paragraphs of this one's container, and the lists there put right.
            const std::vector<QTextBlock> blocks = containerOf(b);
            std::vector<Placement> want = placementsOf(blocks);
            std::size_t from = blocks.size();
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const int at = blocks[i].position();
                if (at < b.position() || at > lastPosition)
                    continue;
                from = std::min(from, i);
                change(want[i]);
                done.insert(at);
            }
            relist(edit, sheet, blocks, want, from);
        }
    });
}

int levelCount(const TRVStyle &sheet, int listNo)
{
    if (listNo < 0 || std::size_t(listNo) >= sheet.ListStyles.size())
        return 1;
    return std::max<int>(1, int(sheet.ListStyles[std::size_t(listNo)].levels.size()));
}

void applyListStyleNo(TRichViewEdit &ed, int listNo, Numbering numbering)
{
    const int levels = levelCount(ed.rvStyle(), listNo);
    std::set<int> levelsMet;
    changePlacements(ed, [&](Placement &p) {
        const int level = p.place.listNo >= 0 ? std::clamp(p.place.level, 0, levels - 1) : 0;
        // Restarting numbers the selection afresh from its first paragraph of each level on.
        p.restart = numbering == Numbering::Restart && levelsMet.insert(level).second;
        p.place = {listNo, level};
        p.foreign = false;
    });
}

// True when every paragraph the selection touches is in a list whose level is (or is not) bulleted.
bool allListed(const TRichViewEdit &ed, bool bulleted)
{
    const TRVStyle &sheet = ed.rvStyle();
    const QTextCursor c = ed.textCursor();
    const auto [first, last] = rvrestyle::paragraphsOf(*ed.document(), c.selectionStart(), c.selectionEnd());
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const RVListPlace place = listPlaceOf(b);
        if (place.listNo < 0 || std::size_t(place.listNo) >= sheet.ListStyles.size())
            return false;
        const auto &levels = sheet.ListStyles[std::size_t(place.listNo)].levels;
        const int level = std::clamp(place.level, 0, int(levels.size()) - 1);
        const bool isBullet = levels.empty() || levels[std::size_t(level)].kind == RVListKind::Bullet;
        if (isBullet != bulleted)
            return false;
        if (b == last)
            break;
    }
    return true;
}

// List paragraphs go to the level `levelOf` gives for theirs, within the levels of their list style.
void moveLevels(TRichViewEdit &ed, const std::function<int(int)> &levelOf)
{
    const TRVStyle &sheet = ed.rvStyle();
    changePlacements(ed, [&](Placement &p) {
        if (p.place.listNo < 0)
            return;
        const int level = std::clamp(levelOf(p.place.level), 0, levelCount(sheet, p.place.listNo) - 1);
        if (level != p.place.level)
            p = {{p.place.listNo, level}, false, false};
    });
}

void toggle(TRichViewEdit &ed, bool bulleted, const RVListStyle &style)
{
    if (ed.isReadOnly())
        return;
    if (allListed(ed, bulleted))
        removeFromLists(ed);
    else
        applyListStyle(ed, style, Numbering::Continue);
}

} // namespace

RVListStyle bulletedListStyle(RVBullet bullet)
{
    RVListLevel level;
    setBullet(level, bullet);
    return nineLevels(QStringLiteral("Bullets"), level);
}

RVListStyle numberedListStyle(RVListKind kind, int startFrom)
{
    RVListLevel level;
    level.kind = kind == RVListKind::Bullet ? RVListKind::Decimal : kind;
    level.startFrom = std::max(0, startFrom);
    level.suffix = QStringLiteral(".");
    return nineLevels(QStringLiteral("Numbering"), level);
}

void applyListStyle(TRichViewEdit &ed, const RVListStyle &style, Numbering numbering)
{
    if (ed.isReadOnly())
        return;
    RVListStyle made = style;
    if (made.levels.empty())
        made.levels.emplace_back();
    applyListStyleNo(ed, ed.rvStyle().addListStyleIfNeeded(made), numbering);
}

void removeFromLists(TRichViewEdit &ed)
{
    changePlacements(ed, [](Placement &p) { p = Placement{}; });
}

void toggleBullets(TRichViewEdit &ed)
{
    toggle(ed, true, bulletedListStyle(RVBullet::Dot));
}

void toggleNumbering(TRichViewEdit &ed)
{
    toggle(ed, false, numberedListStyle(RVListKind::Decimal, 1));
}

void changeLevel(TRichViewEdit &ed, int by)
{
    moveLevels(ed, [by](int level) { return level + by; });
}

void setLevel(TRichViewEdit &ed, int level)
{
    moveLevels(ed, [level](int) { return level; });
}

std::optional<RVListLevel> caretListLevel(const TRichViewEdit &ed, RVListPlace *place)
{
    const RVListPlace at = listPlaceOf(ed.textCursor().block());
    const TRVStyle &sheet = ed.rvStyle();
    if (at.listNo < 0 || std::size_t(at.listNo) >= sheet.ListStyles.size())
        return std::nullopt;
    const auto &levels = sheet.ListStyles[std::size_t(at.listNo)].levels;
    if (levels.empty())
        return std::nullopt;
    if (place)
        *place = at;
    return levels[std::size_t(std::clamp(at.level, 0, int(levels.size()) - 1))];
}

} // namespace rvlists
