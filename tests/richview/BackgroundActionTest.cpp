// Format > Document Background, run as the program runs it: the dialog answered from a script.

#include "ImageBytes.h"
#include "EditorFixture.h"
#include "RVBackgroundDialog.h"
#include "RVColorPicker.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray imageBytes(const char *format, QColor color = Qt::red)
{
    // A 6 × 4 image of one colour, encoded by the imageBytes overload from ImageBytes.h; the
    // decoded-size checks below expect these dimensions.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(color);
    return imageBytes(image, format);
}

struct BackgroundFixture : ActionSetFixture {
    QTemporaryDir dir;
    const RVColor yellow = rvColor(255, 255, 153);

    // The editor gets one paragraph, "text", so that the document has content to apply a
    // background to.
    BackgroundFixture() { fillParagraphs(editor, {"text"}); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        // Writes the bytes into the temporary directory without checking the result, and returns
        // the full path.
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    // The background dialog as the user fills it in: a colour from the picker, a picture file,
    // a position; accepted or cancelled.
    void answer(const QString &path, RVBackgroundPosition position, bool accept)
    {
        onOpen(path);
        // onDialog is called for each dialog that is shown, and its return value accepts or
        // cancels that dialog. chooseColor opens the colour picker from inside the background
        // dialog, so the same handler also answers the picker.
        ui.onDialog = [=, this](QDialog &d) {
            if (auto *picker = qobject_cast<RVColorPicker *>(&d)) {
                picker->choose(yellow);
                return true;
            }
            // Any dialog other than the picker must be the background dialog; dynamic_cast of a
            // reference throws otherwise.
            auto &background = dynamic_cast<RVBackgroundDialog &>(d);
            background.chooseColor();
            background.browse();
            background.setPosition(position);
            return accept;
        };
    }

    void onOpen(const QString &path)
    {
        // Every file dialog must offer PNG in its first filter. It is answered as accepted, with
        // the given path and filter index 1.
        ui.onOpen = [=](const FileDialogRequest &r) {
            EXPECT_TRUE(r.filters.first().contains(QLatin1String("*.png")));
            return FileDialogResult{true, path, 1};
        };
    }

    const RVDocument &doc() { return editor.rvDocument(); }
};

} // namespace

TEST(BackgroundAction, ColourPictureAndPositionAreOneUndoStep)
{
    BackgroundFixture f;
    const QByteArray png = imageBytes("PNG");
    f.answer(f.file(QStringLiteral("back.png"), png), RVBackgroundPosition::Centered, true);
    // The number of undo steps is recorded before the action, to prove the action adds exactly
    // one.
    const int steps = f.editor.document()->availableUndoSteps();
    ASSERT_TRUE(f.run("rvActionBackground1"));
    // Dialogs are recorded in the order they open: the background dialog first, then the picker it
    // opens.
    EXPECT_EQ(f.ui.dialogs, (std::vector<QString>{QStringLiteral("RVBackgroundDialog"), QStringLiteral("RVColorPicker")}));
    EXPECT_EQ(f.doc().background(), f.yellow);
    EXPECT_EQ(f.doc().backgroundPicture(), (RVBackgroundPicture{{RVPictureKind::Png, png, {}}, RVBackgroundPosition::Centered}));
    EXPECT_EQ(f.editor.document()->availableUndoSteps(), steps + 1);
    EXPECT_TRUE(f.editor.isModified());

    // Undo removes the colour and the picture together, and redo brings back both, including the
    // position.
    ASSERT_TRUE(f.run("rvActionUndo1"));
    EXPECT_EQ(f.doc().background(), rvNoColor);
    EXPECT_EQ(f.doc().backgroundPicture(), RVBackgroundPicture{});
    ASSERT_TRUE(f.run("rvActionRedo1"));
    EXPECT_EQ(f.doc().background(), f.yellow);
    EXPECT_EQ(f.doc().backgroundPicture().position, RVBackgroundPosition::Centered);
}

