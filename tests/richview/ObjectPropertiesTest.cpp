// Format > Object Properties, run as the program runs it: the dialog of the picture, line or control
// at the caret, answered from a script, changes that item in one undo step and keeps the rest of it.

#include "ImageBytes.h"
#include "EditorFixture.h"
#include "RVColorPicker.h"
#include "RVControlDialog.h"
#include "RVHorizontalLineDialog.h"
#include "RVPictureDialog.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A plain red image's PNG bytes. The picture's own pixel size can then differ from the size it is
// shown at.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    return imageBytes(image, "PNG");
}

// Shown at 100x50, a quarter of its 400x200 pixels each way. That 2:1 proportion is what turns a
// width of 300 into a height of 150 below.
const RVPicture kPicture{RVPictureKind::Png, png(QSize(400, 200)), QSize(100, 50)};
const RVHorizontalLine kLine{rvColor(0, 0, 255), 2};
const RVControl kControl{QStringLiteral("TButton"), QStringLiteral("Press"), QSize(80, 24)};

// "ab" followed by the picture, the line and the control, each tagged and carrying a checkpoint.
void fill(TRichViewEdit &ed)
{
    fillParagraphs(ed, {"ab"});
    QTextCursor c(ed.document());
    c.movePosition(QTextCursor::End);
    insertPicture(c, kPicture);
    insertHorizontalLine(c, kLine);
    insertControl(c, kControl);
    // Positions 2, 3 and 4 hold the picture, the line and the control. Selecting [at, at+1) covers
    // exactly one of them, so each gets its own "tag N" and "cp N".
    for (int at = 2; at < 5; ++at) {
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f = c.charFormat();
        f.setProperty(rvprop::Tag, QStringLiteral("tag %1").arg(at));
        setCheckpoint(f, RVCheckpoint{QStringLiteral("cp %1").arg(at), {}, false});
        c.setCharFormat(f);
    }
    // Without this, filling would leave undo steps and the modified flag, and the tests could not
    // tell that the command made exactly one of each.
    ed.clearUndo();
    ed.setModified(false);
}

// With fill's content these are, in order, "ab", the picture, the line and the control.
std::vector<RvfItem> items(const TRichViewEdit &ed)
{
    return contentOf(*ed.document()).blocks.at(0).paragraph.items;
}

} // namespace

// The command is there for the object the caret stands right after, or the selection is exactly.
TEST(ObjectProperties, EnabledRightAfterAnObjectOrWithOnlyItSelected)
{
    ActionSetFixture f;
    fill(f.editor);
    // Positions 3, 4 and 5 are right after the picture, the line and the control. {2,4} spans two
    // objects, and {1,3} spans a letter of "ab" and the picture.
    const struct {
        int from, to;
        bool enabled;
    } cases[] = {
        {0, 0, false}, {2, 2, false}, // after text
        {3, 3, true},  {4, 4, true},  {5, 5, true}, // after the picture, the line, the control
        {2, 3, true},  {3, 2, true},  // the picture selected either way
        {2, 4, false}, {1, 3, false}, // more than one item
    };
    for (const auto &c : cases) {
        select(f.editor, c.from, c.to);
        EXPECT_EQ(f.enabled("rvActionItemProperties1"), c.enabled) << c.from << ".." << c.to;
    }
    select(f.editor, 3, 3);
    // Read-only disables the command even with the caret right after the picture.
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionItemProperties1"));
}

