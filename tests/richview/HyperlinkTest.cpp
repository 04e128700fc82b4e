// Hyperlinks: the style a link takes, the Insert Hyperlink command and its dialog (new links, links
// made of the selection, links changed), and following a link through an opener that only records.

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "RVHyperlinkDialog.h"
#include "RVHyperlinks.h"
#include "RVLinkOpener.h"
#include "ScriptedDialogs.h"
#include "TrvActionInsertHyperlink.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// An opener that records every program and URL handed to it. It returns `succeeds`, so a test can
// make opening fail.
struct RecordingOpener : RVLinkOpener {
    QStringList programs;
    QList<QUrl> urls;
    bool succeeds = true;
    bool startProgram(const QString &program) override
    {
        programs << program;
        return succeeds;
    }
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return succeeds;
    }
};

// The tag and text style of the character at `position`.
QString tagAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    // QTextCursor::charFormat gives the format of the character before the cursor. Moving one past
    // `position` therefore reads the character at `position`.
    c.setPosition(position + 1);
    return c.charFormat().stringProperty(rvprop::Tag);
}

const RVTextStyle &styleAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    c.setPosition(position + 1);
    // Uses the same one-past positioning as tagAt, then looks up the style number in the editor's
    // sheet.
    return ed.rvStyle().TextStyles[std::size_t(textStyleNo(c.charFormat()))];
}

// Fixture whose `answer` scripts the hyperlink dialog and records what it showed before the script
// changed it.
struct Hyperlinks : ::testing::Test {
    ActionSetFixture f;
    // What the dialog showed, and how the script answers it.
    QString shownText, shownTarget, shownTitle;
    bool shownEditable = false;

    void answer(const QString &text, const QString &target, bool accept = true)
    {
        // Captures text, target and accept by copy so they outlive answer(). The dialog's fields
        // are read first so the shown* members reflect the dialog's initial state.
        f.ui.onDialog = [=, this](QDialog &d) {
            auto &dialog = dynamic_cast<RVHyperlinkDialog &>(d);
            shownText = dialog.linkText();
            shownTarget = dialog.target();
            shownTitle = dialog.windowTitle();
            shownEditable = dialog.isTextEditable();
            // The link text is only set while the dialog allows editing it. For multi-paragraph
            // selections the scripted text is ignored.
            if (dialog.isTextEditable())
                dialog.setLinkText(text);
            dialog.setTarget(target);
            // Returning false acts as Cancel.
            return accept;
        };
    }
};

} // namespace

TEST(HyperlinkStyle, DerivedFromTheCurrentStyleAndReused)
{
    TRVStyle sheet;
    const std::size_t before = sheet.TextStyles.size();
    // Adds one style derived from style 1, with jump and underline set, blue text and red hover
    // colour.
    const int link = rvlinks::hyperlinkStyleFor(sheet, 1); // "Heading": Arial 20, bold, blue
    ASSERT_EQ(sheet.TextStyles.size(), before + 1);
    RVTextStyle expected = sheet.TextStyles[1];
    expected.jump = expected.underline = true;
    expected.color = rvColor(0, 0, 255);
    expected.hoverColor = rvColor(255, 0, 0);
    EXPECT_TRUE(sheet.TextStyles[std::size_t(link)].sameFormatting(expected));
    EXPECT_EQ(rvlinks::hyperlinkStyleFor(sheet, 1), link); // the equal style is reused
    // A style that is already a link, whether derived or shipped, is returned as is. The sheet
    // still grew by one in total.
    EXPECT_EQ(rvlinks::hyperlinkStyleFor(sheet, link), link); // a link style stays itself
    EXPECT_EQ(rvlinks::hyperlinkStyleFor(sheet, 4), 4);       // so does a shipped one ("Jump Arial")
    EXPECT_EQ(sheet.TextStyles.size(), before + 1);
}