TEST(BackgroundAction, TheDialogStartsFromTheDocumentAndClearingTakesThePictureAway)
{
    BackgroundFixture f;
    const RVBackgroundPicture tiles{{RVPictureKind::Png, imageBytes("PNG"), {}}, RVBackgroundPosition::BottomLeft};
    f.editor.rvDocument().setBackground(f.yellow);
    f.editor.rvDocument().setBackgroundPicture(tiles);
    // The dialog must open showing the document's current colour and picture.
    f.ui.onDialog = [&](QDialog &d) {
        auto &background = dynamic_cast<RVBackgroundDialog &>(d);
        EXPECT_EQ(background.color(), f.yellow);
        EXPECT_EQ(background.backgroundPicture(), tiles);
        // clearPicture drops the position along with the picture, so the result equals a default
        // RVBackgroundPicture.
        background.clearPicture();
        return true;
    };
    ASSERT_TRUE(f.run("rvActionBackground1"));
    EXPECT_EQ(f.doc().background(), f.yellow);
    EXPECT_EQ(f.doc().backgroundPicture(), RVBackgroundPicture{}) << "no picture, and no position for it";
}

TEST(BackgroundAction, CancellingChangesNothing)
{
    BackgroundFixture f;
    f.answer(f.file(QStringLiteral("back.png"), imageBytes("PNG")), RVBackgroundPosition::Stretched, false);
    // The action still runs, but the dialog is cancelled: no change, no undo step, and the
    // document is not marked modified.
    ASSERT_TRUE(f.run("rvActionBackground1"));
    EXPECT_EQ(f.doc().background(), rvNoColor);
    EXPECT_EQ(f.doc().backgroundPicture(), RVBackgroundPicture{});
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
    EXPECT_FALSE(f.editor.isModified());
}

TEST(BackgroundAction, ReadOnlyDocumentsKeepTheirBackground)
{
    BackgroundFixture f;
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionBackground1"));
    // A disabled action does not run, so no dialog opens.
    EXPECT_FALSE(f.run("rvActionBackground1"));
    EXPECT_TRUE(f.ui.dialogs.empty());
    f.editor.setReadOnly(false);
    EXPECT_TRUE(f.enabled("rvActionBackground1"));
    EXPECT_EQ(f.action("rvActionBackground1").shortcut(), QKeySequence(QStringLiteral("Ctrl+F3")));
}

// PNG, JPEG and BMP files keep their bytes, pictures of formats the document does not keep become
// PNG; what is no picture is reported and leaves the picture as it was.
TEST(BackgroundAction, PictureFilesAreTakenAsTheDocumentKeepsPictures)
{
    BackgroundFixture f;
    const QByteArray jpeg = imageBytes("JPEG"), bmp = imageBytes("BMP"), ico = imageBytes("ICO");
    const struct {
        const char *name;
        QByteArray bytes;
        bool taken;
        RVPictureKind kind;
    } cases[] = {
        {"a.jpg", jpeg, true, RVPictureKind::Jpeg},
        {"a.bmp", bmp, true, RVPictureKind::Bmp},
        {"a.ico", ico, true, RVPictureKind::Png},
        {"notes.txt", "just text", false, RVPictureKind::Png},
        // 32768 × 32768 pixels declared: four gigabytes once decoded.
        {"huge.png",
         QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000080000000800008020000004b1e34280000000c49444154789c6360a0"
                             "0c000000400001b7347cef0000000049454e44ae426082"),
         false, RVPictureKind::Png},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.messages.clear();
        f.onOpen(f.file(QLatin1String(c.name), c.bytes));
        // The dialog is built directly, with no colour, no picture and no parent, and only browse
        // is exercised.
        RVBackgroundDialog dialog(f.ui, rvNoColor, {}, nullptr);
        dialog.browse();
        const RVBackgroundPicture picture = dialog.backgroundPicture();
        // A refused file leaves the picture not shown and produces exactly one message.
        EXPECT_EQ(picture.shown(), c.taken);
        EXPECT_EQ(f.ui.messages.size(), c.taken ? 0u : 1u);
        if (!c.taken)
            continue;
        EXPECT_EQ(picture.picture.kind, c.kind);
        EXPECT_EQ(picture.position, RVBackgroundPosition::Tiled) << "a first picture is tiled";
        // Whatever the stored kind, the picture decodes back to the 6 × 4 image it was made from.
        EXPECT_EQ(decodePicture(picture.picture, 1 << 20).size(), QSize(6, 4));
        // Only JPEG and BMP are compared byte for byte, since ICO is re-encoded as PNG.
        if (c.kind != RVPictureKind::Png) {
            EXPECT_EQ(picture.picture.data, c.bytes);
        }
    }
}
