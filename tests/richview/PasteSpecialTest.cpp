// Paste Special and large pastes, run as the program runs them: what the clipboard offers, what
// each choice brings in, and pastes of megabytes going through the editor's bulk path.

#include "EditorFixture.h"
#include "LayoutDeferral.h"
#include "RVCheckpoints.h"
#include "RVPicture.h"
#include "RVPasteSpecialDialog.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using F = RVPasteFormat;

// The clipboard as another program (or Tavlen itself) leaves it.
using ClipboardSource = std::function<void()>;

// A new QMimeData each time, since the clipboard takes ownership of what it is given.
void offer(const std::function<void(QMimeData &)> &fill)
{
    auto *data = new QMimeData;
    fill(*data);
    QApplication::clipboard()->setMimeData(data);
}

// What Tavlen puts there: "Title" in the Heading style (text style 1) with a checkpoint, then a
// picture, copied. Only the native format keeps the checkpoint, and HTML as text leaves out the picture.
void tavlenCopy()
{
    TRichViewEdit source;
    fillParagraphs(source, {QStringLiteral("Title")});
    QTextCursor c(source.document());
    // Selects the whole "Title" so the heading style and checkpoint apply to all of it.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat heading = source.rvStyle().charFormat(1);
    setCheckpoint(heading, RVCheckpoint{QStringLiteral("start"), {}, false});
    c.setCharFormat(heading);
    // Without clearing, the picture would replace the selected title instead of following it.
    c.clearSelection();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&buffer, "PNG");
    // An empty display size for the picture.
    insertPicture(c, RVPicture{RVPictureKind::Png, png, QSize()});
    source.selectAll();
    source.copy();
}

// The items of the document: "text:style" for text (with "@" for a checkpoint), [picture] for a
// picture; paragraphs apart by " | ".
QString items(const TRichViewEdit &ed)
{
    // Renders the content compactly, e.g. "Title:1@[picture]" for a heading-styled, checkpointed
    // title followed by the picture.
    QStringList paragraphs;
    for (const RvfBlock &b : contentOf(*ed.document()).blocks) {
        QString p;
        for (const RvfItem &item : b.paragraph.items)
            p += item.kind == RvfItem::Picture ? QStringLiteral("[picture]")
                                               : QStringLiteral("%1:%2%3").arg(item.text).arg(item.styleNo).arg(
                                                     item.checkpoint ? QStringLiteral("@") : QString());
        paragraphs << p;
    }
    return paragraphs.join(QStringLiteral(" | "));
}

// Runs Paste Special choosing `format`; the formats the dialog offered.
std::vector<F> pasteSpecial(ActionSetFixture &f, F format)
{
    // Whatever the dialog's choose returns is passed back, so choosing a format not offered
    // cancels the dialog.
    std::vector<F> offered;
    f.ui.onDialog = [&](QDialog &d) {
        auto *dialog = qobject_cast<RVPasteSpecialDialog *>(&d);
        offered = dialog->formats();
        return dialog->choose(format);
    };
    f.run("rvActionPasteSpecial1");
    return offered;
}

} // namespace

TEST(PasteSpecialTest, OffersTheClipboardsFormatsInOrderAndPastesTheChosenOne)
{
    // The order the dialog must list a copy from the editor in: native first, then RTF, HTML and
    // the two text forms.
    const std::vector<F> fromTavlen{F::Native, F::Rtf, F::Html, F::Text1251, F::UnicodeText};
    const std::vector<F> textOnly{F::Text1251, F::UnicodeText};
    const ClipboardSource browser = [] {
        offer([](QMimeData &d) {
            d.setHtml(QStringLiteral("<p><b>Bold</b> plain</p>"));
            d.setText(QStringLiteral("Bold plain"));
        });
    };
    const ClipboardSource foreignText = [] {
        offer([](QMimeData &d) { d.setText(QStringLiteral("Привет — 漢字 😀")); });
    };
    const ClipboardSource picture = [] {
        offer([](QMimeData &d) {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::red);
            d.setImageData(image);
        });
    };
    // Only URLs are set, yet both text forms are offered and the address is pasted as plain text.
    const ClipboardSource addresses = [] { offer([](QMimeData &d) { d.setUrls({QUrl(QStringLiteral("http://example.com/a"))}); }); };
    const struct {
        const char *what;
        ClipboardSource source;
        std::vector<F> offered;
        F chosen;
        QString pasted;
    } cases[] = {
        {"native", tavlenCopy, fromTavlen, F::Native, "Title:1@[picture]"},
        {"rtf of the same: the checkpoint as a bookmark", tavlenCopy, fromTavlen, F::Rtf, "Title:1@[picture]"},
        {"html of the same: the heading style matched", tavlenCopy, fromTavlen, F::Html, "Title:1"},
        {"text of the same: the caret's style", tavlenCopy, fromTavlen, F::Text1251, "Title:0"},
        {"unicode text of the same", tavlenCopy, fromTavlen, F::UnicodeText, "Title:0"},
        {"html of a browser: bold made a style", browser, {F::Html, F::Text1251, F::UnicodeText}, F::Html,
         "Bold:12 plain:0"},
        {"text through windows-1251", foreignText, textOnly, F::Text1251, "Привет — ?? ?:0"},
        {"unicode text", foreignText, textOnly, F::UnicodeText, "Привет — 漢字 😀:0"},
        {"picture", picture, {F::Picture}, F::Picture, "[picture]"},
        {"addresses as text", addresses, textOnly, F::UnicodeText, "http://example.com/a:0"},
    };
    for (const auto &c : cases) {
        ActionSetFixture f;
        // An empty start, so the single undo below must return to "".
        f.editor.clearDocument();
        c.source();
        // In the windows-1251 case the Cyrillic letters and the dash survive. The CJK characters
        // and the emoji do not, and each of them arrives as "?".
        EXPECT_EQ(pasteSpecial(f, c.chosen), c.offered) << c.what;
        EXPECT_EQ(items(f.editor), c.pasted) << c.what;
        // The paste's busy cursor must be removed whatever format was pasted.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.what << ": the busy cursor is gone";
        f.editor.undo(); // one step
        EXPECT_EQ(f.editor.getText(), "") << c.what;
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << c.what;
    }
    // A separate check: the browser's bold is pasted as text style 12, which must be style 0 with
    // only bold added.
    ActionSetFixture f;
    f.editor.clearDocument();
    browser();
    pasteSpecial(f, F::Html);
    const RVTextStyle &bold = f.editor.rvStyle().TextStyles.at(12);
    RVTextStyle normalButBold = f.editor.rvStyle().TextStyles.at(0);
    normalButBold.bold = true;
    EXPECT_TRUE(bold.sameFormatting(normalButBold));
}

