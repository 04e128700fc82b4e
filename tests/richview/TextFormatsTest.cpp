/*
 * These tests check the `rvformats` text and document routines against small files in a temporary
 * folder. `writeFile`, `readFile` and `paragraphs` set up inputs and read back results. The tests
 * cover UTF-16 detection, the extension rule, 8-bit and UTF-16 round trips, line-break splitting,
 * list markers on save, and missing or blocked paths. `Watching` counts progress calls and refuses
 * one chosen call, which is how the later tests cancel loads and saves part way and check what is
 * left.
 */
#include "DocumentFormats.h"
#include "RVDocument.h"
#include "RVProgress.h"
#include "TextFormats.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// `QIODevice::WriteOnly` truncates, so writing the same name again replaces its content; the save
// test relies on this to put "as it was" back. The path is returned even if opening failed, and
// only the EXPECT records that failure.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A file that cannot be opened reads as an empty array, so a missing output fails any comparison
// with non-empty expected bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives one string per block, empty blocks included, so empty lines count as paragraphs.
QStringList paragraphs(const RVDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace

// The last two cases bound the window where a zero byte counts. With 501 'x' bytes the zero sits
// at index 501, the 500th byte after the first two, and the answer is true. With 502 'x' bytes the
// zeros start at index 502, past that window, and the answer is false.
TEST(Utf16Test, AnswersByLengthMarkAndZeroBytes)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        QByteArray bytes;
        bool expected;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"odd length", QByteArray("abc"), false},
        {"two letters, nothing after them", QByteArray("ab"), false},
        {"a zero b zero", QByteArray("a\0b\0", 4), true},
        {"little-endian mark", QByteArray("\xFF\xFE", 2), true},
        {"big-endian mark", QByteArray("\xFE\xFF\0a", 4), true},
        {"plain text", QByteArray("abcd"), false},
        {"zero as the 500th byte after the first two", QByteArray(501, 'x') + QByteArray(1, '\0'), true},
        {"zero only after the first 502 bytes", QByteArray(502, 'x') + QByteArray(2, '\0'), false},
    };
    // Each case gets its own file name, so no case reads an earlier one's bytes.
    int n = 0;
    for (const Case &c : cases) {
        const QString path = writeFile(dir, QStringLiteral("f%1.txt").arg(n++), c.bytes);
        EXPECT_EQ(rvformats::isUtf16File(path), c.expected) << c.what;
    }
    // A path that does not exist answers false rather than failing.
    EXPECT_FALSE(rvformats::isUtf16File(dir.filePath(QStringLiteral("missing.txt"))));
}

// "A.RTF" giving Text shows the match is case-sensitive. "/dir.v2/README" has no extension because
// its only dot comes before the last separator. "trailing." keeps the bare dot as its extension.
TEST(ExtensionRule, TakesTheLastDotAfterTheLastSeparatorCaseSensitively)
{
    struct Case {
        const char *name;
        const char *extension;
        DocFormat format;
    } cases[] = {
        {"/docs/a.rtf", ".rtf", DocFormat::Rtf},
        {"/docs/A.RTF", ".RTF", DocFormat::Text},
        {"notes.xml", ".xml", DocFormat::Xml},
        {"store.rvf", ".rvf", DocFormat::Rvf},
        {"archive.tar.gz", ".gz", DocFormat::Text},
        {"/dir.v2/README", "", DocFormat::Text},
        {"plain", "", DocFormat::Text},
        {"/docs/.rtf", ".rtf", DocFormat::Rtf},
        {"trailing.", ".", DocFormat::Text},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(rvformats::extensionOf(name), QLatin1String(c.extension)) << c.name;
        EXPECT_EQ(rvformats::formatByExtension(name, true), c.format) << c.name;
    }
}

TEST(TextFiles, EightBitRoundTripKeepsEveryByte)
{
    QTemporaryDir dir;
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != '\f')
            all += char(b);
    // The content splits into four paragraphs: the 253 bytes, "second line", an empty one and
    // "last". Saving writes CRLF between paragraphs and nothing after the last, so the bytes come
    // back exactly.
    const QByteArray content = all + "\r\nsecond line\r\n\r\nlast";
    const QString in = writeFile(dir, QStringLiteral("in.txt"), content);

    RVDocument doc;
    ASSERT_TRUE(rvformats::loadText(doc, in, 0, 0, nullptr));
    EXPECT_EQ(paragraphs(doc).size(), 4);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(rvformats::saveText(doc, out, nullptr));
    EXPECT_EQ(readFile(out), content);
}

