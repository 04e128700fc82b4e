// The main window's answers to the editor's events: hyperlinks read and written through its hooks,
// a link followed on Ctrl+click, and the Tab key typing a tab.

#include "MainWindowFixture.h"

#include "RVHyperlinks.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

namespace {

// Qt reports the format of the character before the cursor, hence position + 1, so position 0
// reads the first character's link tag.
QString tagAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    c.setPosition(position + 1);
    return c.charFormat().stringProperty(rvprop::Tag);
}

// Uses the same offset, then indexes the editor's text styles by the style number stored in that
// format. The number must lie within TextStyles.
const RVTextStyle &styleAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    c.setPosition(position + 1);
    return ed.rvStyle().TextStyles[std::size_t(textStyleNo(c.charFormat()))];
}

// Returns a point 2 pixels right of the caret's centre at position, so clicks and drops land on
// the character that starts there.
QPoint pointAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    c.setPosition(position);
    return ed.cursorRect(c).center() + QPoint(2, 0);
}

} // namespace

// The CR LF escaped inside the field instruction is dropped on reading, so "x", a break, then "y
// z" becomes "xy z". The saved file writes the same target.
TEST_F(MainWindowTest, ALinkTargetWithLineBreaksIsKeptAndWrittenWithoutThem)
{
    const QString rtf = write(QStringLiteral("link.rtf"),
                              R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://a.example/x\'0d\'0ay z"}{\fldrslt link}}\par})");
    start({rtf});
    TRichViewEdit &ed = *frm->editor();
    EXPECT_EQ(tagAt(ed, 0), QStringLiteral("http://a.example/xy z"));
    type("!"); // a change, so that Save writes
    run("actSave");
    const QByteArray saved = read(QStringLiteral("link.rtf"));
    EXPECT_TRUE(saved.contains("HYPERLINK \"http://a.example/xy z\"")) << saved.toStdString();

    // A tag that holds a line break however it came in is written on one line.
    QTextCursor c(ed.document());
    // Merges a tag containing CR LF onto the first four characters, putting a line break straight
    // into the tag; the save must still write it on one line.
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat broken;
    broken.setProperty(rvprop::Tag, QStringLiteral("http://b.example/\r\nq"));
    c.mergeCharFormat(broken);
    run("actSave");
    EXPECT_TRUE(read(QStringLiteral("link.rtf")).contains("HYPERLINK \"http://b.example/q\""));
}

TEST_F(MainWindowTest, ADroppedAddressBecomesALinkInTheStyleDerivedFromTheCaretsStyle)
{
    start();
    TRichViewEdit &ed = *frm->editor();
    ed.resize(500, 300);
    QTextCursor c(ed.document());
    // "Title " is inserted in text style 1. The link dropped after it is expected in Arial at size
    // 20, with jump and underline set.
    c.insertText(QStringLiteral("Title "), ed.rvStyle().charFormat(1));
    ed.setTextCursor(c);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("http://example.org/page"))});
    // Position 6 is just past "Title ". The drag enter event goes first because Qt delivers a drop
    // only to a widget that accepted the drag.
    const QPoint at = pointAt(ed, 6);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ed.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ed.viewport(), &drop);
    ASSERT_TRUE(ed.document()->firstBlock().text().contains(QLatin1String("http://example.org/page")));
    // Position 7 lies inside the inserted address, so both its style and its tag belong to the new
    // link.
    const RVTextStyle &link = styleAt(ed, 7);
    EXPECT_TRUE(link.jump);
    EXPECT_TRUE(link.underline);
    EXPECT_EQ(link.fontName, QStringLiteral("Arial")); // the Heading it was dropped into, as a link
    EXPECT_EQ(link.size, 20);
    EXPECT_EQ(tagAt(ed, 7), QStringLiteral("http://example.org/page"));
}

TEST_F(MainWindowTest, CtrlClickOnALinkThatCannotBeOpenedShowsTheWarning)
{
    start();
    TRichViewEdit &ed = *frm->editor();
    ed.resize(500, 300);
    const QString target = path(QStringLiteral("no/such/file.txt"));
    // Text style 4 gets a target that names a file that does not exist. A Ctrl+click at position 3
    // must give exactly one message quoting that path.
    QTextCharFormat f = ed.rvStyle().charFormat(4);
    rvlinks::setLinkTarget(f, target);
    QTextCursor(ed.document()).insertText(QStringLiteral("broken link"), f);
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, Qt::ControlModifier, pointAt(ed, 3));
    EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("Cannot navigate to \"%1\"").arg(target)}));
}

TEST_F(MainWindowTest, TheTabKeyTypesATab)
{
    start();
    frm->show();
    QApplication::setActiveWindow(frm.get());
    frm->editor()->setFocus();
    // Tab inserts a tab character, and the editor keeps focus instead of passing it to the next
    // widget.
    QTest::keyClick(frm->editor(), Qt::Key_Tab);
    EXPECT_EQ(frm->editor()->getText(), "\t");
    EXPECT_TRUE(frm->editor()->hasFocus());
}
