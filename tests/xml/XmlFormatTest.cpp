// The XML form: what it declares and holds, the round trip, a file re-saved in UTF-8, and hostile files.

#include "Cp1251.h"
#include "DocumentFormats.h"
#include "RichDocument.h"
#include "XmlFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

QString fixture(const char *name)
{
    // TAVLEN_TEST_DATA is joined to "/xml/" by adjacent-literal concatenation, so the macro must
    // expand to a string literal naming the test data root.
    return QStringLiteral(TAVLEN_TEST_DATA "/xml/") + QLatin1String(name);
}

// Reads XML bytes with default options into doc and returns whether the read succeeded; the
// message is collected locally so callers that pass no error pointer still get the same read.
bool readBytes(RVDocument &doc, const QByteArray &bytes, QString *error = nullptr)
{
    QString why;
    const bool ok = rvformats::readXml(doc, bytes, TRVFOptions::defaults(), &why);
    // The message is copied out only when the caller asked for it; a failed read with a null
    // pointer just returns false.
    if (error)
        *error = why;
    return ok;
}

// A file of our form around `body` (Windows-1251 bytes).
QByteArray xmlFile(const QByteArray &body)
{
    // The declaration claims Windows-1251, so `body` must already be in that code page; tests that
    // build small files by hand rely on the reader decoding it that way.
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<rvxml version=\"1.0\">" + body + "</rvxml>";
}

QString plainText(const RVDocument &doc)
{
    // Only the text Qt holds is compared, so formatting and styles play no part in tests that use
    // this.
    return doc.textDocument()->toPlainText();
}

QByteArray utf8FromCp1251(const QByteArray &bytes)
{
    // Decodes every byte as Windows-1251 into UTF-16 and re-encodes as UTF-8; the declaration's
    // own text is unchanged, so the result still names windows-1251, which is what the resave test
    // needs.
    const std::u16string text = cp1251::decode({bytes.constData(), std::size_t(bytes.size())});
    return QString::fromStdU16String(text).toUtf8();
}

} // namespace

TEST(XmlFormat, RoundTripKeepsTheWholeModel)
{
    RVDocument original;
    fillRichDocument(original);
    const QByteArray xml = rvformats::writeXml(original, TRVFOptions::defaults());
    RVDocument copy;
    QString error;
    ASSERT_TRUE(readBytes(copy, xml, &error)) << error.toStdString();
    EXPECT_EQ(modelDifference(original, copy).toStdString(), "");
    // Writing the copy again must give the same bytes, so the writer's output depends only on the
    // model, not on how the document was built.
    EXPECT_EQ(rvformats::writeXml(copy, TRVFOptions::defaults()), xml);
}