TEST(TextFiles, EveryLineBreakKindStartsAParagraph)
{
    QTemporaryDir dir;
    // "\n\r" counts as one break like "\r\n", so no empty paragraph appears between b and c, and
    // the form feed also ends a paragraph.
    const QString in = writeFile(dir, QStringLiteral("in.txt"), QByteArray("a\r\nb\n\rc\rd\ne\ff\xe0"));
    RVDocument doc;
    // 3 and 2 are the text and paragraph style numbers that the last two checks read back.
    ASSERT_TRUE(rvformats::loadText(doc, in, 3, 2, nullptr));
    EXPECT_EQ(paragraphs(doc), (QStringList{"a", "b", "c", "d", "e", QString::fromUtf8("fа")}));
    // Loaded in the requested styles.
    const QTextBlock last = doc.textDocument()->lastBlock();
    EXPECT_EQ(paraStyleNo(last.blockFormat()), 2);
    EXPECT_EQ(textStyleNo(last.begin().fragment().charFormat()), 3);
}

TEST(TextFiles, Utf16ReadsBothByteOrdersAndSavesLittleEndianWithMark)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"little-endian with mark", QByteArray("\xFF\xFE\x2F\x04\r\0\n\0x\0", 10)},
        {"big-endian with mark", QByteArray("\xFE\xFF\x04\x2F\0\r\0\n\0x", 10)},
        {"no mark means little-endian", QByteArray("\x2F\x04\r\0\n\0x\0", 8)},
    };
    // Every case reuses "u.txt" and "out.txt", rewriting them each time. Whatever the input order
    // or mark, the saved file is the same little-endian bytes with an FF FE mark and CRLF.
    for (const Case &c : cases) {
        RVDocument doc;
        const QString in = writeFile(dir, QStringLiteral("u.txt"), c.bytes);
        ASSERT_TRUE(rvformats::loadUnicodeText(doc, in, 0, 0, nullptr)) << c.what;
        EXPECT_EQ(paragraphs(doc), (QStringList{QString::fromUtf8("Я"), "x"})) << c.what;
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        ASSERT_TRUE(rvformats::saveUnicodeText(doc, out, nullptr));
        EXPECT_EQ(readFile(out), QByteArray("\xFF\xFE\x2F\x04\r\0\n\0x\0", 10)) << c.what;
    }
}

// A list keeps its markers in a text file, in both encodings; the text itself is untouched.
TEST(TextFiles, ListItemsAreSavedWithTheirMarkers)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("intro"));
    // Each call starts a new block after the current one and turns it into a list. Later items get
    // blocks of their own, which stay in that list.
    const auto listOf = [&](QTextListFormat::Style style, const QString &suffix, const QStringList &items) {
        QTextListFormat f;
        f.setStyle(style);
        if (!suffix.isEmpty())
            f.setNumberSuffix(suffix);
        c.insertBlock();
        c.createList(f);
        for (const QString &item : items) {
            // Comparing addresses picks out the first item, which goes into the block that
            // `createList` converted.
            if (&item != &items.front())
                c.insertBlock();
            c.insertText(item);
        }
    };
    listOf(QTextListFormat::ListDecimal, {}, {QStringLiteral("first"), QStringLiteral("second")});
    listOf(QTextListFormat::ListLowerAlpha, QStringLiteral(")"), {QStringLiteral("alpha")});
    listOf(QTextListFormat::ListDisc, {}, {QString::fromUtf8("точка")});
    // An empty block format takes "outro" out of the last list.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("outro"));

    QTemporaryDir dir;
    const QString eight = dir.filePath(QStringLiteral("8.txt")), wide = dir.filePath(QStringLiteral("16.txt"));
    ASSERT_TRUE(rvformats::saveText(doc, eight, nullptr));
    // The decimal list numbers "1. " and "2. ", and the lower-alpha list with suffix ")" writes
    // "a) ". The disc list writes a bullet byte of the 8-bit encoding; no CRLF follows the last
    // paragraph.
    EXPECT_EQ(readFile(eight), QByteArray("intro\r\n1. first\r\n2. second\r\na) alpha\r\n\x95 \xf2\xee\xf7\xea\xe0\r\noutro"));
    ASSERT_TRUE(rvformats::saveUnicodeText(doc, wide, nullptr));
    const QByteArray bytes = readFile(wide);
    // Skips the two-byte mark and halves the remaining byte count to get UTF-16 units.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2),
              QString::fromUtf8("intro\r\n1. first\r\n2. second\r\na) alpha\r\n\u2022 точка\r\noutro"));
    // The markers exist only in the saved files; the document's own paragraphs stay as typed.
    EXPECT_EQ(paragraphs(doc).join(QLatin1Char('|')), QString::fromUtf8("intro|first|second|alpha|точка|outro"));
}

