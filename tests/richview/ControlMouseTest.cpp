// Form controls under the mouse in the editor: a click selects one as an object, and a control the
// user inserted is sized by dragging its grip, as one undo step.

#include "EditorFixture.h"
#include "RVControlDrawing.h"
#include "RVInsertItems.h"
#include "RVObjectItems.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ControlMouse : ::testing::Test {
    TRichViewEdit ed;

    void SetUp() override
    {
        registerControlClass(QStringLiteral("TButton"), RVControlLook::PushButton);
        ed.resize(600, 300);
        ed.show();
        fillParagraphs(ed, {"ab cd"});
    }
    // A button at position 2, as the Insert Control command puts it (resizable) or as a file gives
    // it back (not).
    void addButton(bool byCommand)
    {
        select(ed, 2, 2);
        const RVControl button{QStringLiteral("TButton"), QStringLiteral("Press"), {}};
        if (byCommand) {
            rvinsert::control(ed, button);
        } else {
            QTextCursor c = ed.textCursor();
            insertControl(c, button);
        }
        ed.clearUndo();
        select(ed, 0, 0);
    }
    RVControl button() const { return std::get<RVControl>(*rvobjects::objectAt(*ed.document(), 2)); }
    // Where the button is shown: it is the tallest thing in its line, so its top is the line's.
    QRect shown() const
    {
        QTextCursor at(ed.document());
        at.setPosition(2);
        return QRect(ed.cursorRect(at).topLeft(), controlDisplaySize(button()));
    }
    void drag(QPoint from, QPoint by)
    {
        QTest::mousePress(ed.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(ed.viewport(), from + by / 2);
        QTest::mouseMove(ed.viewport(), from + by);
        QTest::mouseRelease(ed.viewport(), Qt::LeftButton, {}, from + by);
    }
    std::pair<int, int> selection() const { return {ed.textCursor().selectionStart(), ed.textCursor().selectionEnd()}; }
};

} // namespace

TEST_F(ControlMouse, AClickOnAControlSelectsItAsOneObjectAndElsewherePlacesTheCaret)
{
    addButton(false);
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, shown().center());
    EXPECT_EQ(selection(), std::pair(2, 3));
    // A shaking hand does not stretch the selection into the text.
    drag(shown().center(), QPoint(60, 0));
    EXPECT_EQ(selection(), std::pair(2, 3));
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, QPoint(shown().right() + 40, shown().center().y()));
    EXPECT_FALSE(ed.textCursor().hasSelection());
}

TEST_F(ControlMouse, DraggingTheGripOfAnInsertedControlSizesItAsOneUndoStep)
{
    addButton(true);
    const QRect before = shown();
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, before.center());
    drag(before.bottomRight() - QPoint(2, 2), QPoint(30, 12));
    EXPECT_EQ(button().size, before.size() + QSize(30, 12));
    EXPECT_EQ(selection(), std::pair(2, 3)) << "the control stays selected";
    ed.undo();
    EXPECT_EQ(button().size, QSize()) << "back to its natural size";
    EXPECT_FALSE(ed.document()->isUndoAvailable()) << "in one step";

    // Smaller than a few pixels it does not get.
    select(ed, 2, 3);
    drag(before.bottomRight() - QPoint(2, 2), QPoint(-500, -500));
    EXPECT_EQ(button().size, QSize(8, 8));
}

TEST_F(ControlMouse, AControlFromAFileOrInAReadOnlyDocumentKeepsItsSize)
{
    addButton(false);
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, shown().center());
    drag(shown().bottomRight() - QPoint(2, 2), QPoint(30, 12));
    EXPECT_EQ(button().size, QSize());

    fillParagraphs(ed, {"ab cd"});
    addButton(true);
    ed.setReadOnly(true);
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, shown().center());
    EXPECT_EQ(selection(), std::pair(2, 3));
    drag(shown().bottomRight() - QPoint(2, 2), QPoint(30, 12));
    EXPECT_EQ(button().size, QSize());
}
