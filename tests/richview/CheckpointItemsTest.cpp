// Checkpoints in the document: which item the caret finds, their numbers and order, setting and
// removing them as one undo step, the cells' own checkpoints, where they show and their marks.

#include "EditorFixture.h"
#include "RVCheckpointItems.h"
#include "RVCheckpointMarks.h"
#include "RVLazyLayout.h"
#include "RVPicture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

RVCheckpoint named(const char *name, const char *tag = "")
{
    return RVCheckpoint{QLatin1String(name), QLatin1String(tag), false};
}

void caretAt(TRichViewEdit &ed, int position)
{
    select(ed, position, position);
}

// The names of the main document's checkpoints in order, with each one's number.
QStringList listed(const TRichViewEdit &ed)
{
    QStringList out;
    const QTextDocument &doc = *ed.document();
    for (auto c = rvcheckpoints::first(doc); c; c = rvcheckpoints::next(doc, *c))
        out << QStringLiteral("%1:%2").arg(rvcheckpoints::ordinal(doc, *c)).arg(rvcheckpoints::read(doc, *c).name);
    return out;
}

QString nameAtCaret(const TRichViewEdit &ed)
{
    const auto c = rvcheckpoints::atCaret(ed);
    return c ? rvcheckpoints::read(*ed.document(), *c).name : QStringLiteral("-");
}

struct Editor {
    TRichViewEdit ed;
    // "one two three" / "" / "four": "two" in a style of its own, so it is an item of its own.
    Editor()
    {
        fillParagraphs(ed, {QStringLiteral("one two three"), QString(), QStringLiteral("four")});
        TRVStyle &sheet = ed.rvStyle();
        RVTextStyle bold = sheet.TextStyles[0];
        bold.bold = true;
        sheet.TextStyles.push_back(bold);
        select(ed, 4, 7);
        ed.applyTextStyle(int(sheet.TextStyles.size()) - 1);
        ed.clearUndo();
    }
    void setAt(int position, const RVCheckpoint &c)
    {
        caretAt(ed, position);
        rvcheckpoints::setAtCaret(ed, c);
    }
};

} // namespace

TEST(CheckpointItems, TheCaretFindsTheItemBeforeItOrAtAParagraphStartTheOneAfter)
{
    Editor f;
    f.setAt(5, named("two"));
    f.setAt(14, named("empty"));
    // Positions: "one " 0..4, "two" 4..7, " three" 7..13, empty paragraph 14, "four" 15..19.
    const struct {
        int caret;
        const char *found;
    } cases[] = {{0, "-"}, {4, "-"}, {5, "two"}, {7, "two"}, {8, "-"}, {14, "empty"}, {15, "-"}, {19, "-"}};
    for (const auto &c : cases) {
        caretAt(f.ed, c.caret);
        EXPECT_EQ(nameAtCaret(f.ed), QLatin1String(c.found)) << c.caret;
    }
    f.setAt(15, named("four"));
    caretAt(f.ed, 15);
    EXPECT_EQ(nameAtCaret(f.ed), QStringLiteral("four")) << "at a paragraph's start, the item after the caret";
    EXPECT_EQ(rvcheckpoints::atCaret(f.ed)->position, 15);
}

TEST(CheckpointItems, NumbersFollowDocumentOrderWithTheOneAfterTheLastItemLast)
{
    Editor f;
    setEndCheckpoint(*f.ed.document(), named("end"));
    f.setAt(19, named("four", "t4"));
    f.setAt(2, named("one"));
    f.setAt(14, named("empty"));
    EXPECT_EQ(listed(f.ed), (QStringList{"0:one", "1:empty", "2:four", "3:end"}));
    // Changing a name and tag in place keeps every number.
    f.setAt(1, named("first", "new tag"));
    EXPECT_EQ(listed(f.ed), (QStringList{"0:first", "1:empty", "2:four", "3:end"}));
    caretAt(f.ed, 3);
    EXPECT_EQ(rvcheckpoints::read(*f.ed.document(), *rvcheckpoints::atCaret(f.ed)), named("first", "new tag"));
    // The whole item carries one checkpoint: "one " is a single item of text style 0.
    caretAt(f.ed, 4);
    EXPECT_EQ(rvcheckpoints::atCaret(f.ed)->position, 0);
    EXPECT_EQ(rvcheckpoints::ordinal(*f.ed.document(), RVCheckpointRef{}), 3);
}

TEST(CheckpointItems, TwoCheckpointsNamedAlikeAreTwo)
{
    Editor f;
    f.setAt(2, named("same"));
    f.setAt(6, named("same"));
    EXPECT_EQ(listed(f.ed), (QStringList{"0:same", "1:same"}));
    EXPECT_NE(rvcheckpoints::yOf(*f.ed.document(), 0), std::nullopt);
    EXPECT_EQ(rvcheckpoints::yOf(*f.ed.document(), 2), std::nullopt);
}

