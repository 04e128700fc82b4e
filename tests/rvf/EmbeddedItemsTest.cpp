// Hidden text, notes and page headers and footers in the native format and XML: kept whole, and
// files that nest them in ways no writer does refused.

#include "DocumentFormats.h"
#include "RtfFormat.h"
#include "RvfContent.h"
#include "RvfDocumentIO.h"
#include "XmlFormat.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// Every kind of owned content, with hidden text inside a note; a first page with its own header
// and an empty footer.
constexpr char kRtf[] = "{\\rtf1\\titlepg{\\headerf \\pard title\\par}{\\header \\pard\\qc Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
                        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}{\\footer \\pard footer\\par}"
                        "\\pard a{\\v hidden {\\b bold}}b{\\footnote \\pard first{\\v secret}\\par second}"
                        "c{\\footnote\\ftnalt \\pard end}\\par}";

// Reads kRtf through the RTF reader. ASSERT_TRUE inside a void helper returns only from fill, so a
// failed read does not stop the calling test; that test's own later checks report it.
void fill(RVDocument &doc)
{
    QString error;
    ASSERT_TRUE(rvformats::readRtf(doc, kRtf, &error)) << error.toStdString();
}

// Walks every page part, from index 0 through kRVPagePartLast, and compares the contents through
// RvfEmbedded's equality. It also demands that the two parts are either both present or both
// absent (the !x != !y test), so presence is checked apart from content.
bool sameParts(const RVDocument &a, const RVDocument &b)
{
    for (int i = 0; i <= kRVPagePartLast; ++i) {
        const RVEmbeddedContent &x = a.pagePart(RVPagePart(i)), &y = b.pagePart(RVPagePart(i));
        if (!(RvfEmbedded{x} == RvfEmbedded{y}) || !x != !y)
            return false;
    }
    return true;
}

// One instance of the round trip: the name that suffixes the test, the format used to save and
// load, and the value given to rvfoSaveBinary.
struct Form {
    const char *name;
    DocFormat format;
    bool binary;
};

class EmbeddedItems : public testing::TestWithParam<Form>
{
};

// The content is taken before saving so that the loaded copy is compared with what the reader
// first built. The Header and FirstFooter checks at the end hold because of kRtf: \titlepg with
// \headerf and no \footerf should give a first-page footer that exists but holds no blocks, and it
// must not be dropped.
TEST_P(EmbeddedItems, SurviveTheRoundTrip)
{
    RVDocument original;
    fill(original);
    const RvfContent content = contentOf(*original.textDocument());
    // Six, not seven, because the bold run belongs inside the hidden item and the note's own
    // hidden text belongs inside the note.
    ASSERT_EQ(content.blocks.at(0).paragraph.items.size(), 6u); // a, hidden, b, note, c, endnote
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc"));
    TRVFOptions o = TRVFOptions::defaults();
    // For the XML instance this is false.
    o.set(rvfoSaveBinary, GetParam().binary);
    QString error;
    ASSERT_TRUE(rvformats::saveDocument(original, path, GetParam().format, &error, o)) << error.toStdString();
    RVDocument copy;
    ASSERT_TRUE(rvformats::loadDocument(copy, path, GetParam().format, 0, 0, &error, o)) << error.toStdString();
    EXPECT_EQ(contentOf(*copy.textDocument()), content);
    EXPECT_TRUE(sameParts(original, copy));
    ASSERT_TRUE(copy.pagePart(RVPagePart::Header));
    ASSERT_TRUE(copy.pagePart(RVPagePart::FirstFooter));
    EXPECT_TRUE(copy.pagePart(RVPagePart::FirstFooter)->blocks.empty());
}

