// Find and replace: what counts as a match, where a search starts from, what a replacement keeps,
// how Replace All undoes, and what hostile input is refused with.

#include "ImageBytes.h"
#include "RVPicture.h"
#include "RVReplace.h"
#include "RVSearch.h"
#include "RvfContent.h"
#include "TRichViewEdit.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// U+FFFC is the character QTextDocument uses for an inline object. Here it also marks where fill
// puts a picture, so a picture takes one position in the document, just as in the text.
constexpr QChar kPicture = QChar::ObjectReplacementCharacter;

RVPicture smallPicture()
{
    // A 4×4 PNG shared by every test that needs a picture.
    return {RVPictureKind::Png, pngBytes(QSize(4, 4), Qt::red), QSize()};
}

// Fills an empty editor from `text`: "\n" starts a paragraph, U+FFFC puts in a picture.
void fill(TRichViewEdit &ed, QStringView text)
{
    QTextCursor c(ed.document());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != kPicture)
            continue;
        // Every run gets style 0's character format, so no run carries a tag.
        c.insertText(text.mid(runStart, i - runStart).toString(), ed.rvStyle().charFormat(0));
        if (i < text.size())
            text[i] == u'\n' ? c.insertBlock() : insertPicture(c, smallPicture());
        // The next run starts after the separator, which was written as a block or a picture
        // rather than as text.
        runStart = i + 1;
    }
}

// The anchor goes to from and the position to to, so from > to gives a backward selection.
void selectRange(TRichViewEdit &ed, int from, int to)
{
    QTextCursor c(ed.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
}

// Designated initializers leave every other option at its default, so each of these sets exactly
// one option.
const RVSearchOptions matchCase{.matchCase = true};
const RVSearchOptions wholeWords{.wholeWords = true};
const RVSearchOptions up{.direction = RVSearchDirection::Up};

} // namespace

TEST(Find, MatchesByTheOptionsFromTheSelection)
{
    // from == to is a caret. Down searches from the selection's end ("abab", 0..2 gives 2). Up
    // wants a match that ends at or before the selection's start ("aaaa", caret 3 gives 1..3).
    struct Case {
        const char *what;
        QString document, find;
        RVSearchOptions options;
        int from, to; // the selection searched from
        int match;    // where the match found starts; -1 for none
    } cases[] = {
        {"case ignored", u"Hello hello HELLO"_s, u"HELLO"_s, {}, 0, 0, 0},
        {"case matched", u"Hello hello HELLO"_s, u"hello"_s, matchCase, 0, 0, 6},
        {"Russian letters fold, Ё too", u"шум ЁЛКА ёлка"_s, u"ёлка"_s, {}, 0, 0, 4},
        {"Russian letters with case", u"ёлка Ёлка"_s, u"Ёлка"_s, matchCase, 0, 0, 5},
        {"whole words: no part of a word", u"concat cat_x cat1 Cat"_s, u"cat"_s, wholeWords, 0, 0, 18},
        {"whole words: Russian", u"скот котик кот"_s, u"кот"_s, wholeWords, 0, 0, 11},
        {"whole words: a combining mark is part of the word", u"замо\u0301к замо"_s, u"замо"_s, wholeWords, 0, 0, 7},
        {"whole words: a rejected candidate overlaps the match", u"a.a."_s, u"a."_s, wholeWords, 0, 0, 2},
        {"whole words: paragraph ends bound words", u"x\ncat\ny"_s, u"cat"_s, wholeWords, 0, 0, 2},
        {"whole words: a picture bounds words", u"ab\uFFFCcd"_s, u"cd"_s, wholeWords, 0, 0, 3},
        {"down: from the selection's end", u"abab"_s, u"ab"_s, {}, 0, 2, 2},
        {"down: from the caret", u"abab"_s, u"AB"_s, {}, 1, 1, 2},
        {"down: nothing further", u"abab"_s, u"ab"_s, {}, 2, 4, -1},
        {"up: the match ends before the caret", u"aaaa"_s, u"aa"_s, up, 3, 3, 1},
        {"up: before the selected match", u"one two one"_s, u"one"_s, up, 8, 11, 0},
        {"up: nothing further", u"one two one"_s, u"one"_s, up, 0, 3, -1},
        {"no match across a paragraph break", u"ab\ncd"_s, u"b\u2029c"_s, {}, 0, 0, -1},
        {"no match for a find text's line break", u"ab\ncd"_s, u"b\nc"_s, {}, 0, 0, -1},
        {"no match across a picture", u"ab\uFFFCcd"_s, u"b\uFFFCc"_s, {}, 0, 0, -1},
        {"no half of a character", u"\U0001F600"_s, QString(QChar(0xDE00)), {}, 0, 0, -1},
    };
    // Each case gets a fresh editor, so no state is carried from one case to the next.
    for (const Case &c : cases) {
        TRichViewEdit ed;
        fill(ed, c.document);
        QTextCursor selection(ed.document());
        selection.setPosition(c.from);
        selection.setPosition(c.to, QTextCursor::KeepAnchor);
        // rvsearch::find moves the cursor it is given, not the editor's cursor.
        const RVSearchStatus status = rvsearch::find(selection, {c.find, c.options});
        // When nothing is found, the selection must stay exactly where it was, anchor and end
        // both.
        if (c.match < 0) {
            EXPECT_EQ(status, RVSearchStatus::NotFound) << c.what;
            EXPECT_EQ(selection.selectionStart(), c.from) << c.what;
            EXPECT_EQ(selection.selectionEnd(), c.to) << c.what;
        } else {
            EXPECT_EQ(status, RVSearchStatus::Found) << c.what;
            EXPECT_EQ(selection.selectionStart(), c.match) << c.what;
            // A match selects exactly find.size() UTF-16 code units from its start.
            EXPECT_EQ(selection.selectionEnd(), c.match + c.find.size()) << c.what;
        }
    }
}

