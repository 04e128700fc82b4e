// A note's number in the editor: raised, with the note's text as its tool tip.

#include "RtfFormat.h"
#include "TRichViewEdit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

TEST(NoteToolTip, TheNumberShowsTheNotesTextAsItsToolTip)
{
    TRichViewEdit ed;
    ed.resize(500, 200);
    ASSERT_TRUE(rvformats::readRtf(ed.rvDocument(), "{\\rtf1 text{\\footnote \\pard First line.\\par Second.} more}", nullptr));
    ed.show();
    const auto tipAt = [&](int position) {
        QTextCursor c(ed.document());
        c.setPosition(position);
        const QPoint at = ed.cursorRect(c).center() + QPoint(2, 0);
        QHelpEvent event(QEvent::ToolTip, at, ed.viewport()->mapToGlobal(at));
        QApplication::sendEvent(ed.viewport(), &event);
    };
    tipAt(4); // the note stands after "text"
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("First line.\nSecond."));
    EXPECT_EQ(ed.noteTextAtPoint(QPoint(1, 1)), QString());
}
