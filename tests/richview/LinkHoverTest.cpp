// What the editor shows of a hyperlink under the mouse: hover colours, the target as a tool tip,
// a pointing hand while Ctrl is held. Nothing of it changes the document.

#include "DocumentBuilder.h"
#include "RVLinkHover.h"
#include "TRichViewEdit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The runs lie at positions 0–5 ("plain "), 6–12 (link in style 5), 13 (a space) and 14–18 (link
// in style 4); the tests use 8 and 16 as points inside the two links and 2 as a point in plain
// text.
struct LinkHover : ::testing::Test {
    TRichViewEdit ed;

    void SetUp() override
    {
        ed.resize(500, 200);
        RVDocument &doc = ed.rvDocument();
        appendRun(doc, QStringLiteral("plain "));
        appendRun(doc, QStringLiteral("colored"), 5, QStringLiteral("http://a.example/"));
        appendRun(doc, QStringLiteral(" "));
        appendRun(doc, QStringLiteral("arial"), 4, QStringLiteral("/missing/file.txt"));
        // Undo and the modified flag are reset after building, so the tests can show that hovering
        // adds no undo steps and leaves the document unmodified.
        ed.clearUndo();
        ed.setModified(false);
    }
    QPoint inside(int position) const
    {
        QTextCursor c(ed.document());
        c.setPosition(position);
        // The point is shifted 2 pixels right of the caret's centre so that it falls over the
        // character that follows the position, not on the boundary between characters.
        return ed.cursorRect(c).center() + QPoint(2, 0);
    }
    void move(int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = inside(position);
        // The event has no buttons pressed; only the modifiers vary, so holding Ctrl can be
        // simulated without pressing anything.
        QMouseEvent event(QEvent::MouseMove, at, ed.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(ed.viewport(), &event);
    }
    // Takes the first RVLinkHover child of the editor and dereferences it without checking.
    RVLinkHover &hover() const { return *ed.findChild<RVLinkHover *>(); }
};

} // namespace

TEST_F(LinkHover, ALinkUnderTheMouseTakesItsStylesHoverColours)
{
    const struct {
        int position;
        QColor text, background; // background invalid: none
    } cases[] = {
        {8, QColor(255, 255, 206), QColor(0, 0, 255)}, // "Colored Jump Times": light yellow on blue
        {16, QColor(255, 0, 0), QColor()},             // "Jump Arial": red
    };
    for (const auto &c : cases) {
        move(c.position);
        // The hover effect is shown as a single extra selection whose format carries the style's
        // hover colours.
        ASSERT_TRUE(hover().hovered()) << c.position;
        const QList<QTextEdit::ExtraSelection> shown = ed.extraSelections();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].format.foreground().color(), c.text);
        // An invalid expected colour means the selection must have no background brush at all.
        EXPECT_EQ(shown[0].format.background().style() != Qt::NoBrush, c.background.isValid());
        if (c.background.isValid())
            EXPECT_EQ(shown[0].format.background().color(), c.background);
    }
    // Moving onto plain text ends the hover and removes the extra selection.
    move(2);
    EXPECT_FALSE(hover().hovered());
    EXPECT_TRUE(ed.extraSelections().isEmpty());
    EXPECT_FALSE(ed.isModified());
    EXPECT_EQ(ed.document()->availableUndoSteps(), 0);
}

TEST_F(LinkHover, APointingHandWhileCtrlIsHeldOverALink)
{
    // Records the viewport's normal cursor shape so the checks below can compare against it.
    const Qt::CursorShape text = ed.viewport()->cursor().shape();
    move(8);
    // Without Ctrl, a link does not change the cursor.
    EXPECT_EQ(ed.viewport()->cursor().shape(), text);
    move(8, Qt::ControlModifier);
    EXPECT_EQ(ed.viewport()->cursor().shape(), Qt::PointingHandCursor);
    move(2, Qt::ControlModifier);
    EXPECT_EQ(ed.viewport()->cursor().shape(), text);
}

TEST_F(LinkHover, TheTargetIsTheToolTipOfALink)
{
    ed.show();
    const auto tip = [this](int position) {
        const QPoint at = inside(position);
        // A ToolTip help event at a link asks the viewport to show that link's target.
        QHelpEvent event(QEvent::ToolTip, at, ed.viewport()->mapToGlobal(at));
        QApplication::sendEvent(ed.viewport(), &event);
    };
    tip(16);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("/missing/file.txt"));
    tip(2); // Qt lets a tool tip fade out
    // Waits up to 5000 ms for the tool tip to disappear after the event over plain text.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

TEST_F(LinkHover, AChangeOfTheDocumentEndsTheHover)
{
    move(8);
    ASSERT_TRUE(hover().hovered());
    // Inserting at the start of the document changes it and shifts the positions of the link under
    // the mouse.
    QTextCursor(ed.document()).insertText(QStringLiteral("x"));
    EXPECT_FALSE(hover().hovered());
    EXPECT_TRUE(ed.extraSelections().isEmpty());
}
