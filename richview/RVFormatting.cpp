/*
 * Turns formatting commands into style-sheet changes. A change function maps each style number met
 * in the selection to the number of the changed style, reused or added by the sheet, and rvrestyle
 * applies that map inside one editAsOneStep. Text commands work on the selection, else on the word
 * around the caret, else only on the style for typing. The query functions start from the caret's
 * style and narrow an attribute set over every style the selection touches.
 */
#include "RVFormatting.h"

#include "RVRestyle.h"
#include "TRichViewEdit.h"

#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace rvformatting {
namespace {

// Letters, digits and the underscore make words; an apostrophe between letters too ("don't").
bool inWord(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isLetterOrNumber() || c == u'_')
        return true;
    const bool apostrophe = c == u'\'' || c == QChar(0x2019);
    // An apostrophe counts only with a letter on each side, so a leading or trailing quote ends
    // the word, and a digit beside it does not qualify.
    return apostrophe && i > 0 && i + 1 < text.size() && text.at(i - 1).isLetter() && text.at(i + 1).isLetter();
}

struct Range {
    int start, end;
};

// The word the caret stands inside: word characters on both sides of it.
std::optional<Range> wordAround(const QTextCursor &caret)
{
    const QTextBlock block = caret.block();
    const QString text = block.text();
    const qsizetype at = caret.positionInBlock();
    // The caret needs a word character on both sides: at a word's edge or at either end of the
    // paragraph there is no word, so "cat|" gives none.
    if (at == 0 || at >= text.size() || !inWord(text, at - 1) || !inWord(text, at))
        return std::nullopt;
    qsizetype from = at, to = at;
    while (from > 0 && inWord(text, from - 1))
        --from;
    while (to < text.size() && inWord(text, to))
        ++to;
    // Block-relative bounds become document positions. For example, a caret at 5 in "the cat sat",
    // in a block at position 100, gives 104..107.
    return Range{block.position() + int(from), block.position() + int(to)};
}

int inRange(int no, std::size_t count)
{
    // An out-of-range style number, negative or past the sheet's end, reads as style 0.
    return no >= 0 && std::size_t(no) < count ? no : 0;
}

// The number of the style a change makes of style `from`: `from` itself when the change leaves it
// as it is, else an equal style of the sheet or a new one.
template <class Style, class AddIfNeeded>
int changedStyle(const std::vector<Style> &styles, int from, const std::function<Style(Style)> &change,
                 AddIfNeeded addIfNeeded)
{
    const Style old = styles[std::size_t(from)]; // a copy: adding a style may move the others
    const Style changed = change(old);
    // An unchanged style keeps its own number instead of whatever equal style addIfNeeded might
    // return.
    return changed.sameFormatting(old) ? from : addIfNeeded(changed);
}

void changeText(TRichViewEdit &ed, const std::function<RVTextStyle(RVTextStyle)> &change)
{
    if (ed.isReadOnly())
        return;
    TRVStyle &sheet = ed.rvStyle();
    const auto add = [&sheet](const RVTextStyle &s) { return sheet.addTextStyleIfNeeded(s); };
    const auto map = [&](int from) { return changedStyle(sheet.TextStyles, from, change, add); };
    const QTextCursor caret = ed.textCursor();
    std::optional<Range> range;
    if (caret.hasSelection())
        range = Range{caret.selectionStart(), caret.selectionEnd()};
    else
        range = wordAround(caret);
    // With neither a selection nor a word, the document does not change: only the style the next
    // typed text takes is set.
    if (!range) {
        ed.applyTextStyle(map(inRange(ed.curTextStyleNo(), sheet.TextStyles.size())));
        return;
    }
    // The range's length is the step's extent.
    ed.editAsOneStep(range->end - range->start, [&](QTextCursor &edit) {
        rvrestyle::restyleText(edit, sheet, range->start, range->end, map, rvrestyle::Tags::Keep);
    });
}

// The range of paragraphs the paragraph commands work on.
Range paragraphRange(const TRichViewEdit &ed)
{
    // Without a selection, start equals end at the caret, which stands for the caret's paragraph.
    const QTextCursor c = ed.textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

// The style numbers of the text items between start and end, an empty paragraph's included.
std::set<int> textStylesIn(const QTextDocument &doc, int start, int end)
{
    std::set<int> styles;
    std::set<int> formatsSeen;
    // formatsSeen limits each format index to one lookup; object formats such as pictures and
    // controls add no style.
    const auto note = [&](int index, const QTextCharFormat &f) {
        if (formatsSeen.insert(index).second && f.objectType() == QTextFormat::NoObject)
            styles.insert(textStyleNo(f));
    };
    // The test position() <= end lets in the paragraph that starts exactly at end, so an empty
    // paragraph there counts too.
    for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        // An empty paragraph has length 1 (its separator) and no fragments, so its block char
        // format stands for its text style.
        if (b.length() == 1)
            note(b.charFormatIndex(), b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only fragments overlapping [start, end) count; one ending exactly at start does not.
            if (f.position() < end && f.position() + f.length() > start)
                note(f.charFormatIndex(), f.charFormat());
        }
    }
    return styles;
}

} // namespace

