// A change of a large document of text alone as a whole (Upper Case on all of it) builds the changed
// document aside and shows it in place of the one before: every character and paragraph keeps its
// formats, undo brings the document before back and redo the changed one, a new step drops what
// could be redone, Cancel changes nothing, and documents with more than text are changed in place.

#include "RVProgress.h"
#include "TRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextList>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WholeTextChange : public testing::Test
{
protected:
    void SetUp() override { TRichViewEdit::setLayoutChoice(TRichViewEdit::LayoutChoice::AlwaysLazy); }
    void TearDown() override { TRichViewEdit::setLayoutChoice(TRichViewEdit::LayoutChoice::BySize); }
};

// Lines of lower-case text in paragraphs of two formats, a bold run in each tenth line, an empty
// paragraph whose mark has its own format, a line break and a character the code page lacks: more
// than a bulk change's worth of characters.
void fill(TRichViewEdit &ed)
{
    QTextCursor c(ed.document());
    QTextBlockFormat indented;
    indented.setLeftMargin(30);
    indented.setAlignment(Qt::AlignRight);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat markOnly;
    markOnly.setFontItalic(true);
    for (int i = 0; i < 4000; ++i) {
        if (i > 0)
            c.insertBlock(i % 3 ? QTextBlockFormat() : indented, QTextCharFormat());
        c.insertText(QStringLiteral("line %1 of text").arg(i), QTextCharFormat());
        if (i % 10 == 0)
            c.insertText(QStringLiteral(" bold words"), bold);
        if (i == 5)
            c.insertBlock(QTextBlockFormat(), markOnly);
    }
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("x\u4e2dy"), QTextCharFormat());
    ed.document()->clearUndoRedoStacks();
    ed.setModified(false);
}

// Each paragraph's formats and its runs of characters (length and format), without the text.
struct Looks {
    struct Paragraph {
        QTextBlockFormat format;
        QTextCharFormat mark;
        std::vector<std::pair<int, QTextCharFormat>> runs;
        bool operator==(const Paragraph &) const = default;
    };
    std::vector<Paragraph> paragraphs;
    bool operator==(const Looks &) const = default;
};

Looks looksOf(const QTextDocument &doc)
{
    Looks looks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Looks::Paragraph &p = looks.paragraphs.emplace_back(Looks::Paragraph{b.blockFormat(), b.charFormat(), {}});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!p.runs.empty() && p.runs.back().second == f.charFormat())
                p.runs.back().first += f.length();
            else
                p.runs.emplace_back(f.length(), f.charFormat());
        }
    }
    return looks;
}

std::string upper(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return text;
}

// Upper Case of the whole document, as the window runs it.
bool upperCase(TRichViewEdit &ed, RVProgress *progress = nullptr)
{
    ed.selectAll();
    const std::string before = ed.getSelText();
    return ed.replaceSelectionInPlace(before, upper(before), progress);
}

struct StopAt : RVProgress {
    qint64 stopAt; // thousandths
    explicit StopAt(qint64 at) : stopAt(at) {}
    bool advance(qint64 done, qint64 total) override { return total <= 0 || done * 1000 / total < stopAt; }
};

} // namespace

TEST_F(WholeTextChange, KeepsEveryFormatAndUndoAndRedoSwapTheDocuments)
{
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "with a progress" : "without");
        TRichViewEdit ed;
        fill(ed);
        ed.resize(500, 300);
        ed.show();
        const auto topParagraph = [&ed] { return ed.cursorForPosition(QPoint(1, 1)).blockNumber(); };
        const QTextBlock middle = ed.document()->findBlockByNumber(2500);
        ed.verticalScrollBar()->setValue(int(ed.document()->documentLayout()->blockBoundingRect(middle).top()));
        ASSERT_EQ(topParagraph(), 2500);
        const QString textBefore = ed.document()->toPlainText();
        const std::string bytesBefore = ed.getText();
        const Looks looksBefore = looksOf(*ed.document());
        QTextDocument *before = ed.document();
        StopAt never(2000);
        ASSERT_TRUE(upperCase(ed, watched ? &never : nullptr));
        EXPECT_NE(ed.document(), before) << "built anew";
        EXPECT_TRUE(ed.getText() == upper(bytesBefore));
        EXPECT_TRUE(ed.document()->toPlainText().endsWith(QStringLiteral("X\u4e2dY")));
        EXPECT_TRUE(looksOf(*ed.document()) == looksBefore);
        EXPECT_FALSE(ed.textCursor().hasSelection());
        EXPECT_EQ(ed.textCursor().position(), ed.document()->characterCount() - 1);
        EXPECT_TRUE(ed.isModified());
        EXPECT_EQ(topParagraph(), 2500) << "the view stays where it was";
        EXPECT_FALSE(ed.document()->isUndoAvailable());
        ASSERT_TRUE(ed.isUndoAvailable());

        ed.undo();
        EXPECT_EQ(ed.document(), before);
        EXPECT_TRUE(ed.document()->toPlainText() == textBefore);
        EXPECT_FALSE(ed.isModified()) << "back to what was saved";
        EXPECT_EQ(topParagraph(), 2500);
        EXPECT_EQ(ed.textCursor().selectionEnd() - ed.textCursor().selectionStart(), ed.document()->characterCount() - 1)
            << "the selection the change was made on";
        EXPECT_FALSE(ed.isUndoAvailable());
        ASSERT_TRUE(ed.isRedoAvailable());

        ed.redo();
        EXPECT_TRUE(ed.getText() == upper(bytesBefore));
        EXPECT_TRUE(looksOf(*ed.document()) == looksBefore);
        EXPECT_FALSE(ed.isRedoAvailable());
    }
}