TEST(Find, FindNextWalksTheEditorsMatchesAndStopsAtTheEnd)
{
    TRichViewEdit ed;
    // "cat" is at 2, and the second paragraph starts at 8, so its "cat" is at 8 and the document
    // ends at 11.
    fill(ed, u"x cat y\ncat"_s);
    struct Case {
        RVSearchDirection direction;
        int caret;
        std::vector<int> found;
    } cases[] = {{RVSearchDirection::Down, 0, {2, 8}}, {RVSearchDirection::Up, 11, {8, 2}}};
    for (const Case &c : cases) {
        const RVSearchQuery last{u"CAT"_s, {.direction = c.direction}};
        selectRange(ed, c.caret, c.caret);
        std::vector<int> found;
        // ed.find moves the editor's own cursor, so each call goes on from the last match. The
        // loop stops at the first result other than Found.
        while (ed.find(last) == RVSearchStatus::Found)
            found.push_back(ed.textCursor().selectionStart());
        EXPECT_EQ(found, c.found);
        // The failed search at the end leaves the last match selected rather than clearing it.
        EXPECT_EQ(ed.textCursor().selectionStart(), c.found.back()); // the last match stays selected
    }
}

namespace {

// "top", then a table whose second cell holds a nested table, then "last needle": a match in a
// cell, one in the nested cell and one after the table.
void fillWithTables(TRichViewEdit &ed)
{
    fill(ed, u"top"_s);
    QTextCursor c(ed.document());
    c.movePosition(QTextCursor::End);
    // The table goes after "top". Its two cells are separate paragraphs, which the search must
    // enter.
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"Needle one"_s);
    QTextCursor inner = table->cellAt(0, 1).firstCursorPosition();
    inner.insertText(u"outer"_s);
    QTextTable *nested = inner.insertTable(1, 1);
    nested->cellAt(0, 0).firstCursorPosition().insertText(u"a needle"_s);
    // The cursor moves past the table, so "last needle" goes after it, outside any cell.
    c.movePosition(QTextCursor::End);
    c.insertText(u"last needle"_s);
}

} // namespace