TEST(ObjectProperties, EachKindOfItemChangesInOneUndoStep)
{
    struct Case {
        const char *what;
        int caret; // right after the item
        const char *dialog;
        std::function<void(QDialog &)> answer;
        std::function<void(const RvfItem &)> check;
    } cases[] = {
        {"picture: width with its proportions, top of the line", 3, "RVPictureDialog",
         [](QDialog &d) {
             // A dynamic_cast to a reference throws std::bad_cast if a different dialog opened, so
             // the wrong dialog fails the case.
             auto &p = dynamic_cast<RVPictureDialog &>(d);
             EXPECT_EQ(p.picture().size, QSize(100, 50));
             // 300 wide at 2:1 gives 150 high, as the check expects.
             p.setWidth(300); // the height follows the picture's own proportions
             p.setAlignment(RVPictureAlign::Top);
         },
         [](const RvfItem &i) {
             EXPECT_EQ(i.picture, (RVPicture{RVPictureKind::Png, kPicture.data, QSize(300, 150), RVPictureAlign::Top}));
         }},
        {"picture: any size without its proportions", 3, "RVPictureDialog",
         [](QDialog &d) {
             auto &p = dynamic_cast<RVPictureDialog &>(d);
             // With proportions off, 10x90 is kept as given even though it is not 2:1.
             p.setKeepProportions(false);
             p.setDisplaySize(QSize(10, 90));
         },
         [](const RvfItem &i) { EXPECT_EQ(i.picture.size, QSize(10, 90)); }},
        {"picture: its own size", 3, "RVPictureDialog", [](QDialog &d) { dynamic_cast<RVPictureDialog &>(d).restoreOwnSize(); },
         [](const RvfItem &i) { EXPECT_EQ(i.picture.size, QSize(400, 200)); }},
        {"line: colour from the picker, width", 4, "RVHorizontalLineDialog",
         [](QDialog &d) {
             auto &l = dynamic_cast<RVHorizontalLineDialog &>(d);
             EXPECT_EQ(l.line(), kLine);
             // This opens an RVColorPicker inside the line dialog. onDialog answers it with red
             // before c.answer runs again.
             l.chooseColor();
             l.setLineWidth(6);
         },
         [](const RvfItem &i) { EXPECT_EQ(i.line, (RVHorizontalLine{rvColor(255, 0, 0), 6})); }},
        {"control: size", 5, "RVControlDialog",
         [](QDialog &d) {
             auto &c = dynamic_cast<RVControlDialog &>(d);
             EXPECT_EQ(c.control(), kControl);
             c.setDisplaySize(QSize(120, 30));
         },
         [](const RvfItem &i) { EXPECT_EQ(i.control, (RVControl{kControl.className, kControl.caption, QSize(120, 30)})); }},
        {"control: its own size", 5, "RVControlDialog",
         [](QDialog &d) { dynamic_cast<RVControlDialog &>(d).setDisplaySize(QSize(0, 30)); },
         [](const RvfItem &i) { EXPECT_TRUE(i.control.size.isEmpty()); }},
    };
    // Each case starts from a fresh fixture, so no case sees another's change or undo step.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ActionSetFixture f;
        fill(f.editor);
        const std::vector<RvfItem> before = items(f.editor);
        // Called for every dialog shown. Nested colour pickers are answered with red, the item's
        // own dialog goes to c.answer, and returning true accepts.
        f.ui.onDialog = [&](QDialog &d) {
            if (auto *picker = qobject_cast<RVColorPicker *>(&d)) {
                picker->choose(rvColor(255, 0, 0));
                return true;
            }
            c.answer(d);
            return true;
        };
        select(f.editor, c.caret, c.caret);
        ASSERT_TRUE(f.run("rvActionItemProperties1"));
        // The item's dialog is the first one shown; any colour picker opens after it.
        EXPECT_EQ(f.ui.dialogs.front(), QLatin1String(c.dialog));
        const std::vector<RvfItem> after = items(f.editor);
        ASSERT_EQ(after.size(), before.size());
        // Caret 3 gives index 1 (the picture), 4 gives the line, 5 gives the control; index 0 is
        // "ab".
        const std::size_t changed = std::size_t(c.caret - 2); // the items: "ab", picture, line, control
        c.check(after[changed]);
        // The tag and checkpoint that fill set must survive the dialog's change.
        EXPECT_EQ(after[changed].tag, before[changed].tag);
        EXPECT_EQ(after[changed].checkpoint, before[changed].checkpoint);
        for (std::size_t i = 0; i < after.size(); ++i)
            if (i != changed) {
                EXPECT_TRUE(after[i] == before[i]) << "item " << i;
            }
        EXPECT_TRUE(f.editor.isModified());
        // One undo must bring back every item exactly, so the change was a single step.
        ASSERT_TRUE(f.run("rvActionUndo1"));
        EXPECT_TRUE(items(f.editor) == before) << "one undo step";
    }
}

TEST(ObjectProperties, CancellingChangesNothing)
{
    ActionSetFixture f;
    fill(f.editor);
    const std::vector<RvfItem> before = items(f.editor);
    f.ui.onDialog = [](QDialog &d) {
        // The width is changed but the dialog is cancelled by returning false.
        dynamic_cast<RVPictureDialog &>(d).setWidth(20);
        return false;
    };
    select(f.editor, 3, 3);
    ASSERT_TRUE(f.run("rvActionItemProperties1"));
    EXPECT_TRUE(items(f.editor) == before);
    // A cancel leaves neither the modified flag nor an undo step.
    EXPECT_FALSE(f.editor.isModified());
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
}