TEST(HyperlinkStyle, TheReadingRuleStylesUrlsAndCleansEveryTarget)
{
    TRVStyle sheet;
    int style = 0;
    QString tag;
    // For RTF, the style number passed in is left alone, and CR and LF are stripped from the
    // target while the blank is kept.
    rvlinks::readHyperlink(sheet, QStringLiteral("http://a.org/\r\nx y"), RVLinkFormat::RTF, style, tag);
    EXPECT_EQ(style, 0); // a link read from a file keeps the style the file gives it
    EXPECT_EQ(tag, QStringLiteral("http://a.org/x y"));
    rvlinks::readHyperlink(sheet, QStringLiteral("http://b.org/\n"), RVLinkFormat::URL, style, tag);
    // The URL format switches the run to the link style of style 0. Asking again reuses that
    // style, so both numbers are equal.
    EXPECT_EQ(style, rvlinks::hyperlinkStyleFor(sheet, 0));
    EXPECT_EQ(tag, QStringLiteral("http://b.org/"));
}

TEST_F(Hyperlinks, ANewLinkAtTheCaretIsOneUndoStep)
{
    // The caret sits between the two blanks. The 8-character text fills positions 4 to 11, and the
    // caret ends after it at 12, on the blank.
    fillParagraphs(f.editor, {"see  now"});
    select(f.editor, 4, 4);
    answer(QStringLiteral("the site"), QStringLiteral("http://example.org/\r\na b"));
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(shownTitle, QStringLiteral("Insert Hyperlink"));
    EXPECT_TRUE(shownEditable);
    EXPECT_EQ(f.editor.getText(), "see the site now");
    EXPECT_EQ(tagAt(f.editor, 4), QStringLiteral("http://example.org/a b")); // CR and LF removed, the blank kept
    EXPECT_EQ(tagAt(f.editor, 11), QStringLiteral("http://example.org/a b"));
    EXPECT_TRUE(styleAt(f.editor, 4).jump);
    EXPECT_EQ(tagAt(f.editor, 12), QString());
    EXPECT_EQ(f.editor.textCursor().position(), 12);
    f.editor.undo();
    EXPECT_EQ(f.editor.getText(), "see  now");
    // A single undo restores the text and leaves no further step, so the insertion was one undo
    // step.
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
}

TEST_F(Hyperlinks, TheSelectedTextBecomesTheLinkInItsOwnStyle)
{
    RVDocument &doc = f.editor.rvDocument();
    fillParagraphs(f.editor, {""});
    const int bold = styleLike0(doc, [](RVTextStyle &s) { s.bold = true; });
    appendRun(doc, QStringLiteral("a "));
    appendRun(doc, QStringLiteral("bold"), bold);
    appendRun(doc, QStringLiteral(" word"));
    // Selects "bold word" (positions 2 to 10). Position 2 is in the bold run and 7 in the plain
    // one.
    select(f.editor, 2, 11);
    answer(QStringLiteral("bold word"), QStringLiteral("http://x.org/"));
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(shownText, QStringLiteral("bold word"));
    EXPECT_EQ(f.editor.getText(), "a bold word");
    // Linked as it stands: each run takes the link style of its own style.
    EXPECT_TRUE(styleAt(f.editor, 2).jump && styleAt(f.editor, 2).bold);
    EXPECT_TRUE(styleAt(f.editor, 7).jump && !styleAt(f.editor, 7).bold);
    EXPECT_EQ(tagAt(f.editor, 2), QStringLiteral("http://x.org/"));
    EXPECT_EQ(tagAt(f.editor, 10), QStringLiteral("http://x.org/"));
    EXPECT_EQ(tagAt(f.editor, 0), QString());
}