TEST(Find, SearchesTableCellsAndNestedCellsBothWays)
{
    TRichViewEdit ed;
    fillWithTables(ed);
    const QStringList down{u"Needle one"_s, u"a needle"_s, u"last needle"_s};
    for (const RVSearchDirection direction : {RVSearchDirection::Down, RVSearchDirection::Up}) {
        const bool isDown = direction == RVSearchDirection::Down;
        // characterCount() counts the final paragraph separator, so minus one is the last position
        // a cursor can take.
        const int caret = isDown ? 0 : ed.document()->characterCount() - 1;
        selectRange(ed, caret, caret);
        QStringList found; // the paragraphs the matches were found in
        // Case is ignored, so "Needle one" matches. Whole words keep "needle" from matching inside
        // longer words.
        while (ed.find({u"needle"_s, {.wholeWords = true, .direction = direction}}) == RVSearchStatus::Found)
            found << ed.textCursor().block().text();
        EXPECT_EQ(found, isDown ? down : QStringList(down.rbegin(), down.rend()));
    }
    // Replace All reaches the cell and the nested cell too: three replacements.
    EXPECT_EQ(ed.replaceAll({u"needle"_s, {}}, u"pin"_s), (RVReplaceResult{RVSearchStatus::Found, 3}));
    EXPECT_EQ(ed.document()->toPlainText(), u"top\npin one\nouter\na pin\n\nlast pin"_s);
}

namespace {

// One text item of a paragraph: its text, its style number and its tag. Runs compare field by
// field.
struct TextRun {
    QString text;
    int styleNo;
    QString tag;
    bool operator==(const TextRun &) const = default;
};

// The text items of the document's first paragraph.
std::vector<TextRun> firstParagraph(const TRichViewEdit &ed)
{
    // at(0) throws for a document with no blocks, so this helper needs at least one paragraph.
    const RvfContent content = contentOf(*ed.document());
    std::vector<TextRun> runs;
    for (const RvfItem &item : content.blocks.at(0).paragraph.items)
        runs.push_back({item.text, item.styleNo, item.tag});
    return runs;
}

} // namespace

TEST(Replace, TakesTheFormattingOfTheFirstReplacedCharacterAndSelectsTheNextMatch)
{
    TRichViewEdit ed;
    QTextCursor c(ed.document());
    // Style 1 with a tag makes the "W" its own run, which tells it apart from the runs around it.
    QTextCharFormat tagged = ed.rvStyle().charFormat(1);
    tagged.setProperty(rvprop::Tag, u"t1"_s);
    c.insertText(u"say "_s, ed.rvStyle().charFormat(0));
    c.insertText(u"W"_s, tagged);
    c.insertText(u"ord then word"_s, ed.rvStyle().charFormat(0));
    // Positions 4..8 are "Word". Case is ignored, so the selection already is a match.
    selectRange(ed, 4, 8);
    EXPECT_EQ(ed.replace({u"word"_s, {}}, u"Term"_s), (RVReplaceResult{RVSearchStatus::Found, 1}));
    // The whole replacement takes the first replaced character's style and tag, even though "ord"
    // had style 0.
    EXPECT_EQ(firstParagraph(ed), (std::vector<TextRun>{{u"say "_s, 0, {}}, {u"Term"_s, 1, u"t1"_s}, {u" then word"_s, 0, {}}}));
    // "say " (4) + "Term" (4) + " then " (6) = 14, where the next "word" starts.
    EXPECT_EQ(ed.textCursor().selectionStart(), 14);
    EXPECT_EQ(ed.textCursor().selectedText(), u"word"_s);
    // One undo restores both the text and the split formatting.
    ed.undo();
    EXPECT_EQ(ed.document()->toPlainText(), u"say Word then word"_s);
}

