// The native format: the round trip of a document holding everything, the sixteen options, and
// damaged or hostile files.

#include "DocumentFormats.h"
#include "RVControls.h"
#include "RichDocument.h"
#include "RvfContent.h"
#include "RvfDocumentIO.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// Starts from the defaults and applies the pairs in order, so a later pair for the same option
// wins.
TRVFOptions optionsWith(std::initializer_list<std::pair<TRVFOption, bool>> changes)
{
    TRVFOptions o = TRVFOptions::defaults();
    for (const auto &[option, on] : changes)
        o.set(option, on);
    return o;
}

// The directory and everything written into it are removed when Files goes out of scope.
struct Files {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

// A failed save is reported with the writer's reason without stopping the test. The result is
// still returned, so callers can ASSERT on it.
bool save(const RVDocument &doc, const QString &path, DocFormat format, const TRVFOptions &o = TRVFOptions::defaults())
{
    QString error;
    const bool ok = rvformats::saveDocument(doc, path, format, &error, o);
    EXPECT_TRUE(ok) << error.toStdString();
    return ok;
}

// Nothing is expected here because several tests want the load to fail. The reason is handed back
// only when error is given.
bool load(RVDocument &doc, const QString &path, DocFormat format, const TRVFOptions &o = TRVFOptions::defaults(),
          QString *error = nullptr)
{
    QString why;
    const bool ok = rvformats::loadDocument(doc, path, format, 0, 0, &why, o);
    if (error)
        *error = why;
    return ok;
}

// Returns an empty array when the file cannot be opened, so a missing fixture shows up as a byte
// mismatch.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixtures live under the test data directory's rvf folder.
QString fixture(const char *name)
{
    return QStringLiteral(TAVLEN_TEST_DATA "/rvf/") + QLatin1String(name);
}

// For each block, the items of any table's cells come first, in cell order and recursively,
// followed by the block's own paragraph items. Tests that index the result, as allItems(d)[0]
// does, rely on that order.
std::vector<RvfItem> allItems(const RVDocument &doc)
{
    std::vector<RvfItem> items;
    std::function<void(const std::vector<RvfBlock> &)> walk = [&](const std::vector<RvfBlock> &blocks) {
        for (const RvfBlock &b : blocks) {
            if (b.table)
                for (const RvfCell &c : b.table->cells)
                    walk(c.blocks);
            items.insert(items.end(), b.paragraph.items.begin(), b.paragraph.items.end());
        }
    };
    walk(contentOf(*doc.textDocument()).blocks);
    return items;
}

int countKind(const RVDocument &doc, RvfItem::Kind kind)
{
    int n = 0;
    for (const RvfItem &item : allItems(doc))
        n += item.kind == kind;
    return n;
}

} // namespace

TEST(RvfFormat, RichDocumentBuildsTheModelItWasGiven)
{
    RVDocument doc;
    fillRichDocument(doc);
    // Six controls, five pictures (the PNG twice plus GIF, BMP and SVG) and two lines. The
    // background picture is not an item and is not counted.
    EXPECT_EQ(countKind(doc, RvfItem::Control), 6);
    EXPECT_EQ(countKind(doc, RvfItem::Picture), 5);
    EXPECT_EQ(countKind(doc, RvfItem::HorizontalLine), 2);
    ASSERT_TRUE(endCheckpoint(*doc.textDocument()));
    // The table's own format and the cells' borders are part of the model the formats must keep.
    const RvfContent content = contentOf(*doc.textDocument());
    // Only the first block that holds a table is checked. The rich document has exactly one.
    const auto table = std::find_if(content.blocks.begin(), content.blocks.end(), [](const RvfBlock &b) { return bool(b.table); });
    ASSERT_NE(table, content.blocks.end());
    EXPECT_EQ(table->table->columnWidths, (std::vector<int>{100, 0, 50}));
    EXPECT_EQ(table->table->cellPadding, 4);
    EXPECT_EQ(table->table->cells[0].columnSpan, 2);
    EXPECT_EQ(table->table->cells[0].left, (RvfCellBorder{1, 0x0000FF}));
    EXPECT_EQ(table->table->cells[1].rowSpan, 2);
}