void changeParaStyles(TRichViewEdit &ed, const std::function<RVParaStyle(RVParaStyle)> &change)
{
    if (ed.isReadOnly())
        return;
    TRVStyle &sheet = ed.rvStyle();
    const auto add = [&sheet](const RVParaStyle &s) { return sheet.addParaStyleIfNeeded(s); };
    const auto map = [&](int from) { return changedStyle(sheet.ParaStyles, from, change, add); };
    const Range r = paragraphRange(ed);
    ed.editAsOneStep(r.end - r.start,
                     [&](QTextCursor &edit) { rvrestyle::restyleParagraphs(edit, sheet, r.start, r.end, map); });
}

void applyTextAttributes(TRichViewEdit &ed, const RVTextAttributes &attributes)
{
    // An empty attribute set does nothing: no undo step, no restyle.
    if (!attributes.empty())
        changeText(ed, [&attributes](const RVTextStyle &s) { return attributes.appliedTo(s); });
}

RVTextStyle caretTextStyle(const TRichViewEdit &ed)
{
    const QTextCursor caret = ed.textCursor();
    int no = ed.curTextStyleNo();
    if (caret.hasSelection()) {
        // The format of the character after the selection's start (of the first character of the
        // next paragraph when the selection starts at a paragraph's end).
        QTextCursor first(ed.document());
        first.setPosition(caret.selectionStart());
        // charFormat reports the character before the cursor, hence the move one step past the
        // start.
        first.movePosition(QTextCursor::NextCharacter);
        no = textStyleNo(first.charFormat());
    }
    const TRVStyle &sheet = ed.rvStyle();
    return sheet.TextStyles[std::size_t(inRange(no, sheet.TextStyles.size()))];
}

RVTextAttributes selectionTextAttributes(const TRichViewEdit &ed)
{
    const TRVStyle &sheet = ed.rvStyle();
    // Seeds the set with the caret style, then narrows it by each distinct style the selection
    // holds.
    RVTextAttributes common = RVTextAttributes::of(caretTextStyle(ed));
    const QTextCursor c = ed.textCursor();
    if (c.hasSelection())
        for (const int no : textStylesIn(*ed.document(), c.selectionStart(), c.selectionEnd()))
            common.narrowTo(sheet.TextStyles[std::size_t(inRange(no, sheet.TextStyles.size()))]);
    return common;
}

void toggleTextFlag(TRichViewEdit &ed, bool RVTextStyle::*flag)
{
    // The new value negates the caret style's flag: with the first selected character bold, the
    // whole selection becomes not bold.
    applyTextAttributes(ed, RVTextAttributes().set(flag, !(caretTextStyle(ed).*flag)));
}

void applyParaAttributes(TRichViewEdit &ed, const RVParaAttributes &attributes)
{
    if (!attributes.empty())
        changeParaStyles(ed, [&attributes](const RVParaStyle &s) { return attributes.appliedTo(s); });
}

RVParaStyle caretParaStyle(const TRichViewEdit &ed)
{
    const TRVStyle &sheet = ed.rvStyle();
    const QTextBlock block = ed.document()->findBlock(ed.textCursor().selectionStart());
    return sheet.ParaStyles[std::size_t(inRange(paraStyleNo(block.blockFormat()), sheet.ParaStyles.size()))];
}

RVParaAttributes selectionParaAttributes(const TRichViewEdit &ed)
{
    const TRVStyle &sheet = ed.rvStyle();
    RVParaAttributes common = RVParaAttributes::of(caretParaStyle(ed));
    const Range r = paragraphRange(ed);
    const auto [first, last] = rvrestyle::paragraphsOf(*ed.document(), r.start, r.end);
    // paragraphsOf gives the first and last blocks; the loop stops after last, and the validity
    // check bounds the walk at the document's end.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        common.narrowTo(sheet.ParaStyles[std::size_t(inRange(paraStyleNo(b.blockFormat()), sheet.ParaStyles.size()))]);
        if (b == last)
            break;
    }
    return common;
}

void increaseIndent(TRichViewEdit &ed)
{
    changeParaStyles(ed, [](RVParaStyle s) {
        // An indent already at or past the cap is left as it is, not cut back: 210 stays 210,
        // while 190 becomes 200 (190 + 24, capped).
        if (s.leftIndent < kMaxIncreasedIndent)
            s.leftIndent = std::min(s.leftIndent + kIndentStep, kMaxIncreasedIndent);
        return s;
    });
}

void decreaseIndent(TRichViewEdit &ed)
{
    changeParaStyles(ed, [](RVParaStyle s) {
        // Clamped at 0: an indent of 10 becomes 0.
        s.leftIndent = std::max(s.leftIndent - kIndentStep, 0);
        return s;
    });
}

} // namespace rvformatting