TEST(ReplaceAll, EachReplacementTakesTheFormattingOfItsFirstCharacter)
{
    TRichViewEdit ed;
    QTextCursor c(ed.document());
    QTextCharFormat tagged = ed.rvStyle().charFormat(1);
    tagged.setProperty(rvprop::Tag, u"t1"_s);
    c.insertText(u"cat cat "_s, ed.rvStyle().charFormat(0));
    // Matches are at 0, 4, 8 and 13. The one at 8 starts in the tagged "c" and ends in the style 0
    // run.
    c.insertText(u"c"_s, tagged); // a match that starts in one run and ends in the next
    c.insertText(u"at, cat"_s, ed.rvStyle().charFormat(0));
    const std::vector<TextRun> before = firstParagraph(ed);
    EXPECT_EQ(ed.replaceAll({u"cat"_s, {}}, u"dog"_s), (RVReplaceResult{RVSearchStatus::Found, 4}));
    // The replacements for 0 and 4 merge with the run around them into one style 0 run. The one at
    // 8 takes the tagged style as a whole.
    EXPECT_EQ(firstParagraph(ed),
              (std::vector<TextRun>{{u"dog dog "_s, 0, {}}, {u"dog"_s, 1, u"t1"_s}, {u", dog"_s, 0, {}}}));
    ed.undo();
    // Undo restores the original runs, including the split at 8.
    EXPECT_EQ(firstParagraph(ed), before);
}

TEST(Replace, ReplacesASelectedMatchAndMovesOnToTheNext)
{
    // replaced is the count that replace returns, and selected is where the next match then
    // starts. A selection that is not a full match (0..2 "ca", or "Cat" while matching case)
    // replaces nothing; the search then goes on from its end to 4.
    struct Case {
        const char *what;
        RVSearchOptions options;
        int from, to;
        QString text;
        int replaced;
        int selected;
    } cases[] = {
        {"part of a match", {}, 0, 2, u"cat cat cat"_s, 0, 4},
        {"a match of other case", matchCase, 0, 3, u"Cat cat cat"_s, 0, 4},
        {"up: replaced, then the match before it", up, 8, 11, u"cat cat dog"_s, 1, 4},
        {"down: replaced, then the match after it", {}, 4, 7, u"cat dog cat"_s, 1, 8},
    };
    for (const Case &c : cases) {
        TRichViewEdit ed;
        fill(ed, c.options.matchCase ? u"Cat cat cat"_s : u"cat cat cat"_s);
        selectRange(ed, c.from, c.to);
        // The status stays Found even when nothing is replaced, because a next match was found and
        // selected.
        const RVReplaceResult result = ed.replace({u"cat"_s, c.options}, u"dog"_s);
        EXPECT_EQ(result, (RVReplaceResult{RVSearchStatus::Found, c.replaced})) << c.what;
        EXPECT_EQ(ed.document()->toPlainText(), c.text) << c.what;
        EXPECT_EQ(ed.textCursor().selectionStart(), c.selected) << c.what;
    }
}

TEST(ReplaceAll, ReplacesEveryMatchByTheOptions)
{
    struct Case {
        QString document, find;
        RVSearchOptions options;
        QString replacement, result;
        int count;
    } cases[] = {
        {u"cat concat Cat"_s, u"cat"_s, {}, u"dog"_s, u"dog condog dog"_s, 3},
        {u"cat concat Cat"_s, u"cat"_s, wholeWords, u"dog"_s, u"dog concat dog"_s, 2},
        {u"cat concat Cat"_s, u"Cat"_s, matchCase, u"Dog"_s, u"cat concat Dog"_s, 1},
        {u"кот Кот\nКОТЁЛ"_s, u"КОТ"_s, {}, u"пёс"_s, u"пёс пёс\nпёсЁЛ"_s, 3},
        {u"aaaaa"_s, u"aa"_s, {}, u"b"_s, u"bba"_s, 2},
        {u"a-b-c"_s, u"-"_s, {}, QString(), u"abc"_s, 2},
        {u"abc"_s, u"b"_s, {}, u"1\r\n2\uFFFC"_s, u"a1\n2c"_s, 1},
        {u"abc"_s, u"x"_s, {}, u"y"_s, u"abc"_s, 0},
    };
    for (const Case &c : cases) {
        TRichViewEdit ed;
        fill(ed, c.document);
        const RVReplaceResult result = ed.replaceAll({c.find, c.options}, c.replacement);
        // With no match, the status is NotFound and the count is 0.
        EXPECT_EQ(result, (RVReplaceResult{c.count ? RVSearchStatus::Found : RVSearchStatus::NotFound, c.count}))
            << c.document.toStdString();
        EXPECT_EQ(ed.document()->toPlainText(), c.result);
    }
}