TEST(TextFiles, BrokenUtf16AndNulBytesLoadWithoutHarm)
{
    QTemporaryDir dir;
    // A lone high surrogate, a lone low surrogate, NUL units and an odd trailing byte.
    const QString in = writeFile(dir, QStringLiteral("bad.txt"), QByteArray("\xFF\xFE\x00\xD8\x00\xDC\0\0a\0\x01", 11));
    RVDocument doc;
    // Loading still succeeds, and because the text ends in 'a', the odd trailing byte adds no
    // character after it.
    EXPECT_TRUE(rvformats::loadUnicodeText(doc, in, 0, 0, nullptr));
    EXPECT_TRUE(doc.textDocument()->toPlainText().endsWith(QLatin1Char('a')));
}

TEST(TextFiles, MissingFileIsAnEmptyDocumentAndAFolderIsAnError)
{
    QTemporaryDir dir;
    RVDocument doc;
    QString error;
    // A path that does not exist yet loads as an empty document of one item and returns true.
    EXPECT_TRUE(rvformats::loadText(doc, dir.filePath(QStringLiteral("new.txt")), 0, 0, &error));
    EXPECT_EQ(doc.itemCount(), 1);
    // The same document is reused; a folder path fails and fills in the error text.
    EXPECT_FALSE(rvformats::loadText(doc, dir.path(), 0, 0, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFiles, FailedSaveLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    // A regular file named "not-a-folder" makes any path beneath it impossible to create, so the
    // save must fail and leave that file's "x" alone.
    const QString blocker = writeFile(dir, QStringLiteral("not-a-folder"), "x");
    RVDocument doc;
    QString error;
    EXPECT_FALSE(rvformats::saveText(doc, blocker + QStringLiteral("/inside.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(blocker), QByteArray("x"));
}

namespace {

// With `stopAfter` at -1 the count never matches, so the watched work always continues. With
// `stopAfter` at n, `advance` returns false on its nth call, the signal to stop. The done and
// total arguments are ignored.
struct Watching : RVProgress {
    int steps = 0, stopAfter = -1;
    bool advance(qint64, qint64) override { return ++steps != stopAfter; }
};

} // namespace

// A large file read by pieces reads as it does whole, whatever line break falls on a piece's edge;
// a stop leaves what went in so far and says so.
TEST(TextFiles, ReadingByPiecesGivesTheSameDocument)
{
    QTemporaryDir dir;
    const char *breaks[] = {"\r\n", "\n\r", "\r", "\n", "\n\n", "\r\r"};
    QByteArray content;
    // Lines cycle through six break kinds until the content passes 1,500,000 bytes.
    for (int i = 0; content.size() < 1'500'000; ++i)
        content += "line " + QByteArray::number(i) + breaks[i % 6];
    // A LF CR pair (one break) across the first piece's edge.
    content.replace(256 * 1024 - 1, 3, "\n\rx");
    const QString in = writeFile(dir, QStringLiteral("in.txt"), content);
    RVDocument whole, pieces;
    ASSERT_TRUE(rvformats::loadText(whole, in, 0, 0, nullptr));
    Watching watching;
    ASSERT_TRUE(rvformats::loadText(pieces, in, 0, 0, nullptr, &watching));
    // About 1.5 MB in 256 KiB pieces needs around six reads, so more than four progress calls are
    // expected.
    EXPECT_GT(watching.steps, 4);
    // `toRawText` keeps paragraph separators, so a split break that produced an extra or missing
    // paragraph would show up here.
    EXPECT_EQ(pieces.textDocument()->toRawText(), whole.textDocument()->toRawText());

    RVDocument stopped;
    Watching stopping;
    // Stopping on the second call makes the load return false with an error. The text read so far
    // stays in the document: more than 1000 characters, but fewer than the whole.
    stopping.stopAfter = 2;
    QString error;
    EXPECT_FALSE(rvformats::loadText(stopped, in, 0, 0, &error, &stopping));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_GT(stopped.textDocument()->characterCount(), 1000);
    EXPECT_LT(stopped.textDocument()->characterCount(), whole.textDocument()->characterCount());
}

// Saving a large document tells its progress; a stop leaves the file as it was.
TEST(SavingByPieces, AStopLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    QByteArray content;
    for (int i = 0; i < 6000; ++i)
        content += "line " + QByteArray::number(i) + "\r\n";
    RVDocument doc;
    ASSERT_TRUE(rvformats::loadText(doc, writeFile(dir, QStringLiteral("in.txt"), content), 0, 0, nullptr));
    for (const DocFormat format : {DocFormat::Text, DocFormat::UnicodeText, DocFormat::Rtf}) {
        // The output starts as "as it was", so a full save must replace it.
        const QString out = writeFile(dir, QStringLiteral("out"), "as it was");
        Watching watching;
        EXPECT_TRUE(rvformats::saveDocument(doc, out, format, nullptr, TRVFOptions::defaults(), &watching))
            << int(format);
        EXPECT_GT(watching.steps, 0) << int(format);
        QFile whole(out);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        // Each format writes all 6000 lines: the 8-bit text as the same bytes, UTF-16 at two bytes
        // per character, RTF with markup added. None can be shorter than the loaded text.
        EXPECT_GE(whole.size(), content.size()) << int(format);
        whole.close();

        // Puts the old content back before the cancelled run; the stop on the first progress call
        // must leave it unchanged.
        writeFile(dir, QStringLiteral("out"), "as it was");
        Watching stopping;
        stopping.stopAfter = 1;
        EXPECT_FALSE(rvformats::saveDocument(doc, out, format, nullptr, TRVFOptions::defaults(), &stopping))
            << int(format);
        QFile kept(out);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "as it was") << int(format);
    }
}

// A large RTF file is read by slices as it is read whole; a stop keeps what went in and says so.
TEST(RtfByPieces, ReadsTheSameDocumentAndAStopSaysSo)
{
    QTemporaryDir dir;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    // 40,000 lines, each with a bold group and its own paragraph, make a file large enough to be
    // read in several slices.
    for (int i = 0; i < 40000; ++i)
        rtf += "{\\b line} " + QByteArray::number(i) + "\\par\r\n";
    rtf += "}";
    const QString in = writeFile(dir, QStringLiteral("in.rtf"), rtf);
    RVDocument whole, pieces, stopped;
    ASSERT_TRUE(rvformats::loadDocument(whole, in, DocFormat::Rtf, 0, 0, nullptr));
    Watching watching;
    ASSERT_TRUE(rvformats::loadDocument(pieces, in, DocFormat::Rtf, 0, 0, nullptr, TRVFOptions::defaults(), &watching));
    EXPECT_GT(watching.steps, 4);
    EXPECT_EQ(pieces.textDocument()->toRawText(), whole.textDocument()->toRawText());

    // Stopping at call 1 interrupts reading; stopping at the last-but-one call interrupts
    // building. Both must report "cancelled" and leave less text than the whole load.
    for (const int stopAfter : {1, watching.steps - 1}) { // while reading, while building
        RVDocument partly;
        Watching stopping;
        stopping.stopAfter = stopAfter;
        QString error;
        EXPECT_FALSE(rvformats::loadDocument(partly, in, DocFormat::Rtf, 0, 0, &error, TRVFOptions::defaults(),
                                             &stopping))
            << stopAfter;
        EXPECT_TRUE(error.contains(QStringLiteral("cancelled"))) << stopAfter;
        EXPECT_LT(partly.textDocument()->characterCount(), whole.textDocument()->characterCount()) << stopAfter;
    }
}