TEST(XmlFormat, DeclaresWindows1251AndHoldsStylesPagePicturesInside)
{
    RVDocument doc;
    fillRichDocument(doc);
    doc.setPageSetup({}); // margins as the page-setup command leaves them untouched
    const QByteArray xml = rvformats::writeXml(doc, TRVFOptions::defaults());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<rvxml")) << xml.left(80).toStdString();
    // Cyrillic as Windows-1251 bytes, what the code page lacks as a character reference.
    EXPECT_TRUE(xml.contains(QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9"))); // "Русский"
    EXPECT_TRUE(xml.contains("&#20013;&#25991;"));                       // "中文"
    EXPECT_TRUE(xml.contains("<textstyle name=\"Normal\""));
    // The attributes are matched as one substring, so this also fixes their order and spacing in
    // the output.
    EXPECT_TRUE(xml.contains("pageleft=\"1134\" pagetop=\"1134\" pageright=\"1134\" pagebottom=\"1134\""));
    // The background's picture is an image like the items' pictures, stored before the background.
    EXPECT_EQ(xml.count("<image kind=\"0\">iVBORw0KGgo"), 2);
    const qsizetype background = xml.indexOf("<background color=\"15786192\" image=\"0\" position=\"4\"/>");
    // If the background element were missing, indexOf gives -1 and this fails; it must come after
    // an image so that its image index refers to one already stored.
    EXPECT_GT(background, xml.indexOf("<image kind=\"0\">"));
}

// A text editor that saves the file again in UTF-8 keeps the declaration it found.
TEST(XmlFormat, FileResavedInUtf8ReadsTheSame)
{
    RVDocument original;
    fillRichDocument(original);
    const QByteArray utf8 = utf8FromCp1251(rvformats::writeXml(original, TRVFOptions::defaults()));
    ASSERT_TRUE(utf8.contains("encoding=\"windows-1251\""));
    // Both plain UTF-8 and UTF-8 with a byte-order mark must read, so the reader has to trust the
    // actual bytes over the windows-1251 declaration.
    for (const QByteArray &bytes : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        RVDocument copy;
        QString error;
        ASSERT_TRUE(readBytes(copy, bytes, &error)) << error.toStdString();
        EXPECT_EQ(modelDifference(original, copy).toStdString(), "");
    }
}

TEST(XmlFormat, LoadingReplacesTheStyleSheet)
{
    RVDocument small;
    small.style().TextStyles.resize(1);
    small.style().TextStyles[0].name = QStringLiteral("Only");
    const QByteArray xml = rvformats::writeXml(small, TRVFOptions::defaults());
    RVDocument doc; // the shipped style sheet, many styles
    ASSERT_TRUE(readBytes(doc, xml));
    // A default document starts with many text styles; exactly one after loading shows the sheet
    // is replaced, not merged.
    ASSERT_EQ(doc.style().TextStyles.size(), 1u);
    EXPECT_EQ(doc.style().TextStyles[0].name, QStringLiteral("Only"));
}

TEST(XmlFormat, ThroughTheFormatTable)
{
    QTemporaryDir dir;
    RVDocument original;
    fillRichDocument(original);
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QString error;
    ASSERT_TRUE(rvformats::saveDocument(original, path, DocFormat::Xml, &error)) << error.toStdString();
    RVDocument copy;
    // The format is chosen from the .xml extension, so this checks that the extension lookup and
    // the save format agree.
    ASSERT_TRUE(rvformats::loadDocument(copy, path, rvformats::formatByExtension(path, true), 0, 0, &error))
        << error.toStdString();
    EXPECT_EQ(modelDifference(original, copy).toStdString(), "");
}

TEST(XmlFormat, HostileOrDamagedFilesFailClearly)
{
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"billion-laughs.xml", "document type"},
        {"external-entity.xml", "document type"},
        {"undeclared-encoding.xml", "UTF-8"},
        {"wrong-root.xml", "rvxml"},
        {"truncated.xml", ""},
        {"bad-style.xml", "style 99"},
        {"huge-table.xml", "table's size"},
    };
    // The truncated file's reason is empty and contains("") is always true, so for it only a
    // non-empty message is required.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RVDocument doc;
        QString error;
        EXPECT_FALSE(rvformats::loadDocument(doc, fixture(c.file), DocFormat::Xml, 0, 0, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

// Files the fuzzer found harmful once: each reads without harm, and what it left saves and reads back.
TEST(XmlFormat, FuzzFindingsReadWithoutHarm)
{
    const QDir dir(QStringLiteral(TAVLEN_TEST_DATA "/xml/fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    // Guards against an empty or missing folder, which would otherwise let the loop pass without
    // testing anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        RVDocument doc;
        // The result is ignored on purpose: a finding may fail to read, but whatever part of the
        // document it left must still write and read back.
        readBytes(doc, file.readAll());
        RVDocument again;
        QString error;
        EXPECT_TRUE(readBytes(again, rvformats::writeXml(doc, TRVFOptions::defaults()), &error)) << error.toStdString();
    }
}

TEST(XmlFormat, AttributesKeepAmpersandsAndMarkup)
{
    // The name mixes a bare ampersand, the literal characters of a character reference, markup and
    // quotes, none of which may change on the way through.
    const QString name = QStringLiteral("Tom & Jerry &#38; <b> \"q\" &amp;");
    RVDocument original;
    original.style().TextStyles.resize(1);
    original.style().TextStyles[0].name = name;
    const QByteArray xml = rvformats::writeXml(original, TRVFOptions::defaults());
    // The literal "&#38;" must be written with its ampersand escaped; written raw, the reader
    // would turn it into a single "&".
    ASSERT_TRUE(xml.contains("&amp;#38;"));
    RVDocument copy;
    ASSERT_TRUE(readBytes(copy, xml));
    ASSERT_EQ(copy.style().TextStyles.size(), 1u);
    EXPECT_EQ(copy.style().TextStyles[0].name, name);
}

// The parser hands long text, sections and references in pieces; a Windows-1251 file's text grows
// in UTF-8, so an element may hold more UTF-8 than the file has bytes.
TEST(XmlFormat, TextOfAnElementReadsWhole)
{
    // Each of the 5000 file bytes becomes a two-byte UTF-8 character, so the element holds 10000
    // bytes of UTF-8 text.
    const QByteArray cyrillic(5000, '\xC6'); // Ж
    RVDocument doc;
    QString error;
    ASSERT_TRUE(readBytes(doc, xmlFile("<p style=\"0\"/><t style=\"0\">" + cyrillic + "<![CDATA[<&>]]>&amp;&#1025;&lt;</t>"), &error))
        << error.toStdString();
    // The expected text is the 5000 letters, then "<&>" from the CDATA section, "&" from &amp;,
    // U+0401 from &#1025; and "<" from &lt;, all joined into one run.
    EXPECT_EQ(plainText(doc), QString(5000, QChar(0x0416)) + QStringLiteral("<&>&\u0401<"));
}

TEST(XmlFormat, ElementsOfNewerVersionsAreSkippedWithAllTheyHold)
{
    // The row count 2147483648 is one past the largest 32-bit int, so the skipped element's
    // contents must not be checked at all.
    const QByteArray body = "<p style=\"0\"/><t style=\"0\">shown<note><t style=\"0\">inner</t></note> here</t>"
                            "<future><p style=\"0\"/><t style=\"0\">hidden</t><table rows=\"2147483648\"/></future>";
    RVDocument doc;
    QString error;
    ASSERT_TRUE(readBytes(doc, xmlFile(body), &error)) << error.toStdString();
    // The space belongs to " here", the text after the skipped note, so nothing of "inner" or
    // "hidden" may appear.
    EXPECT_EQ(plainText(doc), QStringLiteral("shown here"));
}

TEST(XmlFormat, ElementsNestMostTwoHundredDeep)
{
    // The limit is tested on both sides: 200 levels read, 201 fail with a message about nesting.
    for (const int depth : {200, 201}) {
        SCOPED_TRACE(depth);
        QByteArray body = "<p style=\"0\"/><t style=\"0\">x</t>";
        body += QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth);
        RVDocument doc;
        QString error;
        EXPECT_EQ(readBytes(doc, xmlFile(body), &error), depth == 200);
        EXPECT_EQ(error.contains(QLatin1String("nested too deeply")), depth == 201) << error.toStdString();
    }
}

// The byte check cannot see a document type in UTF-16; the parser still refuses it before its entities.
TEST(XmlFormat, DocumentTypeInAnyEncodingIsRefused)
{
    const char *const doctypes[] = {
        "<!DOCTYPE rvxml [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>",
        "<!DOCTYPE rvxml SYSTEM \"http://example.invalid/rvxml.dtd\">",
    };
    for (const char *doctype : doctypes) {
        SCOPED_TRACE(doctype);
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + QLatin1String(doctype)
                             + QStringLiteral("<rvxml version=\"1.0\"><p style=\"0\"/><t style=\"0\">&b;</t></rvxml>");
        // The FF FE byte-order mark marks the bytes as little-endian UTF-16, and each character is
        // copied as two bytes from QString's storage.
        const QByteArray utf16 = QByteArray("\xFF\xFE")
                                 + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        // In UTF-16 every ASCII character is followed by a zero byte, so a byte search cannot find
        // the declaration and the refusal has to come from the parser.
        ASSERT_FALSE(utf16.contains("<!DOCTYPE"));
        RVDocument doc;
        QString error;
        // The entity reference &b; in the text would expand only if the document type were
        // accepted.
        EXPECT_FALSE(readBytes(doc, utf16, &error));
        EXPECT_TRUE(error.contains(QLatin1String("document type"))) << error.toStdString();
    }
}

// The first error ends the read: what came before it stays, nothing after it is read.
TEST(XmlFormat, ReadingStopsAtTheFirstError)
{
    const struct {
        const char *body;
        const char *reason;
    } cases[] = {
        {"<t style=\"99\">x</t><p style=\"0\"/><t style=\"0\">after</t>", "style 99"},
        {"<t style=\"0\">&nbsp;</t><p style=\"0\"/><t style=\"0\">after</t>", "Entity 'nbsp' not defined"},
        {"<t style=\"0\">x</p><p style=\"0\"/><t style=\"0\">after</t>", "tag mismatch"},
        {"<image kind=\"0\">not base64!</image><p style=\"0\"/><t style=\"0\">after</t>", "damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        RVDocument doc;
        QString error;
        // Each case starts with a paragraph reading "kept" that comes before the faulty element,
        // so the check can see what survives the error.
        EXPECT_FALSE(readBytes(doc, xmlFile(QByteArray("<p style=\"0\"/><t style=\"0\">kept</t>") + c.body), &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_TRUE(plainText(doc).startsWith(QLatin1String("kept"))) << plainText(doc).toStdString();
        // "after" comes after the fault in every case, so finding it would mean reading went on
        // past the first error.
        EXPECT_FALSE(plainText(doc).contains(QLatin1String("after")));
    }
}