TEST_F(Hyperlinks, TheLinkAtTheCaretIsChanged)
{
    fillParagraphs(f.editor, {"go "});
    const int link = rvlinks::hyperlinkStyleFor(f.editor.rvStyle(), 0);
    appendRun(f.editor.rvDocument(), QStringLiteral("there"), link, QStringLiteral("http://old.org/"));
    appendRun(f.editor.rvDocument(), QStringLiteral(" now"));
    // "there" spans positions 3 to 7. A caret inside it makes the command edit that link rather
    // than insert one.
    select(f.editor, 5, 5); // inside "there"
    answer(QStringLiteral("there"), QStringLiteral("http://new.org/"));
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(shownTitle, QStringLiteral("Edit Hyperlink"));
    EXPECT_EQ(shownText, QStringLiteral("there"));
    EXPECT_EQ(shownTarget, QStringLiteral("http://old.org/"));
    EXPECT_EQ(tagAt(f.editor, 3), QStringLiteral("http://new.org/"));
    EXPECT_EQ(tagAt(f.editor, 7), QStringLiteral("http://new.org/"));
    // Position 8 is the blank after "there" and must stay unlinked.
    EXPECT_EQ(tagAt(f.editor, 8), QString());

    // A caret right after the link still counts as inside it. Its text is replaced, giving "go
    // here now" with "here" at positions 3 to 6.
    select(f.editor, 8, 8); // at its end
    answer(QStringLiteral("here"), QStringLiteral("http://new.org/"));
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(f.editor.getText(), "go here now");
    EXPECT_EQ(tagAt(f.editor, 6), QStringLiteral("http://new.org/"));
    // The replaced text keeps the existing link style number, so the sheet gained nothing.
    EXPECT_EQ(textStyleNo(f.editor.textCursor().charFormat()), link); // the same style: no new one
}

TEST_F(Hyperlinks, ASelectionOfParagraphsIsLinkedWithoutTouchingItsText)
{
    fillParagraphs(f.editor, {"first", "second"});
    f.editor.selectAll();
    answer(QStringLiteral("ignored"), QStringLiteral("http://x.org/"));
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_FALSE(shownEditable);
    // Both paragraphs keep their text. Position 6 is the "s" of "second" (after "first" and its
    // separator).
    EXPECT_EQ(f.editor.getText(), "first\r\nsecond");
    EXPECT_EQ(tagAt(f.editor, 0), QStringLiteral("http://x.org/"));
    EXPECT_EQ(tagAt(f.editor, 6), QStringLiteral("http://x.org/"));
}

TEST_F(Hyperlinks, CancelReadOnlyAndProtectedTextChangeNothing)
{
    fillParagraphs(f.editor, {"text"});
    answer(QStringLiteral("link"), QStringLiteral("http://x.org/"), false);
    // The command still reports success after Cancel, but the text is unchanged.
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(f.editor.getText(), "text");

    f.editor.rvStyle().TextStyles[0].deleteProtect = true;
    f.editor.selectAll();
    answer(QStringLiteral("other"), QStringLiteral("http://x.org/"));
    // With style 0 protected from deletion, linking the whole text is refused with one message
    // instead of an edit.
    ASSERT_TRUE(f.run("rvActionInsertHyperlink1"));
    EXPECT_EQ(f.editor.getText(), "text");
    EXPECT_EQ(f.ui.messages.size(), 1u);

    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionInsertHyperlink1"));
    // No undo step exists after all three attempts, so neither the cancelled nor the refused run
    // recorded one.
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
}