// The parameter is the value of rvfoSaveBinary: true for the binary form and false for the text
// form.
class RvfRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(RvfRoundTrip, EveryPartOfTheModelSurvives)
{
    Files files;
    RVDocument original;
    fillRichDocument(original);
    const TRVFOptions o = optionsWith({{rvfoSaveBinary, GetParam()}});
    ASSERT_TRUE(save(original, files.path("doc.rvf"), DocFormat::Rvf, o));
    RVDocument copy;
    QString error;
    ASSERT_TRUE(load(copy, files.path("doc.rvf"), DocFormat::Rvf, o, &error)) << error.toStdString();
    // Comparing as strings prints the name of the first difference when the check fails.
    EXPECT_EQ(modelDifference(original, copy).toStdString(), "");

    // Saved again, the file is the same byte for byte.
    ASSERT_TRUE(save(copy, files.path("again.rvf"), DocFormat::Rvf, o));
    // The second save starts from the model that was read, so matching bytes show that reading
    // loses nothing the writer uses and that the writer's output depends only on the model.
    EXPECT_EQ(fileBytes(files.path("doc.rvf")), fileBytes(files.path("again.rvf")));
}

// The committed files were written by this version of the format: they must go on reading the same,
// and the writer must go on writing them byte for byte, or the format has changed under its users.
TEST_P(RvfRoundTrip, TheCommittedFileOfThisVersionStillReadsAndIsWrittenTheSame)
{
    const QString name = QLatin1String(GetParam() ? "rich-binary.rvf" : "rich-text.rvf");
    RVDocument expected;
    fillRichDocument(expected);
    const QByteArray written = writeRvfBytes(expected, optionsWith({{rvfoSaveBinary, GetParam()}}));
    const QByteArray committed = fileBytes(fixture(name.toLatin1().constData()));
    // On a mismatch, the newly written bytes are put in the build directory for inspection and the
    // test fails, but it still goes on to check that the committed file reads.
    if (written != committed) {
        QFile actual(QStringLiteral(TAVLEN_BUILD_DIR "/") + name);
        if (actual.open(QIODevice::WriteOnly))
            actual.write(written);
        ADD_FAILURE() << "this version writes another file; it is in " << actual.fileName().toStdString();
    }
    RVDocument loaded;
    QString error;
    // The file is loaded with default options whichever form it is in. Since the text fixture also
    // loads this way, the reader must tell the two forms apart from the file's own bytes.
    ASSERT_TRUE(load(loaded, fixture(name.toLatin1().constData()), DocFormat::Rvf, TRVFOptions::defaults(), &error))
        << error.toStdString();
    EXPECT_EQ(modelDifference(expected, loaded).toStdString(), "");
}

