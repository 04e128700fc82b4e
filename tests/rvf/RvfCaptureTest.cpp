#include "RvfCapture.h"

#include "RichDocument.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// One edit somewhere in the document: typing, a paragraph break, deleting, formatting, a new table,
// or taking back the last edit.
void editSomewhere(QTextDocument &doc, QRandomGenerator &random)
{
    const int last = doc.characterCount() - 1;
    QTextCursor c(&doc);
    c.setPosition(int(random.bounded(last + 1)));
    switch (random.bounded(6)) {
    case 0: c.insertText(QStringLiteral("typed")); break;
    case 1: c.insertBlock(); break;
    case 2:
        c.setPosition(std::min(last, c.position() + int(random.bounded(200))), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        break;
    case 3: {
        c.setPosition(std::min(last, c.position() + int(random.bounded(40))), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        break;
    }
    case 4: c.insertTable(2, 2); break;
    case 5: doc.undo(); break;
    }
}

} // namespace

TEST(RvfCaptureTest, TakenAPieceAtATimeAcrossEditsItEqualsTheWholeContent)
{
    for (quint32 seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        RVDocument doc;
        fillRichDocument(doc);
        QTextDocument &text = *doc.textDocument();
        RvfCapture capture(text);
        QRandomGenerator random(seed);
        // Slices of one piece each, with edits before, inside and after the point reached.
        for (int round = 0; round < 30; ++round) {
            capture.advance(std::chrono::nanoseconds(0));
            if (random.bounded(2))
                editSomewhere(text, random);
        }
        EXPECT_TRUE(capture.take().content() == contentOf(text));
        // Once taken, the capture starts over and follows later edits as well.
        editSomewhere(text, random);
        EXPECT_TRUE(capture.take().content() == contentOf(text));
    }
}

TEST(RvfCaptureTest, AFinishedCaptureFollowsLaterEdits)
{
    RVDocument doc;
    fillRichDocument(doc);
    RvfCapture capture(*doc.textDocument());
    EXPECT_TRUE(capture.advance(std::chrono::hours(1)));
    QTextCursor(doc.textDocument()).insertText(QStringLiteral("first "));
    EXPECT_TRUE(capture.done()) << "typing takes one paragraph again, at once";
    EXPECT_TRUE(capture.take().content() == contentOf(*doc.textDocument()));
}
