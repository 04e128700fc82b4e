#include "RVLazyLayout.h"
#include "RVProgress.h"
#include "RVText.h"
#include "TRichViewEdit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

QStringList paragraphs(const TRichViewEdit &ed)
{
    QStringList out;
    for (QTextBlock b = ed.document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void selectRange(TRichViewEdit &ed, int from, int to)
{
    QTextCursor c(ed.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
}

} // namespace

TEST(InsertText, EveryBreakKindStartsAParagraph)
{
    struct Case {
        std::string text;
        QStringList expected;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\fb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"\xcf\xf0\xe8\xe2\xe5\xf2", {QString::fromUtf8("Привет")}},
    };
    for (const Case &c : cases) {
        TRichViewEdit ed;
        ed.insertText(c.text);
        EXPECT_EQ(paragraphs(ed), c.expected) << c.text;
    }
}

TEST(InsertText, ReplacesTheSelectionAsOneUndoStep)
{
    TRichViewEdit ed;
    ed.insertText("hello world");
    selectRange(ed, 6, 11);
    ed.insertText("there\r\nand more");
    EXPECT_EQ(paragraphs(ed), (QStringList{"hello there", "and more"}));
    ed.undo();
    EXPECT_EQ(paragraphs(ed), (QStringList{"hello world"}));
}

TEST(InsertText, NothingForEmptyTextOrReadOnlyDocument)
{
    TRichViewEdit ed;
    ed.insertText("");
    EXPECT_FALSE(ed.isModified());
    ed.setReadOnly(true);
    ed.insertText("x");
    EXPECT_EQ(paragraphs(ed), (QStringList{""}));
}

TEST(InsertText, UsesTheCurrentTextStyle)
{
    TRichViewEdit ed;
    ed.applyTextStyle(1);
    ed.insertText("Title");
    const QTextFragment f = ed.document()->begin().begin().fragment();
    EXPECT_EQ(textStyleNo(f.charFormat()), 1);
    EXPECT_TRUE(f.charFormat().font().bold());
}

TEST(SelectedText, IsWindows1251WithCrLfBetweenParagraphs)
{
    TRichViewEdit ed;
    EXPECT_EQ(ed.getSelText(), "");
    ed.insertText("\xe0\xe1\r\nline 2\r\n");
    ed.selectAll();
    EXPECT_EQ(ed.getSelText(), "\xe0\xe1\r\nline 2\r\n");
    EXPECT_EQ(ed.getText(), "\xe0\xe1\r\nline 2\r\n");
    // Characters the code page lacks come out as "?".
    ed.clearDocument();
    ed.textCursor().insertText(QString::fromUtf8("a\u4e2db"));
    EXPECT_EQ(ed.getText(), "a?b");
}

TEST(EditorSelection, WordAndLineAtTheCaret)
{
    TRichViewEdit ed;
    ed.insertText("first line\r\nsecond line here");
    QTextCursor c(ed.document());
    c.setPosition(14);
    ed.setTextCursor(c);
    ed.selectCurrentWord();
    EXPECT_EQ(ed.getSelText(), "second");
    ed.selectCurrentLine();
    EXPECT_EQ(ed.getSelText(), "second line here");
    ed.deselect();
    EXPECT_FALSE(ed.textCursor().hasSelection());
}

TEST(EditorSelection, ProtectedTextCannotBeDeleted)
{
    TRichViewEdit ed;
    ed.insertText("plain ");
    ed.applyTextStyle(6); // "Symbols" is protected from deletion
    ed.insertText("sym");
    ed.applyTextStyle(0);
    ed.insertText(" tail");
    EXPECT_TRUE(ed.canDelete()); // nothing selected
    selectRange(ed, 0, 3);
    EXPECT_TRUE(ed.canDelete());
    selectRange(ed, 4, 8);
    EXPECT_FALSE(ed.canDelete());
    ed.deleteSelection();
    EXPECT_EQ(ed.getText(), "plain sym tail");
}

TEST(EditorState, CaretLineColumnAndModifiedFlag)
{
    TRichViewEdit ed;
    ed.insertText("ab\r\ncde");
    int line = 0, col = 0;
    ed.caretLineCol(line, col);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(col, 4);
    EXPECT_TRUE(ed.isModified());
    ed.setModified(false);
    EXPECT_FALSE(ed.isModified());
    ed.clearUndo();
    EXPECT_FALSE(ed.document()->isUndoAvailable());
}

TEST(InsertText, BulkReplacementIsOneUndoStepToo)
{
    // Large enough for the editor's bulk path, which holds back the layout.
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += "line of text \xe0\xe1\xe2 number " + std::to_string(i) + "\r\n";
    TRichViewEdit ed;
    ed.insertText("keep\r\nreplace me\r\nkeep too");
    selectRange(ed, 5, 15);
    ed.insertText(big);
    EXPECT_EQ(ed.getText(), "keep\r\n" + big + "\r\nkeep too");
    ed.undo();
    EXPECT_EQ(ed.getText(), "keep\r\nreplace me\r\nkeep too");
    ed.redo();
    EXPECT_EQ(ed.getText(), "keep\r\n" + big + "\r\nkeep too");
    ed.undo();
    ed.insertText("x"); // a new step drops the redo branch, bulk or not
    ed.redo();
    EXPECT_EQ(ed.getText().find(big), std::string::npos);
}

TEST(InPlaceReplacement, KeepsEachRunsFormattingAndForeignCharacters)
{
    TRichViewEdit ed;
    ed.insertText("plain ");
    ed.applyTextStyle(1); // bold heading style
    ed.insertText("bold");
    ed.applyTextStyle(0);
    ed.insertText("\r\n");
    ed.textCursor().insertText(QString::fromUtf8("x\u4e2dy")); // a character outside the code page
    ed.selectAll();
    const std::string before = ed.getSelText();
    ASSERT_EQ(before, "plain bold\r\nx?y");
    ASSERT_TRUE(ed.replaceSelectionInPlace(before, "PLAIN BOLD\r\nX!Y"));
    EXPECT_EQ(ed.document()->toPlainText(), QString::fromUtf8("PLAIN BOLD\nX\u4e2dY"));
    const QTextBlock first = ed.document()->begin();
    auto it = first.begin();
    EXPECT_EQ(it.fragment().text(), "PLAIN ");
    EXPECT_EQ(textStyleNo(it.fragment().charFormat()), 0);
    ++it;
    EXPECT_EQ(it.fragment().text(), "BOLD");
    EXPECT_EQ(textStyleNo(it.fragment().charFormat()), 1);
    EXPECT_FALSE(ed.textCursor().hasSelection());
    ed.undo();
    EXPECT_EQ(ed.document()->toPlainText(), QString::fromUtf8("plain bold\nx\u4e2dy"));
}

TEST(InPlaceReplacement, NoChangeMeansNoEditAndAMismatchIsRefused)
{
    TRichViewEdit ed;
    ed.insertText("same");
    ed.setModified(false);
    const int steps = ed.document()->availableUndoSteps();
    ed.selectAll();
    EXPECT_TRUE(ed.replaceSelectionInPlace("same", "same"));
    EXPECT_FALSE(ed.isModified());
    EXPECT_EQ(ed.document()->availableUndoSteps(), steps);
    EXPECT_FALSE(ed.replaceSelectionInPlace("sam", "SAM"));
    EXPECT_FALSE(ed.replaceSelectionInPlace("same", "SAMEX"));
    EXPECT_EQ(ed.getText(), "same");
}

namespace {

// Asks the work to stop once it has come past `stopAt` thousandths (never, by default).
struct StopHalfWay : RVProgress {
    qint64 stopAt = 2000;
    int reports = 0;
    bool advance(qint64 done, qint64 total) override
    {
        ++reports;
        return total <= 0 || done * 1000 / total < stopAt;
    }
};

// Waits (a bounded time) until `object` is deleted, on whatever thread.
bool waitUntilGone(const QPointer<QObject> &object)
{
    const QDeadlineTimer deadline(10000);
    while (!object.isNull() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    return object.isNull();
}

} // namespace

// A large change made by pieces gives what the change in one piece gives, as one undo step; stopped
// in the middle of putting the text in, it leaves the document as it was, with nothing to undo or redo.
TEST(ChangesByPieces, GiveTheSameDocumentAndAStopLeavesItAsItWas)
{
    std::string text;
    for (int i = 0; text.size() < 400'000; ++i)
        text += "\xcf\xf0\xe8\xe2\xe5\xf2 line " + std::to_string(i) + (i % 7 ? "\r\n" : "\r\n\r\n");
    std::string upper = text;
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    const std::string longer = text + "!";
    const struct {
        const char *name;
        std::string after;
        bool inPlace;
    } changes[] = {{"in place", upper, true}, {"new text", longer, false}};
    for (const auto &change : changes) {
        const auto make = [&](TRichViewEdit &ed, RVProgress *progress) {
            ed.selectAll();
            return change.inPlace ? ed.replaceSelectionInPlace(text, change.after, progress)
                                  : (ed.insertText(change.after, progress), true);
        };
        TRichViewEdit whole, pieces, stopped;
        for (TRichViewEdit *ed : {&whole, &pieces, &stopped}) {
            ed->insertText(text);
            ed->document()->clearUndoRedoStacks();
        }
        ASSERT_TRUE(make(whole, nullptr));
        StopHalfWay goOn;
        ASSERT_TRUE(make(pieces, &goOn)) << change.name;
        EXPECT_GE(goOn.reports, 4) << change.name;
        EXPECT_TRUE(pieces.getText() == whole.getText()) << change.name;
        EXPECT_EQ(pieces.document()->blockCount(), whole.document()->blockCount()) << change.name;
        pieces.undo();
        EXPECT_TRUE(pieces.getText() == text) << change.name;
        EXPECT_FALSE(pieces.document()->isUndoAvailable()) << change.name;

        StopHalfWay stop;
        stop.stopAt = 700; // while the text goes in
        EXPECT_FALSE(make(stopped, &stop) && change.inPlace) << change.name;
        EXPECT_TRUE(stopped.getText() == text) << change.name;
        EXPECT_FALSE(stopped.document()->isUndoAvailable()) << change.name;
        EXPECT_FALSE(stopped.document()->isRedoAvailable()) << change.name;
    }
}

// Taken by slices, the document's characters are those Qt gives in one piece: paragraph breaks,
// objects, and (taken in one piece) the markers of tables and their cells.
TEST(ChangesByPieces, TheRawTextBySlicesIsQtsOwn)
{
    for (const bool withTable : {false, true}) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QString lines;
        for (int i = 0; lines.size() < 600'000; ++i)
            lines += QStringLiteral("line %1").arg(i) + QChar(QChar::ParagraphSeparator);
        c.insertText(lines);
        c.insertImage(QImage(4, 4, QImage::Format_RGB32));
        if (withTable)
            c.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
        c.movePosition(QTextCursor::End);
        c.insertText(lines);
        const QString whole = doc.toRawText();
        ASSERT_TRUE(whole.contains(QChar(0xFFFC)));
        StopHalfWay goOn;
        for (const int end : {doc.characterCount(), int(whole.size()), int(whole.size()) / 2 + 1, 1}) {
            const std::optional<QString> raw = rvtext::rawText(doc, end, &goOn, 0);
            ASSERT_TRUE(raw.has_value());
            EXPECT_TRUE(*raw == whole.left(end)) << end << withTable;
        }
        if (withTable)
            continue;
        EXPECT_GE(goOn.reports, 1);
        StopHalfWay stop;
        stop.stopAt = 500;
        EXPECT_FALSE(rvtext::rawText(doc, int(whole.size()), &stop, 0).has_value());
    }
}

// A large document is emptied by pieces the window can answer between, and to its end even when
// asked to stop: what stays is the empty document a clear gives, history gone and undo still on.
// A watched emptying of a large document puts an empty document in its place at once and lets the
// large one (with its undo history) go on a thread of its own; a document with tables is emptied
// where it is. Either way the result is the same empty document.
TEST(ChangesByPieces, EmptyingALargeDocumentLetsItGoAside)
{
    std::string text;
    while (text.size() < std::size_t(RVLazyLayout::kLargeDocument) * 5 / 4)
        text += "\xcf\xf0\xe8\xe2\xe5\xf2 line\r\n";
    for (const bool withTable : {false, true}) {
        TRichViewEdit ed;
        ed.insertText(text);
        if (withTable)
            ed.textCursor().insertTable(2, 2);
        QCoreApplication::processEvents(); // the layout for large documents comes
        ASSERT_TRUE(ed.document()->isUndoAvailable());
        QTextDocument *before = ed.document();
        const QPointer<QObject> tracked(before);
        int replaced = 0;
        QObject::connect(&ed, &TRichViewEdit::documentReplaced, [&replaced] { ++replaced; });
        StopHalfWay watch;
        ed.clearDocument(&watch);
        EXPECT_EQ(ed.document()->characterCount(), 1) << withTable;
        EXPECT_FALSE(ed.document()->isUndoAvailable());
        EXPECT_TRUE(ed.document()->isUndoRedoEnabled());
        EXPECT_FALSE(ed.isModified());
        EXPECT_EQ(ed.textCursor().charFormat(), ed.rvStyle().charFormat(0));
        EXPECT_EQ(ed.document() == before, withTable);
        EXPECT_EQ(replaced, withTable ? 0 : 1);
        if (!withTable) {
            EXPECT_EQ(ed.document()->parent(), &ed.rvDocument());
            EXPECT_TRUE(waitUntilGone(tracked)) << "the large document is freed";
        }
        ed.insertText("x");
        EXPECT_TRUE(ed.document()->isUndoAvailable());
        EXPECT_EQ(ed.getText(), "x");
    }
}

// A document filled on a thread of its own takes the place of the editor's, with the caret at its
// start and nothing to undo; the work hears of a Cancel, which leaves the editor's document as it was.
TEST(ChangesByPieces, ADocumentFilledAsideTakesThePlaceOfTheEditors)
{
    for (const bool cancel : {false, true}) {
        TRichViewEdit ed;
        ed.insertText("old text");
        QTextDocument *before = ed.document();
        StopHalfWay watch;
        watch.stopAt = cancel ? 0 : 2000;
        std::atomic<bool> stopped = false;
        QThread *filledOn = nullptr;
        const bool replaced = ed.replaceDocumentAside(
            [&](RVDocument &doc, RVProgress *progress) {
                filledOn = QThread::currentThread();
                QTextCursor(doc.textDocument()).insertText(QStringLiteral("new") + QChar::ParagraphSeparator + QStringLiteral("text"));
                // Some reports, and, when the watcher stops the work, until it has heard so.
                const QDeadlineTimer deadline(10000);
                for (int i = 0; i < 3 || (cancel && !stopped && !deadline.hasExpired()); ++i)
                    stopped = !keepGoing(progress, i, 3);
            },
            &watch);
        EXPECT_NE(filledOn, QThread::currentThread());
        EXPECT_EQ(replaced, !cancel);
        EXPECT_EQ(stopped, cancel);
        EXPECT_EQ(ed.document() == before, cancel);
        EXPECT_EQ(ed.getText(), cancel ? "old text" : "new\r\ntext");
        if (cancel)
            continue;
        EXPECT_EQ(ed.document()->parent(), &ed.rvDocument());
        EXPECT_EQ(ed.textCursor().position(), 0);
        EXPECT_FALSE(ed.document()->isUndoAvailable());
        ed.insertText("typed ");
        EXPECT_EQ(ed.getText(), "typed new\r\ntext");
        ed.undo();
        EXPECT_EQ(ed.getText(), "new\r\ntext");
    }
}

TEST(SelectedText, TableCellsAreLinesOfTheirOwn)
{
    TRichViewEdit ed;
    ed.insertText("before");
    QTextCursor c = ed.textCursor();
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A1"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("B1"));
    EXPECT_EQ(ed.getText(), "before\r\nA1\r\nB1\r\n");
}

// The thumb of a scroll bar at its start is drawn at the start, darker than its groove: a long light
// thumb on a darker groove reads as a short one at the other end.
TEST(EditorView, ScrollBarThumbIsDrawnWhereItsValueIs)
{
    TRichViewEdit ed;
    ed.insertUnicode(QString(300, QLatin1Char('x')));
    ed.resize(500, 200);
    ed.show();
    QCoreApplication::processEvents();
    QScrollBar *bar = ed.horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (const int value : {bar->minimum(), bar->maximum()}) {
        bar->setValue(value);
        const QImage image = bar->grab().toImage();
        const int y = image.height() / 2;
        // Just inside the arrows at either end of the groove.
        const int nearStart = image.height() + 4, nearEnd = image.width() - image.height() - 5;
        const int start = qGray(image.pixel(nearStart, y)), end = qGray(image.pixel(nearEnd, y));
        if (value == bar->minimum())
            EXPECT_LT(start, end) << "the thumb is at the start";
        else
            EXPECT_GT(start, end) << "the thumb is at the end";
    }
}