// Files of older versions lack the fields later ones added: those of 1.0 read as paragraphs that
// wrap and lists that go on numbering, those of 1.0 and 1.1 as a background without a picture,
// those before 1.3 as pictures on the baseline, which is what they were, those before 1.4 as tables
// of automatic width on the left without a background and cells at the top of rows of automatic height,
// those before 1.5 as list levels without a number text of their own.
TEST_P(RvfRoundTrip, FilesOfOlderVersionsStillReadTheSame)
{
    for (const char *version : {"1.0", "1.1", "1.2", "1.3", "1.4"}) {
        SCOPED_TRACE(version);
        RVDocument expected;
        const QByteArray v(version);
        // Version 1.4 maps to V1_4 and 1.3 to V1_3. Versions 1.0, 1.1 and 1.2 all map to V1_2,
        // since none of them has what 1.3 added.
        fillRichDocument(expected, v == "1.4" ? RichVersion::V1_4 : v == "1.3" ? RichVersion::V1_3 : RichVersion::V1_2);
        // Byte-wise, "1.0" and "1.1" sort before "1.2", so only those two expect no background
        // picture.
        if (QByteArray(version) < "1.2")
            expected.setBackgroundPicture({});
        RVDocument loaded;
        QString error;
        const QString name = QStringLiteral("rich-%1-%2.rvf").arg(QLatin1String(GetParam() ? "binary" : "text"), QLatin1String(version));
        ASSERT_TRUE(load(loaded, fixture(name.toLatin1().constData()), DocFormat::Rvf, TRVFOptions::defaults(), &error))
            << error.toStdString();
        EXPECT_EQ(modelDifference(expected, loaded).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, RvfRoundTrip, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Binary" : "Text"; });

TEST(RvfFormat, TextFormIsLinesOfNamedFields)
{
    Files files;
    RVDocument doc;
    fillRichDocument(doc);
    ASSERT_TRUE(save(doc, files.path("doc.rvf"), DocFormat::Rvf, optionsWith({{rvfoSaveBinary, false}})));
    const QByteArray bytes = fileBytes(files.path("doc.rvf"));
    // The text form of the current version starts with its name and 1.5 on the first line.
    EXPECT_TRUE(bytes.startsWith("TAVLEN-RVF-TEXT 1.5\n"));
    EXPECT_TRUE(bytes.contains("\nCTRL class=\"TMemo\" caption=\"Caption of TMemo\\r\\nsecond\""));
    // The background's picture comes first; the picture shown twice is stored once.
    EXPECT_EQ(bytes.count("\nIMAG "), 5);
    // The checkpoint record comes just before the line it belongs to. 65408 is the line colour
    // 0x00FF80 written in decimal.
    EXPECT_TRUE(bytes.contains("\nCHKP name=\"at the line\" tag=\"\" event=1\nHLIN color=65408 width=5 tag=\"rule\"\n"));
    // The GIF's bytes are stored as read from the file, not re-encoded.
    EXPECT_TRUE(bytes.contains("\nIMAG kind=6 data=b64:R0lGOD")); // the GIF file as it came
    // 15786192 is the background colour 0xF0E0D0 written in decimal, and image=0 names the first
    // IMAG record, which is the background picture.
    EXPECT_TRUE(bytes.contains("\nBACK color=15786192 image=0 position=4\n"));
    EXPECT_TRUE(bytes.endsWith("\nENDF\n"));
}

// A newer version's records are skipped; the rest of its file reads.
TEST(RvfFormat, UnknownRecordsOfANewerVersionAreSkipped)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    QString error;
    ASSERT_TRUE(load(doc, fixture("newer-records.rvf"), DocFormat::Rvf, TRVFOptions::defaults(), &error))
        << error.toStdString();
    // The records this version does not know leave no text behind, and both known paragraphs are
    // kept.
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("kept\nalso kept"));
}

// A text form a text editor saved again, with CR LF and blanks at line ends, reads as before.
TEST(RvfFormat, TextFormEditedInATextEditorReads)
{
    RVDocument doc;
    QString error;
    ASSERT_TRUE(load(doc, fixture("edited-text-form.rvf"), DocFormat::Rvf, TRVFOptions::defaults(), &error))
        << error.toStdString();
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("kept "));
}