TEST(PasteSpecialTest, EnabledOnlyWhenSomethingCanBePastedWhereTheSelectionIs)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {QStringLiteral("kept text")});
    const struct {
        const char *what;
        std::function<void()> setUp;
        bool enabled;
    } cases[] = {
        {"empty clipboard", [] { QApplication::clipboard()->clear(); }, false},
        {"html only", [] { offer([](QMimeData &d) { d.setHtml(QStringLiteral("<b>x</b>")); }); }, true},
        {"read-only document", [&] { f.editor.setReadOnly(true); }, false},
        {"protected selection", [&] {
             f.editor.setReadOnly(false);
             f.editor.rvStyle().TextStyles[0].deleteProtect = true;
             select(f.editor, 0, 4);
         }, false},
        {"protected text not selected", [&] { select(f.editor, 2, 2); }, true},
    };
    // The cases share one fixture and run in order. Read-only set in the third case is cleared in
    // the fourth, and the protection on style 0 stays on for the fifth.
    for (const auto &c : cases) {
        c.setUp();
        EXPECT_EQ(f.enabled("rvActionPasteSpecial1"), c.enabled) << c.what;
        // Paste and Paste Special must agree on being enabled.
        EXPECT_EQ(f.enabled("rvActionPaste1"), c.enabled) << c.what;
    }
}

TEST(PasteSpecialTest, AClipboardTakenOverWhileTheDialogIsOpenIsNotPasted)
{
    ActionSetFixture f;
    f.editor.clearDocument();
    tavlenCopy();
    // The dialog accepts native, then the clipboard is replaced by plain text before the paste
    // runs.
    f.ui.onDialog = [](QDialog &d) {
        qobject_cast<RVPasteSpecialDialog *>(&d)->choose(F::Native);
        offer([](QMimeData &data) { data.setText(QStringLiteral("other")); }); // another program copies
        return true;
    };
    ASSERT_TRUE(f.run("rvActionPasteSpecial1"));
    // Nothing is pasted, and the one message shown names the native format that was chosen.
    EXPECT_EQ(f.editor.getText(), "");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("Tavlen Format")));
}

TEST(PasteSpecialTest, ALargePasteHoldsTheLayoutBackUnderTheWaitCursor)
{
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines << QStringLiteral("line number %1 of the pasted text").arg(i);
    const QString large = lines.join(QLatin1Char('\n'));
    // Guards the test itself: the 4000 lines must exceed the bulk threshold, or the bulk cases
    // would test the normal path.
    ASSERT_GT(large.size(), LayoutDeferral::kBulkChange);
    const struct {
        const char *what;
        QString text;
        const char *action;
        bool bulk;
    } cases[] = {
        {"paste of a few words", QStringLiteral("a few words"), "rvActionPaste1", false},
        {"paste of a large text", large, "rvActionPaste1", true},
        {"paste special of a large text", large, "rvActionPasteSpecial1", true},
    };
    for (const auto &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {QStringLiteral("before"), QStringLiteral("after")});
        select(f.editor, 0, 6);
        offer([&](QMimeData &d) { d.setText(c.text); });
        f.ui.onDialog = [](QDialog &d) { return qobject_cast<RVPasteSpecialDialog *>(&d)->choose(F::UnicodeText); };
        bool heldBack = false, busy = false;
        // Sampled on each change: a null page size means layout is held back, and the wait cursor
        // must be showing. The last change's values are what the checks see.
        QObject::connect(f.editor.document(), &QTextDocument::contentsChange, [&] {
            heldBack = f.editor.document()->pageSize().isNull();
            const QCursor *cursor = QGuiApplication::overrideCursor();
            busy = cursor && cursor->shape() == Qt::WaitCursor;
        });
        ASSERT_TRUE(f.run(c.action)) << c.what;
        EXPECT_EQ(heldBack, c.bulk) << c.what;
        EXPECT_EQ(busy, c.bulk) << c.what; // a short paste does not flicker the cursor
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.what;
        // Pasting replaced the selected "before", so only "\r\nafter" stays from the old text.
        EXPECT_TRUE(f.editor.getText().ends_with("\r\nafter")) << c.what;
        // Reset so that only the undo's own changes decide whether layout was held back again.
        heldBack = false;
        f.editor.undo(); // the undo of a bulk paste is held back too
        EXPECT_EQ(heldBack, c.bulk) << c.what;
        EXPECT_EQ(f.editor.getText(), "before\r\nafter") << c.what;
    }
}