// Each instance is named by its Form's name, for example SurviveTheRoundTrip/Binary.
INSTANTIATE_TEST_SUITE_P(Forms, EmbeddedItems,
                         testing::Values(Form{"Binary", DocFormat::Rvf, true}, Form{"Text", DocFormat::Rvf, false},
                                         Form{"Xml", DocFormat::Xml, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A page part pasted into a document is no part of its pages.
TEST(EmbeddedItems, PastedContentBringsItsNotesButNotItsPageParts)
{
    RVDocument from;
    fill(from);
    // The source is written as native bytes with default options. It is then read in Paste mode at
    // a cursor in an empty document, not loaded.
    const QByteArray bytes = writeRvfBytes(from, TRVFOptions::defaults());
    RVDocument into;
    QTextCursor c(into.textDocument());
    QString error;
    ASSERT_TRUE(readRvfBytes(into, c, bytes, TRVFOptions::defaults(), RvfReadMode::Paste, &error)) << error.toStdString();
    // No header or footer of the source arrives in the target, whatever its index.
    for (int part = 0; part <= kRVPagePartLast; ++part)
        EXPECT_FALSE(into.pagePart(RVPagePart(part)));
    // Item 3 of the first paragraph (a, hidden, b, note) is still a note, so notes travel with the
    // pasted text.
    EXPECT_EQ(contentOf(*into.textDocument()).blocks.at(0).paragraph.items.at(3).kind, RvfItem::Note);
}

TEST(EmbeddedItems, NestingNoWriterMakesIsRefused)
{
    // Each case is a run of records placed after an opening PARA and before ENDF, plus words the
    // reader's error must contain. The runs are: a note in a note, hidden text in hidden text, a
    // note in hidden text, hidden text nested inside a header, a table in a note, a page part in a
    // note, part 4, an NEND with nothing open, and a file that ends inside a note.
    const struct {
        const char *records;
        const char *reason;
    } cases[] = {
        {"NOTE kind=0\nPARA\nNOTE kind=0\nNEND\nNEND\n", "inside another"},
        {"HIDN\nHIDN\nNEND\nNEND\n", "inside another"},
        {"HIDN\nNOTE kind=0\nNEND\nNEND\n", "inside another"},
        {"PGHF part=0\nPARA\nHIDN\nPARA\nHIDN\nNEND\nNEND\nNEND\n", "inside another"},
        {"NOTE kind=0\nTABL rows=1 columns=1\n", "table stands inside"},
        {"NOTE kind=0\nPGHF part=1\n", "stands inside the text"},
        {"PGHF part=4\nNEND\n", "neither header nor footer"},
        {"NEND\n", "where none began"},
        {"NOTE kind=0\nPARA\nTEXT text=\"x\"\n", "ends inside a note"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.records);
        RVDocument doc;
        QTextCursor cursor(doc.textDocument());
        QString error;
        const QByteArray bytes = QByteArray("TAVLEN-RVF-TEXT 1.4\nPARA\n") + c.records + "ENDF\n";
        EXPECT_FALSE(readRvfBytes(doc, cursor, bytes, TRVFOptions::defaults(), RvfReadMode::Load, &error));
        // The reason is matched as a substring of the error, not as the whole message.
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

// A page field in the text means nothing there; in a header, the page.
TEST(EmbeddedItems, PageFieldsStandOnlyInPageParts)
{
    RVDocument doc;
    QTextCursor cursor(doc.textDocument());
    QString error;
    // The page part with part=1 holds a field with field=1. The main text has "a" followed by a
    // field with field=0.
    ASSERT_TRUE(readRvfBytes(doc, cursor,
                             "TAVLEN-RVF-TEXT 1.4\nPGHF part=1\nPARA\nFLDP field=1 style=0\nNEND\nPARA\nTEXT text=\"a\"\n"
                             "FLDP field=0 style=0\nENDF\n",
                             TRVFOptions::defaults(), RvfReadMode::Load, &error))
        << error.toStdString();
    // The field in the main text leaves no character in the plain text.
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("a"));
    // The assertions show that part=1 reads as the footer and field=1 as the page count.
    ASSERT_TRUE(doc.pagePart(RVPagePart::Footer));
    const RvfItem &field = doc.pagePart(RVPagePart::Footer)->blocks.at(0).paragraph.items.at(0);
    EXPECT_EQ(field.kind, RvfItem::PageField);
    EXPECT_EQ(field.field, RVPageField::PageCount);
}

} // namespace