// Each option, saved with it switched one way and read back: what the document holds afterwards.
TEST(RvfFormat, TheSixteenOptions)
{
    // When fixture is set, that file is loaded and the save step and its options are not used. A
    // null check means only the load result and the presence of an error are tested.
    struct Case {
        const char *name;
        TRVFOptions save, load;
        const char *fixture; // read instead of saving the rich document
        bool loads;
        std::function<void(const RVDocument &original, const RVDocument &loaded, const QByteArray &file)> check;
    };
    // A default document: what the loaded document should show for any part that was not saved or
    // not read.
    const RVDocument fresh;
    const Case cases[] = {
        {"SavePicturesBody off: pictures keep their size, not their data", optionsWith({{rvfoSavePicturesBody, false}}),
         TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &o, const RVDocument &d, const QByteArray &file) {
             // With the option off, no IMAG record is written at all, yet each picture keeps its
             // place and size.
             EXPECT_FALSE(file.contains("IMAG"));
             std::vector<QSize> sizes, originalSizes;
             for (const RvfItem &item : allItems(d))
                 if (item.kind == RvfItem::Picture) {
                     EXPECT_TRUE(item.picture.data.isEmpty());
                     sizes.push_back(item.picture.size);
                 }
             for (const RvfItem &item : allItems(o))
                 if (item.kind == RvfItem::Picture)
                     originalSizes.push_back(item.picture.size);
             EXPECT_EQ(sizes, originalSizes);
             // The background keeps its position, not its picture.
             EXPECT_TRUE(d.backgroundPicture().picture.data.isEmpty());
             EXPECT_EQ(d.backgroundPicture().position, RVBackgroundPosition::Centered);
         }},
        {"SaveControlsBody off: no controls are stored", optionsWith({{rvfoSaveControlsBody, false}}),
         TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) { EXPECT_EQ(countKind(d, RvfItem::Control), 0); }},
        {"SaveBack off", optionsWith({{rvfoSaveBack, false}}), TRVFOptions::defaults(), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &file) {
             EXPECT_EQ(d.background(), fresh.background());
             EXPECT_EQ(d.backgroundPicture(), fresh.backgroundPicture());
             // The four images are the PNG stored once plus the GIF, BMP and SVG pictures.
             EXPECT_EQ(file.count("IMAG"), 4) << "the background's picture is not stored, the items' four are";
         }},
        {"SaveLayout off", optionsWith({{rvfoSaveLayout, false}}), TRVFOptions::defaults(), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &) {
             EXPECT_EQ(d.layout(), fresh.layout());
             EXPECT_EQ(d.pageSetup(), fresh.pageSetup());
         }},
        {"SaveBinary on", TRVFOptions::defaults(), TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &o, const RVDocument &d, const QByteArray &file) {
             // The defaults save the binary form.
             EXPECT_TRUE(file.startsWith("TVRVF\x1A"));
             EXPECT_EQ(modelDifference(o, d).toStdString(), "");
         }},
        {"SaveBinary off", optionsWith({{rvfoSaveBinary, false}}), TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &o, const RVDocument &d, const QByteArray &file) {
             EXPECT_TRUE(file.startsWith("TAVLEN-RVF-TEXT "));
             EXPECT_EQ(modelDifference(o, d).toStdString(), "");
         }},
        {"LoadBack off", TRVFOptions::defaults(), optionsWith({{rvfoLoadBack, false}}), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &file) {
             // The file still holds the background record; only the reader leaves it out.
             EXPECT_TRUE(file.contains("BACK"));
             EXPECT_EQ(d.background(), fresh.background());
             EXPECT_EQ(d.backgroundPicture(), fresh.backgroundPicture());
         }},
        {"LoadLayout off", TRVFOptions::defaults(), optionsWith({{rvfoLoadLayout, false}}), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &) { EXPECT_EQ(d.layout(), fresh.layout()); }},
        {"IgnoreUnknownPicFmt off: an error", {}, TRVFOptions::defaults(), "unknown-picture.rvf", false, {}},
        {"IgnoreUnknownPicFmt on: the picture is skipped", {}, optionsWith({{rvfoIgnoreUnknownPicFmt, true}}),
         "unknown-picture.rvf", true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) {
             EXPECT_EQ(countKind(d, RvfItem::Picture), 0);
             EXPECT_EQ(d.textDocument()->toPlainText(), QStringLiteral("before after"));
         }},
        {"IgnoreUnknownCtrls off: an error", {}, TRVFOptions::defaults(), "unknown-control.rvf", false, {}},
        {"IgnoreUnknownCtrls on: the control is skipped", {}, optionsWith({{rvfoIgnoreUnknownCtrls, true}}),
         "unknown-control.rvf", true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) {
             // The fixture holds one known control besides the unknown one, and only the known one
             // must remain.
             ASSERT_EQ(countKind(d, RvfItem::Control), 1);
             for (const RvfItem &item : allItems(d)) {
                 if (item.kind == RvfItem::Control) {
                     EXPECT_EQ(item.control.className, QStringLiteral("TButton"));
                 }
             }
         }},
        {"ConvUnknownStylesToZero off: an error", {}, TRVFOptions::defaults(), "style-2-31.rvf", false, {}},
        {"ConvUnknownStylesToZero on: style 0", {}, optionsWith({{rvfoConvUnknownStylesToZero, true}}),
         "style-2-31.rvf", true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) {
             for (const RvfItem &item : allItems(d))
                 EXPECT_EQ(item.styleNo, 0);
         }},
        {"ConvLargeImageIdxToZero off: an error", {}, TRVFOptions::defaults(), "image-index.rvf", false, {}},
        {"ConvLargeImageIdxToZero on: image 0", {}, optionsWith({{rvfoConvLargeImageIdxToZero, true}}),
         "image-index.rvf", true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) {
             ASSERT_EQ(countKind(d, RvfItem::Picture), 1);
             // allItems puts this picture first. Its data is that of image 0, which the
             // out-of-range index was turned into.
             EXPECT_EQ(allItems(d)[0].picture.data, QByteArray("first"));
         }},
        {"SaveTextStyles off: the document's own text styles stay", optionsWith({{rvfoSaveTextStyles, false}}),
         optionsWith({{rvfoConvUnknownStylesToZero, true}}), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &file) {
             EXPECT_FALSE(file.contains("TSTY"));
             EXPECT_EQ(d.style().TextStyles, fresh.style().TextStyles);
         }},
        {"SaveParaStyles off: the document's own paragraph styles stay", optionsWith({{rvfoSaveParaStyles, false}}),
         optionsWith({{rvfoConvUnknownStylesToZero, true}}), nullptr, true,
         [&](const RVDocument &, const RVDocument &d, const QByteArray &file) {
             EXPECT_FALSE(file.contains("PSTY"));
             EXPECT_EQ(d.style().ParaStyles, fresh.style().ParaStyles);
         }},
        {"UseStyleNames: styles by name", optionsWith({{rvfoUseStyleNames, true}, {rvfoSaveBinary, false}}),
         TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &o, const RVDocument &d, const QByteArray &file) {
             // In the text form, a style name's quotes are escaped with backslashes. Referring to
             // styles by name must still give the same model.
             EXPECT_TRUE(file.contains("style=\"Заголовок \\\"1\\\"\"")) << file.left(3000).toStdString();
             EXPECT_EQ(modelDifference(o, d).toStdString(), "");
         }},
        {"SaveDocProperties off", optionsWith({{rvfoSaveDocProperties, false}}), TRVFOptions::defaults(), nullptr, true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &) {
             EXPECT_EQ(d.textDocument()->metaInformation(QTextDocument::DocumentTitle), QString());
         }},
        {"LoadDocProperties off", TRVFOptions::defaults(), optionsWith({{rvfoLoadDocProperties, false}}), nullptr, true,
         [](const RVDocument &, const RVDocument &d, const QByteArray &file) {
             // The properties are in the file; only the reader skips them.
             EXPECT_TRUE(file.contains("DOCP"));
             EXPECT_EQ(d.textDocument()->metaInformation(QTextDocument::DocumentTitle), QString());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        RVDocument original;
        fillRichDocument(original);
        // Fixture cases read the committed file as it is, so nothing is saved for them.
        QString path = c.fixture ? fixture(c.fixture) : files.path("doc.rvf");
        if (!c.fixture) {
            ASSERT_TRUE(save(original, path, DocFormat::Rvf, c.save));
        }
        RVDocument loaded;
        QString error;
        // The load must succeed or fail as the case says. The error is printed whenever they
        // disagree.
        EXPECT_EQ(load(loaded, path, DocFormat::Rvf, c.load, &error), c.loads) << error.toStdString();
        if (!c.loads) {
            EXPECT_FALSE(error.isEmpty());
        }
        // The check receives the file's bytes: for fixture cases, those of the fixture.
        if (c.check)
            c.check(original, loaded, fileBytes(path));
    }
}