// The steps of each document and the swaps between them form one line: undo takes back the steps
// made after the change, then the change; a new step after undoing the change drops it for good.
TEST_F(WholeTextChange, StepsBeforeAndAfterTheChangeFormOneLine)
{
    TRichViewEdit ed;
    fill(ed);
    const std::string original = ed.getText();
    QTextCursor(ed.document()).insertText(QStringLiteral("a"));
    const std::string typedBefore = ed.getText();
    QTextDocument *before = ed.document();
    ASSERT_TRUE(upperCase(ed));
    ASSERT_NE(ed.document(), before);
    QTextCursor(ed.document()).insertText(QStringLiteral("b"));
    EXPECT_TRUE(ed.getText() == std::string(1, 'b') + upper(typedBefore));

    ed.undo();
    EXPECT_TRUE(ed.getText() == upper(typedBefore));
    ed.undo();
    EXPECT_TRUE(ed.getText() == typedBefore);
    ed.undo();
    EXPECT_TRUE(ed.getText() == original);
    ed.redo();
    ed.redo();
    ed.redo();
    EXPECT_TRUE(ed.getText() == std::string(1, 'b') + upper(typedBefore)) << "redo goes through the change to the steps after it";

    ed.undo();
    ed.undo();
    ASSERT_TRUE(ed.getText() == typedBefore);
    QTextCursor(ed.document()).insertText(QStringLiteral("c"));
    EXPECT_FALSE(ed.isRedoAvailable()) << "a new step drops the change undone";
    ed.undo();
    EXPECT_TRUE(ed.getText() == typedBefore);

    ASSERT_TRUE(upperCase(ed));
    ed.clearUndo();
    EXPECT_FALSE(ed.isUndoAvailable());
    ed.undo();
    EXPECT_TRUE(ed.getText() == upper(typedBefore));
}

// The paragraphs above the view were laid out as it was scrolled; those of the changed document
// stand at estimated heights until they are laid out: the view's top paragraph stays at its top,
// give or take the one whose end shows there.
TEST_F(WholeTextChange, TheViewStaysAtItsParagraph)
{
    TRichViewEdit ed;
    fill(ed);
    ed.resize(500, 300);
    ed.show();
    ed.setTextCursor(QTextCursor(ed.document()));
    ed.verticalScrollBar()->setValue(0);
    for (int i = 0; i < 20; ++i) {
        ed.verticalScrollBar()->setValue(ed.verticalScrollBar()->value() + 250);
        ed.repaint();
    }
    const auto topParagraph = [&ed] { return ed.cursorForPosition(QPoint(1, 1)).blockNumber(); };
    const int top = topParagraph();
    ASSERT_GT(top, 100);
    ASSERT_TRUE(upperCase(ed));
    ed.repaint();
    EXPECT_LE(std::abs(topParagraph() - top), 1);
    ed.undo();
    ed.repaint();
    EXPECT_EQ(topParagraph(), top) << "the document before comes back laid out as it was";
}

TEST_F(WholeTextChange, ACancelChangesNothingAndASaveMarksTheDocumentBeforeAsModified)
{
    TRichViewEdit ed;
    fill(ed);
    QTextDocument *before = ed.document();
    const std::string text = ed.getText();
    StopAt stop(120); // while the changed characters are worked out
    EXPECT_FALSE(upperCase(ed, &stop));
    EXPECT_EQ(ed.document(), before);
    EXPECT_TRUE(ed.getText() == text);
    EXPECT_FALSE(ed.isUndoAvailable());
    EXPECT_FALSE(ed.isModified());

    ASSERT_TRUE(upperCase(ed));
    ASSERT_NE(ed.document(), before);
    ed.setModified(false); // saved
    ed.undo();
    EXPECT_TRUE(ed.getText() == text);
    EXPECT_TRUE(ed.isModified()) << "the file holds the changed text";
}

// Lists, pictures and tables are Qt objects a copy would have to make anew: such documents are
// changed in place, with the same result.
TEST_F(WholeTextChange, DocumentsWithMoreThanTextAreChangedInPlace)
{
    const std::function<void(QTextCursor &)> extras[] = {
        [](QTextCursor &c) { c.createList(QTextListFormat::ListDisc); },
        [](QTextCursor &c) { c.insertImage(QImage(4, 4, QImage::Format_RGB32)); },
        [](QTextCursor &c) { c.insertTable(1, 2); },
    };
    for (const auto &extra : extras) {
        for (const bool watched : {false, true}) {
            TRichViewEdit ed;
            fill(ed);
            QTextCursor c(ed.document());
            c.movePosition(watched ? QTextCursor::End : QTextCursor::Start); // found at once, or at the end of the walk
            extra(c);
            ed.document()->clearUndoRedoStacks();
            QTextDocument *before = ed.document();
            ed.selectAll();
            const std::string text = ed.getSelText();
            StopAt never(2000);
            ASSERT_TRUE(upperCase(ed, watched ? &never : nullptr));
            EXPECT_EQ(ed.document(), before);
            EXPECT_TRUE(ed.getText() == upper(text));
            ed.undo();
            EXPECT_TRUE(ed.getText() == text);
        }
    }
}