TEST(ReplaceAll, IsOneUndoStepThatRestoresTheDocumentExactly)
{
    // The longer document spreads the matches far enough apart for the bulk path, which holds back
    // the layout and undoes through the document.
    for (const int filler : {0, 70000}) {
        TRichViewEdit ed;
        fillWithTables(ed);
        // This cursor is at the document's start, so the styled "needle " and the picture go in
        // before "top". The five needles are this one, the two in cells, "last needle" and the one
        // after the filler.
        QTextCursor c(ed.document());
        c.insertText(u"needle "_s, ed.rvStyle().charFormat(3));
        insertPicture(c, smallPicture());
        c.movePosition(QTextCursor::End);
        c.insertText(QString(filler, u'x') + u" needle"_s);
        // The document is marked unmodified first, so the test can see undo bring back the
        // unmodified state.
        ed.setModified(false);
        const RvfContent before = contentOf(*ed.document());
        // The undo count is recorded so the test can show that Replace All adds exactly one
        // undoable command.
        const int steps = ed.document()->availableUndoSteps();
        EXPECT_EQ(ed.replaceAll({u"needle"_s, {}}, u"thread"_s), (RVReplaceResult{RVSearchStatus::Found, 5}));
        const RvfContent after = contentOf(*ed.document());
        EXPECT_NE(after, before);
        EXPECT_TRUE(ed.isModified());
        ed.undo();
        // contentOf covers styles, pictures and tables, so equality means the document is restored
        // exactly, not just its text.
        EXPECT_EQ(contentOf(*ed.document()), before) << filler;
        EXPECT_EQ(ed.document()->availableUndoSteps(), steps) << filler; // Qt counts commands, not steps
        EXPECT_FALSE(ed.isModified());
        // Redo must rebuild the same content that Replace All produced.
        ed.redo();
        EXPECT_EQ(contentOf(*ed.document()), after) << filler;
    }
}

TEST(ReplaceAll, LeavesTextProtectedFromDeletionAlone)
{
    TRichViewEdit ed;
    QTextCursor c(ed.document());
    c.insertText(u"cat "_s, ed.rvStyle().charFormat(0));
    // Style 6 text may not be deleted, so replacing it is refused.
    c.insertText(u"cat"_s, ed.rvStyle().charFormat(6)); // "Symbols"
    c.insertText(u" cat"_s, ed.rvStyle().charFormat(0));
    selectRange(ed, 4, 7);
    // The selected match is protected: nothing is replaced, and the status says why.
    EXPECT_EQ(ed.replace({u"cat"_s, {}}, u"dog"_s), (RVReplaceResult{RVSearchStatus::Protected, 0}));
    // Replace All skips the protected match and still replaces the two others.
    EXPECT_EQ(ed.replaceAll({u"cat"_s, {}}, u"dog"_s), (RVReplaceResult{RVSearchStatus::Found, 2}));
    EXPECT_EQ(ed.document()->toPlainText(), u"dog cat dog"_s);
    // When every match left is protected, Replace All reports Protected instead of NotFound.
    EXPECT_EQ(ed.replaceAll({u"cat"_s, {}}, u"dog"_s), (RVReplaceResult{RVSearchStatus::Protected, 0}));
}