// The background names its picture by image number, as picture items do, and is held to the same
// checks and options.
TEST(RvfFormat, TheBackgroundPictureIsCheckedAsItemPicturesAre)
{
    // A text form of version 1.2 with two images. Image 0's data is the bytes the cases expect as
    // "first"; image 1 is of kind 9.
    const QByteArray head = "TAVLEN-RVF-TEXT 1.2\nIMAG kind=0 data=b64:Zmlyc3Q=\nIMAG kind=9 data=b64:AAEC\n";
    const struct {
        const char *what;
        QByteArray back;
        TRVFOptions options;
        bool loads;
        QByteArray data; // of the picture read
        RVBackgroundPosition position;
    } cases[] = {
        {"a picture", "BACK color=255 image=0 position=3", TRVFOptions::defaults(), true, "first",
         RVBackgroundPosition::Stretched},
        {"no picture", "BACK color=255 image=-1 position=0", TRVFOptions::defaults(), true, "", RVBackgroundPosition::None},
        {"a position a newer version knows keeps the default", "BACK color=255 image=0 position=99",
         TRVFOptions::defaults(), true, "first", RVBackgroundPosition::None},
        {"an image the file lacks", "BACK color=255 image=7 position=1", TRVFOptions::defaults(), false, "",
         RVBackgroundPosition::None},
        {"an image the file lacks, read as image 0", "BACK color=255 image=7 position=1",
         optionsWith({{rvfoConvLargeImageIdxToZero, true}}), true, "first", RVBackgroundPosition::Tiled},
        {"an image number that is no number", "BACK color=255 image=\"x\" position=1", TRVFOptions::defaults(), false,
         "", RVBackgroundPosition::None},
        {"an image of an unknown kind, skipped", "BACK color=255 image=1 position=1", TRVFOptions::defaults(), true, "",
         RVBackgroundPosition::Tiled},
    };
    // Walking through the cases: position 99 falls back to None. Image 7 is past the two images
    // and fails, unless ConvLargeImageIdxToZero turns it into image 0, which reads as "first" and
    // keeps position 1, Tiled. Image 1 is skipped for its unknown kind, leaving no data but
    // keeping its position.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RVDocument doc;
        QTextCursor cursor(doc.textDocument());
        QString error;
        TRVFOptions options = c.options;
        options.set(rvfoIgnoreUnknownPicFmt, true); // the second image is of a kind no version knows
        // Each case's BACK record is added to the shared head, and the file is closed with ENDF.
        const bool loaded = readRvfBytes(doc, cursor, head + c.back + "\nENDF\n", options, RvfReadMode::Load, &error);
        EXPECT_EQ(loaded, c.loads) << error.toStdString();
        if (!c.loads) {
            // A failure caused by the background picture must say so.
            EXPECT_TRUE(error.contains(QLatin1String("background"))) << error.toStdString();
            continue;
        }
        // The colour is read in every case that loads, whatever happens to the picture.
        EXPECT_EQ(doc.background(), RVColor(255));
        EXPECT_EQ(doc.backgroundPicture().picture.data, c.data);
        EXPECT_EQ(doc.backgroundPicture().position, c.position);
    }
}