TEST(CheckpointItems, SettingAndRemovingAreOneUndoStepEachAndReadOnlyRefusesThem)
{
    Editor f;
    f.setAt(5, named("two"));
    rvcheckpoints::removeAtCaret(f.ed);
    EXPECT_EQ(nameAtCaret(f.ed), QStringLiteral("-"));
    const int steps = f.ed.document()->availableUndoSteps();
    rvcheckpoints::removeAtCaret(f.ed); // nothing there: nothing to undo
    EXPECT_EQ(f.ed.document()->availableUndoSteps(), steps);
    f.ed.undo();
    EXPECT_EQ(listed(f.ed), QStringList{"0:two"});
    f.ed.undo();
    EXPECT_EQ(listed(f.ed), QStringList());
    EXPECT_EQ(f.ed.getText(), "one two three\r\n\r\nfour") << "the text is untouched";

    f.ed.setReadOnly(true);
    f.setAt(5, named("refused"));
    EXPECT_EQ(listed(f.ed), QStringList());
}

TEST(CheckpointItems, AnEmptiedParagraphKeepsTheCheckpointOfItsFirstItem)
{
    Editor f;
    f.setAt(17, named("four"));
    select(f.ed, 15, 19);
    f.ed.deleteSelection();
    EXPECT_EQ(listed(f.ed), QStringList{"0:four"});
    f.ed.undo();
    caretAt(f.ed, 17);
    rvcheckpoints::removeAtCaret(f.ed);
    select(f.ed, 15, 19);
    f.ed.deleteSelection();
    EXPECT_EQ(listed(f.ed), QStringList()) << "a removed checkpoint does not come back with an empty paragraph";
}

TEST(CheckpointItems, FormattingPartOfAnItemKeepsOneCheckpoint)
{
    Editor f;
    f.setAt(10, named("three"));
    select(f.ed, 9, 11);
    f.ed.applyTextStyle(1);
    EXPECT_EQ(listed(f.ed), QStringList{"0:three"});
    for (const int caret : {8, 10, 13}) {
        caretAt(f.ed, caret);
        EXPECT_EQ(rvcheckpoints::atCaret(f.ed)->position, 7) << caret;
    }
    // Text put in between in another format leaves the pieces one checkpoint too.
    caretAt(f.ed, 12);
    f.ed.insertUnicode(QStringLiteral("XX"));
    EXPECT_EQ(listed(f.ed), QStringList{"0:three"});
    caretAt(f.ed, 15);
    EXPECT_EQ(rvcheckpoints::atCaret(f.ed)->position, 7);
    // Removing it at any piece takes it off the whole item.
    rvcheckpoints::removeAtCaret(f.ed);
    EXPECT_EQ(listed(f.ed), QStringList());
}

TEST(CheckpointItems, EnterKeepsTheCheckpointOnTheFirstPartAndUndoTakesTheSplitBack)
{
    const struct {
        int caret;
        QStringList paragraphs;
    } cases[] = {
        {10, {"one two th", "ree"}}, // inside the item
        {13, {"one two three", "xy"}}, // at its end: what is typed next is not the item's
        {0, {"", "xyone two three"}},  // before it: it moves down whole
    };
    for (const auto &c : cases) {
        Editor f;
        f.setAt(8, named("three"));
        caretAt(f.ed, c.caret);
        f.ed.show();
        QTest::keyClick(f.ed.viewport(), Qt::Key_Return);
        if (c.caret != 10)
            QTest::keyClicks(f.ed.viewport(), QStringLiteral("xy"));
        EXPECT_EQ(paragraph(f.ed, 0).text(), c.paragraphs[0]) << c.caret;
        EXPECT_EQ(paragraph(f.ed, 1).text(), c.paragraphs[1]) << c.caret;
        EXPECT_EQ(listed(f.ed), QStringList{"0:three"}) << c.caret;
        for (int i = 0; i < (c.caret == 10 ? 1 : 2); ++i)
            f.ed.undo();
        EXPECT_EQ(paragraph(f.ed, 0).text(), QStringLiteral("one two three")) << c.caret;
        EXPECT_EQ(listed(f.ed), QStringList{"0:three"}) << c.caret;
    }
    // An empty paragraph's checkpoint stays with it too.
    Editor f;
    f.setAt(14, named("empty"));
    f.ed.show();
    QTest::keyClick(f.ed.viewport(), Qt::Key_Return);
    EXPECT_EQ(listed(f.ed), QStringList{"0:empty"});
}