TEST(Replace, RefusedQueriesAndReadOnlyDocumentsChangeNothing)
{
    // Exactly kMaxFindText characters: the longest find text that is accepted.
    const QString longest(rvsearch::kMaxFindText, u'a');
    struct Case {
        const char *what;
        QString find;
        bool readOnly;
        RVSearchStatus replacing, finding;
    } cases[] = {
        {"read-only document", u"cat"_s, true, RVSearchStatus::ReadOnly, RVSearchStatus::Found},
        {"empty find text", QString(), false, RVSearchStatus::EmptyText, RVSearchStatus::EmptyText},
        {"a megabyte to find", QString(1 << 20, u'c'), false, RVSearchStatus::TextTooLong, RVSearchStatus::TextTooLong},
        {"one over the longest", longest + u'a', false, RVSearchStatus::TextTooLong, RVSearchStatus::TextTooLong},
    };
    for (const Case &c : cases) {
        TRichViewEdit ed;
        fill(ed, u"cat cat"_s);
        ed.setReadOnly(c.readOnly);
        ed.setModified(false);
        const RvfContent before = contentOf(*ed.document());
        selectRange(ed, 0, 3);
        // Only the status is given here, so it is compared against the result's defaults for its
        // other fields.
        EXPECT_EQ(ed.replaceAll({c.find, {}}, u"dog"_s), RVReplaceResult{c.replacing}) << c.what;
        EXPECT_EQ(ed.replace({c.find, {}}, u"dog"_s), RVReplaceResult{c.replacing}) << c.what;
        EXPECT_EQ(contentOf(*ed.document()), before) << c.what;
        EXPECT_FALSE(ed.isModified()) << c.what;
        // A refused replace leaves the selection at 0..3.
        EXPECT_EQ(ed.textCursor().selectionStart(), 0) << c.what;
        // A read-only document still allows finding. The refused queries are refused the same way
        // by find.
        EXPECT_EQ(ed.find({c.find, {}}), c.finding) << c.what;
    }
    TRichViewEdit ed;
    // An empty editor, so the longest query is searched and simply not found.
    EXPECT_EQ(ed.find({longest, {}}), RVSearchStatus::NotFound); // the longest is searched for
}

TEST(ReplaceAll, RefusesTooMuchGrowthBeforeChangingAnything)
{
    TRichViewEdit ed;
    QString document;
    // 1100 copies of "cat " make 4400 characters and 1100 matches.
    for (int i = 0; i < 1100; ++i)
        document += u"cat "_s;
    fill(ed, document);
    ed.setModified(false);
    const RvfContent before = contentOf(*ed.document());
    // 1100 matches that grow by 64 Ki characters each: more than 64 Mi characters in all.
    const QString replacement(65536 + 3, u'x');
    // Only the status is given; the refusal comes before any edit, which the next checks confirm.
    EXPECT_EQ(ed.replaceAll({u"cat"_s, {}}, replacement), RVReplaceResult{RVSearchStatus::TooLarge});
    EXPECT_EQ(contentOf(*ed.document()), before);
    EXPECT_FALSE(ed.isModified());
    // One of them alone is within the bound.
    selectRange(ed, 0, 3);
    // A single match grows the text by 65536 characters, which fits.
    EXPECT_EQ(ed.replace({u"cat"_s, {}}, replacement), (RVReplaceResult{RVSearchStatus::Found, 1}));
}

TEST(Replace, GrowthIsBoundedWithoutOverflow)
{
    using rvsearch::kMaxDocumentLength, rvsearch::kMaxGrowth;
    // These are the document's length, the number of matches, and the lengths of the match and of
    // its replacement. 1024 × 65536 = 67,108,864 fits, but 1025 × 65536 = 67,174,400 does not.
    // 0x7fffffff × 2^40 needs about 71 bits, more than qint64 holds.
    struct Case {
        qint64 document, count, match, replacement;
        bool fits;
    } cases[] = {
        {100, 0, 1, qint64(1) << 40, true},
        {100, 1, 1, kMaxGrowth + 1, true},
        {100, 1, 1, kMaxGrowth + 2, false},
        {100, 1024, 1, 65537, true},
        {100, 1025, 1, 65537, false},
        {100, 0x7fffffff, 1, qint64(1) << 40, false},
        {kMaxDocumentLength - 10, 10, 1, 2, true},
        {kMaxDocumentLength - 10, 11, 1, 2, false},
        {kMaxDocumentLength + 5, 100, 5, 1, true}, // shrinking is never refused
    };
    // Each case prints its numbers, so a failing row can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(rvsearch::replacingFits(c.document, c.count, c.match, c.replacement), c.fits)
            << c.document << " " << c.count << " " << c.replacement;
}