// Damaged and hostile files fail with a reason and leave a usable document.
TEST(RvfFormat, BadFilesFailClearly)
{
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"truncated.rvf", "truncated"},
        {"truncated-text.rvf", "truncated"},
        {"wrong-version.rvf", "version 7.0"},
        {"length-past-end.rvf", "past"},
        {"negative-count.rvf", "field count"},
        {"negative-table.rvf", "table's size"},
        {"style-2-31.rvf", "2147483648"},
        {"huge-image.rvf", "size"},
        {"not-native.rvf", "not in the native format"},
        {"paragraph-between-cells.rvf", "between the cells"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RVDocument doc;
        QString error;
        EXPECT_FALSE(load(doc, fixture(c.file), DocFormat::Rvf, TRVFOptions::defaults(), &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // After each failure the document must still accept typing, so the reader must not leave
        // it in a state where editing breaks.
        QTextCursor(doc.textDocument()).insertText(QStringLiteral("still editable"));
    }
}

// What a file held before the damage stays in the document, as with the other formats.
TEST(RvfFormat, TruncatedFileKeepsWhatCameBefore)
{
    RVDocument doc;
    EXPECT_FALSE(load(doc, fixture("truncated-text.rvf"), DocFormat::Rvf));
    // The paragraph read before the file breaks off remains.
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("first line"));
}