TEST(HyperlinkDialog, OkNeedsATargetAndBrowseChoosesAFile)
{
    ScriptedDialogs ui;
    RVHyperlinkDialog dialog(ui, nullptr);
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    dialog.setLinkText(QStringLiteral("text"));
    // OK stays disabled while the target is empty. A target of only blanks counts as empty.
    EXPECT_FALSE(ok->isEnabled());
    dialog.setTarget(QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    ui.onOpen = [](const FileDialogRequest &) { return FileDialogResult{true, QStringLiteral("/tmp/report.pdf"), 1}; };
    // Browse takes its path from the scripted open dialog and makes it the target, which enables
    // OK.
    dialog.browse();
    EXPECT_EQ(dialog.target(), QStringLiteral("/tmp/report.pdf"));
    EXPECT_TRUE(ok->isEnabled());
    dialog.setLinkText(QString());
    EXPECT_FALSE(ok->isEnabled()); // a new link needs its text
    dialog.setTextEditable(false);
    // Once the text is not editable, only the target is required.
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(Hyperlinks, GoingToALinkOpensItsTargetOrSaysItCannot)
{
    auto opener = std::make_unique<RecordingOpener>();
    // The action owns the opener after the move. `record` keeps pointing at it for as long as the
    // fixture's action set lives.
    RecordingOpener &record = *opener;
    auto &action = dynamic_cast<TrvActionInsertHyperlink &>(f.action("rvActionInsertHyperlink1"));
    action.setLinkOpener(std::move(opener));
    QTemporaryDir dir;

    action.goToLink(QStringLiteral("sh")); // a program on PATH
    ASSERT_EQ(record.programs.size(), 1);
    // A bare program name is looked up on PATH and passed on as a full path.
    EXPECT_TRUE(record.programs[0].endsWith(QStringLiteral("/sh")));
    action.goToLink(QStringLiteral("http://example.org/a b"));
    action.goToLink(dir.path()); // an existing folder
    ASSERT_EQ(record.urls.size(), 2);
    // The blank in the URL is percent-encoded when the target becomes a QUrl.
    EXPECT_EQ(record.urls[0], QUrl(QStringLiteral("http://example.org/a%20b")));
    EXPECT_EQ(record.urls[1], QUrl::fromLocalFile(dir.path()));
    EXPECT_TRUE(f.ui.messages.empty());

    action.goToLink(dir.filePath(QStringLiteral("missing.txt")));
    // A path to a missing file is reported instead of being handed to the opener.
    EXPECT_EQ(record.urls.size(), 2); // a missing file is not handed on
    record.succeeds = false;
    action.goToLink(QStringLiteral("http://example.org/"));
    ASSERT_EQ(f.ui.messages.size(), 2u);
    // Two messages in order: the missing file first, then the URL whose opening failed.
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("Cannot navigate to \"%1\"").arg(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(f.ui.messages[1], QStringLiteral("Cannot navigate to \"http://example.org/\""));
    EXPECT_EQ(f.ui.messageTitles[1], QStringLiteral("Error"));
}

// The editor activates a link on a click with Ctrl held down on its text, and the command follows
// it; a plain click, or one on other text, only places the caret.
TEST_F(Hyperlinks, CtrlClickOnALinkFollowsIt)
{
    auto opener = std::make_unique<RecordingOpener>();
    RecordingOpener &record = *opener;
    dynamic_cast<TrvActionInsertHyperlink &>(f.action("rvActionInsertHyperlink1")).setLinkOpener(std::move(opener));
    RVDocument &doc = f.editor.rvDocument();
    appendRun(doc, QStringLiteral("plain "));
    appendRun(doc, QStringLiteral("link"), rvlinks::hyperlinkStyleFor(doc.style(), 0), QStringLiteral("http://example.org/"));
    // Gives the editor a size so its text is laid out and cursorRect returns real positions.
    f.editor.resize(400, 200);
    const auto inside = [&](int position) {
        QTextCursor c(f.editor.document());
        c.setPosition(position);
        // The point 2 px right of the caret's centre lands on the character starting at
        // `position`. Position 7 is inside "link" (positions 6 to 9) and position 2 is inside
        // "plain".
        return f.editor.cursorRect(c).center() + QPoint(2, 0);
    };

    QTest::mouseClick(f.editor.viewport(), Qt::LeftButton, Qt::NoModifier, inside(7));
    QTest::mouseClick(f.editor.viewport(), Qt::LeftButton, Qt::ControlModifier, inside(2));
    // Neither a plain click on the link nor a Ctrl-click on plain text opens anything.
    EXPECT_TRUE(record.urls.empty());
    QTest::mouseClick(f.editor.viewport(), Qt::LeftButton, Qt::ControlModifier, inside(7));
    ASSERT_EQ(record.urls.size(), 1);
    EXPECT_EQ(record.urls[0], QUrl(QStringLiteral("http://example.org/")));
    EXPECT_TRUE(f.ui.messages.empty());
}