TEST(CheckpointItems, ACellHasItsOwnCheckpointsWhichTheMainDocumentNeitherListsNorNumbers)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("before"), QStringLiteral("after")});
    QTextCursor c(ed.document());
    c.setPosition(6);
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    const int after = table->lastPosition() + 1;
    caretAt(ed, after + 2);
    rvcheckpoints::setAtCaret(ed, named("after"));
    caretAt(ed, 3);
    rvcheckpoints::setAtCaret(ed, named("before"));

    ed.setTextCursor(table->cellAt(1, 1).lastCursorPosition());
    rvcheckpoints::setAtCaret(ed, named("in cell"));
    EXPECT_EQ(nameAtCaret(ed), QStringLiteral("in cell")) << "found in the cell's own document";
    EXPECT_EQ(rvcheckpoints::ordinal(*ed.document(), *rvcheckpoints::atCaret(ed)), 2) << "numbered as the count";
    EXPECT_EQ(listed(ed), (QStringList{"0:before", "1:after"}));
    // An empty cell's paragraph is an item too, the caret there a caret in that cell.
    ed.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    EXPECT_EQ(nameAtCaret(ed), QStringLiteral("-"));
    rvcheckpoints::setAtCaret(ed, named("empty cell"));
    EXPECT_EQ(nameAtCaret(ed), QStringLiteral("empty cell"));
    ed.setTextCursor(table->cellAt(1, 1).lastCursorPosition());
    rvcheckpoints::removeAtCaret(ed);
    ed.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    EXPECT_EQ(nameAtCaret(ed), QStringLiteral("empty cell")) << "only the caret's cell changed";
    EXPECT_EQ(listed(ed), (QStringList{"0:before", "1:after"}));
}

namespace {

// An editor shown on screen in either layout, checkpoints at the start of paragraph 0, in paragraph
// 30 and after the last item.
struct Shown {
    TRichViewEdit ed;
    explicit Shown(bool lazy)
    {
        QStringList paragraphs;
        for (int i = 0; i < 60; ++i)
            paragraphs << QStringLiteral("paragraph %1 with some words in it").arg(i);
        fillParagraphs(ed, paragraphs);
        if (lazy)
            ed.chooseLayout(true);
        ed.resize(900, 300);
        ed.show();
        caretAt(ed, 0);
        rvcheckpoints::setAtCaret(ed, named("top"));
        caretAt(ed, paragraph(ed, 30).position() + 12); // "with": one item, the whole paragraph
        rvcheckpoints::setAtCaret(ed, named("middle"));
        setEndCheckpoint(*ed.document(), named("end"));
        caretAt(ed, 0);
        QApplication::processEvents();
    }
    bool lazy() const { return qobject_cast<RVLazyLayout *>(ed.document()->documentLayout()) != nullptr; }
    // Pixels of the mark's colour in the view's rectangle `r`.
    int markPixels(QRect r)
    {
        const QImage image = ed.viewport()->grab().toImage();
        int n = 0;
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == kCheckpointMarkRgb;
        return n;
    }
};

} // namespace

TEST(CheckpointItems, PlacesAndMarksShowInBothLayouts)
{
    for (const bool lazy : {false, true}) {
        Shown s(lazy);
        ASSERT_EQ(s.lazy(), lazy);
        const QTextDocument &doc = *s.ed.document();
        const auto middle = rvcheckpoints::next(doc, *rvcheckpoints::first(doc));
        const QPoint at = rvcheckpoints::position(doc, *middle);
        // Where the caret would stand at the item's start, in document coordinates.
        QTextCursor c(s.ed.document());
        c.setPosition(paragraph(s.ed, 30).position());
        const QRect caret = s.ed.cursorRect(c).translated(0, s.ed.verticalScrollBar()->value());
        EXPECT_NEAR(at.x(), caret.left(), 1) << lazy;
        EXPECT_NEAR(at.y(), caret.top(), 1) << lazy;
        EXPECT_EQ(rvcheckpoints::yOf(doc, 1), at.y()) << lazy;
        EXPECT_EQ(rvcheckpoints::position(doc, RVCheckpointRef{}),
                  QPoint(0, qRound(doc.documentLayout()->documentSize().height())))
            << lazy;

        // The top one is marked, the middle one not yet shown; scrolling to it moves no caret.
        EXPECT_GT(s.markPixels(QRect(0, 0, 12, 12)), 5) << lazy;
        const int shownAt = 100;
        EXPECT_EQ(s.markPixels(QRect(0, 0, 40, s.ed.viewport()->height())), s.markPixels(QRect(0, 0, 12, 12))) << lazy;
        rvcheckpoints::scrollTo(s.ed, at.y() - shownAt);
        QApplication::processEvents();
        EXPECT_EQ(s.ed.verticalScrollBar()->value(), at.y() - shownAt) << lazy;
        EXPECT_EQ(s.ed.textCursor().position(), 0) << lazy;
        EXPECT_GT(s.markPixels(QRect(at.x(), shownAt, 12, 8)), 5) << lazy;
        // The one after the last item, at the bottom left once the end is in view.
        rvcheckpoints::scrollTo(s.ed, 1 << 30);
        EXPECT_EQ(s.ed.verticalScrollBar()->value(), s.ed.verticalScrollBar()->maximum()) << "as far as it scrolls";
        QApplication::processEvents();
        const int bottom = int(doc.documentLayout()->documentSize().height()) - s.ed.verticalScrollBar()->value();
        EXPECT_GT(s.markPixels(QRect(0, bottom - 8, 12, 10)), 5) << lazy;
        // Marks come and go with the checkpoints.
        setEndCheckpoint(*s.ed.document(), std::nullopt);
        s.ed.viewport()->update();
        QApplication::processEvents();
        EXPECT_EQ(s.markPixels(QRect(0, bottom - 8, 12, 10)), 0) << lazy;
    }
}