TEST(RvfFormat, ConvertsThroughEveryFormat)
{
    Files files;
    RVDocument original;
    fillRichDocument(original);
    ASSERT_TRUE(save(original, files.path("a.rvf"), DocFormat::Rvf));
    // rvf -> xml -> text rvf -> rvf: nothing is lost on the way.
    RVDocument viaXml, viaText;
    ASSERT_TRUE(load(viaXml, files.path("a.rvf"), DocFormat::Rvf));
    ASSERT_TRUE(save(viaXml, files.path("b.xml"), DocFormat::Xml));
    ASSERT_TRUE(load(viaText, files.path("b.xml"), DocFormat::Xml));
    EXPECT_EQ(modelDifference(original, viaText).toStdString(), "");
    // and into the formats that hold less, without failing.
    for (DocFormat f : {DocFormat::Rtf, DocFormat::Text, DocFormat::UnicodeText})
        EXPECT_TRUE(save(viaText, files.path(QStringLiteral("c.%1").arg(int(f))), f));
}

// A picture whose own header declares 2^31 - 1 pixels each way is kept, shown as a placeholder.
TEST(RvfFormat, PictureDeclaringAHugeSizeIsKeptUndrawn)
{
    RVDocument doc;
    QString error;
    ASSERT_TRUE(load(doc, fixture("huge-png.rvf"), DocFormat::Rvf, TRVFOptions::defaults(), &error))
        << error.toStdString();
    ASSERT_EQ(countKind(doc, RvfItem::Picture), 1);
    // The document's laid-out width stays small, so the picture's declared size is not used for
    // layout.
    EXPECT_LE(doc.textDocument()->size().width(), 10000);
}

// Files the fuzzer found harmful once: each reads under every option without harm, and what it
// left in the document saves and reads back.
TEST(RvfFormat, FuzzFindingsReadWithoutHarm)
{
    // Every option is switched on, including all that skip or convert bad input, so each fuzz file
    // gets as far as the reader allows.
    TRVFOptions all;
    for (unsigned i = 0; i < rvfoCount; ++i)
        all.set(TRVFOption(i), true);
    const QDir dir(QStringLiteral(TAVLEN_TEST_DATA "/rvf/fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    // Without this check, an empty or missing directory would let the test pass without reading
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        RVDocument doc;
        // The load result is not checked. Whatever the reader left behind must then write and read
        // back with default options.
        load(doc, dir.filePath(name), DocFormat::Rvf, all);
        const QByteArray written = writeRvfBytes(doc, TRVFOptions::defaults());
        RVDocument again;
        QTextCursor c(again.textDocument());
        QString error;
        EXPECT_TRUE(readRvfBytes(again, c, written, TRVFOptions::defaults(), RvfReadMode::Load, &error))
            << error.toStdString();
    }
}

// The checkpoint after the last item belongs to the document's content: emptying the document drops it.
TEST(RvfFormat, EmptyingTheDocumentDropsTheEndCheckpoint)
{
    RVDocument doc;
    fillRichDocument(doc);
    doc.setLayout({1, 2, 3, 4}); // the layout shares the root frame's format with it
    ASSERT_TRUE(endCheckpoint(*doc.textDocument()));
    // Clearing the document must also remove the checkpoint kept in the root frame's format, even
    // though the layout set just above lives in the same format.
    doc.clear();
    EXPECT_FALSE(endCheckpoint(*doc.textDocument()));
}
