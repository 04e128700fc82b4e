/*
 * Checks how a file's format is told from its bytes and which format a load then uses.
 * formatOfContent names the format the content has, and formatToRead chooses between that and the
 * format asked for. Each case is written into the same temporary file, which is truncated each
 * time. For an Rtf, Xml or Rvf request the expected result is the asked format when the content
 * matches it, and the content's format otherwise. A Text request stays Text, and a missing or
 * empty file keeps whatever format was asked.
 */
#include "FormatDetection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// `content` is the format the bytes should be detected as, whatever format a load asks for.
struct Case {
    const char *what;
    QByteArray bytes;
    DocFormat content;
};

// The cases show several rules. Line breaks before an RTF opening are skipped, but a leading space
// makes the file plain text. The XML form needs a root element named exactly rvxml after the
// prolog, and a comment that never closes leaves no root to find. The UTF-16 case is expected to
// read as Unicode text.
const Case kCases[] = {
    {"RTF", "{\\rtf1\\ansi hello}", DocFormat::Rtf},
    {"RTF after line breaks", "\r\n\n{\\rtf1 x}", DocFormat::Rtf},
    {"RTF after a blank", " {\\rtf1 x}", DocFormat::Text},
    {"native binary", QByteArray("TVRVF\x1A\x01\x00", 8), DocFormat::Rvf},
    {"native text", "TAVLEN-RVF-TEXT 1.0\n", DocFormat::Rvf},
    {"XML form", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<rvxml version=\"1.0\">", DocFormat::Xml},
    {"XML form after a BOM, comment and PI",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- made by hand --><?pi x?>\n <rvxml>", DocFormat::Xml},
    {"XML of another kind", "<?xml version=\"1.0\"?><html><body>x</body></html>", DocFormat::Text},
    {"XML whose root only starts like ours", "<?xml version=\"1.0\"?><rvxmlx/>", DocFormat::Text},
    {"XML with a comment that never ends", "<?xml version=\"1.0\"?><!-- <rvxml>", DocFormat::Text},
    {"8-bit text", "just some words\r\n", DocFormat::Text},
    {"UTF-16 text", QByteArray("\xFF\xFEh\0i\0", 6), DocFormat::UnicodeText},
};

} // namespace

TEST(FormatDetectionTest, TellsTheFormatByContentAndKeepsWhatMatches)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    for (const Case &c : kCases) {
        QFile f(path);
        // Truncate keeps a shorter case from ending with bytes left over from the longer one
        // before it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(rvformats::formatOfContent(path), c.content) << c.what;
        // For example, "RTF after a blank" is detected as Text, so a request for Rtf is expected
        // to give Text. "native text" is Rvf, so a request for Rvf keeps Rvf.
        for (DocFormat asked : {DocFormat::Rtf, DocFormat::Xml, DocFormat::Rvf}) {
            // A rich format is kept when the content has it and gives way to the content otherwise.
            const DocFormat expected = asked == c.content ? asked : c.content;
            EXPECT_EQ(rvformats::formatToRead(path, asked), expected) << c.what;
        }
        // The text filters never change: a text load keeps every byte.
        EXPECT_EQ(rvformats::formatToRead(path, DocFormat::Text), DocFormat::Text) << c.what;
    }
}

TEST(FormatDetectionTest, MissingAndEmptyFilesKeepTheAskedFormat)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("new.rtf"));
    // With nothing to read, the asked format stands, both for a file that does not exist and for
    // one with no bytes.
    EXPECT_EQ(rvformats::formatToRead(missing, DocFormat::Rtf), DocFormat::Rtf);
    QFile empty(dir.filePath(QStringLiteral("empty.rvf")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(rvformats::formatToRead(empty.fileName(), DocFormat::Rvf), DocFormat::Rvf);
}
