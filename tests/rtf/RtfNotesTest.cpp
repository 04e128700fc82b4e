// Hidden text, footnotes, endnotes, headers and footers read from RTF, shown, kept out of plain
// text and written back.

#include "RVDocument.h"
#include "RVSearch.h"
#include "RtfFormat.h"
#include "RtfWriter.h"
#include "RvfContent.h"
#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QString describe(const std::vector<RvfBlock> &blocks, const TRVStyle &style);

// An item as text: bold runs in asterisks, owned content in braces, page fields in angle brackets.
QString describe(const RvfItem &item, const TRVStyle &style)
{
    switch (item.kind) {
    case RvfItem::Text: {
        const bool bold = std::size_t(item.styleNo) < style.TextStyles.size() && style.TextStyles[std::size_t(item.styleNo)].bold;
        return bold ? QLatin1Char('*') + item.text + QLatin1Char('*') : item.text;
    }
    case RvfItem::HiddenText:
    case RvfItem::Note: {
        const QString kind = item.kind == RvfItem::HiddenText      ? QStringLiteral("hidden")
                             : item.noteKind == RVNoteKind::Endnote ? QStringLiteral("endnote")
                                                                    : QStringLiteral("footnote");
        return QLatin1Char('{') + kind + QLatin1Char(':')
               + (item.embedded.content ? describe(item.embedded.content->blocks, style) : QString()) + QLatin1Char('}');
    }
    case RvfItem::PageField:
        return item.field == RVPageField::PageCount ? QStringLiteral("<NUMPAGES>") : QStringLiteral("<PAGE>");
    default: return QStringLiteral("[object]");
    }
}

QString describe(const std::vector<RvfBlock> &blocks, const TRVStyle &style)
{
    QStringList paragraphs;
    for (const RvfBlock &b : blocks) {
        QString p;
        for (const RvfItem &item : b.paragraph.items)
            p += describe(item, style);
        paragraphs.append(p);
    }
    return paragraphs.join(QStringLiteral(" | "));
}

QString describePart(const RVDocument &doc, RVPagePart part)
{
    const RVEmbeddedContent &content = doc.pagePart(part);
    return content ? describe(content->blocks, doc.style()) : QStringLiteral("none");
}

QString body(const RVDocument &doc)
{
    return describe(contentOf(*doc.textDocument()).blocks, doc.style());
}

void load(RVDocument &doc, const char *fixture)
{
    QString error;
    ASSERT_TRUE(rvformats::loadRtf(doc, QStringLiteral(TAVLEN_TEST_DATA "/rtf/constructs/") + QLatin1String(fixture), 0, 0,
                                   &error))
        << error.toStdString();
}

// A page part as describe() gives it; "none" when there is none, "" when it has no paragraphs.
struct Construct {
    const char *file;
    const char *body;
    const char *header, *footer;
    const char *firstHeader = "none", *firstFooter = "none";
};

class RtfNotes : public testing::TestWithParam<Construct>
{
};

// Read, then written and read again: the same model, and the second writing the same bytes.
TEST_P(RtfNotes, ReadsTheConstructAndWritesItBack)
{
    const Construct &c = GetParam();
    RVDocument doc;
    load(doc, c.file);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as read" : "after a write-read round trip");
        EXPECT_EQ(body(doc), QString::fromUtf8(c.body));
        EXPECT_EQ(describePart(doc, RVPagePart::Header), QString::fromUtf8(c.header));
        EXPECT_EQ(describePart(doc, RVPagePart::Footer), QString::fromUtf8(c.footer));
        EXPECT_EQ(describePart(doc, RVPagePart::FirstHeader), QString::fromUtf8(c.firstHeader));
        EXPECT_EQ(describePart(doc, RVPagePart::FirstFooter), QString::fromUtf8(c.firstFooter));
        const std::string written = writeRtf(doc, QString());
        doc.clear();
        QString error;
        ASSERT_TRUE(rvformats::readRtf(doc, written, &error)) << error.toStdString();
        if (pass == 1)
            EXPECT_EQ(writeRtf(doc, QString()), written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RtfNotes,
    testing::Values(
        Construct{"hidden-text.rtf", "visible {hidden:secret *bold*}shown | {hidden:whole hidden paragraph}", "none",
                  "none"},
        Construct{"footnotes.rtf", "Text{footnote: First note.} goes on{footnote: Second note, | two paragraphs.}.",
                  "none", "none"},
        Construct{"endnote.rtf", "Body{endnote: An endnote.} text.", "none", "none"},
        // The right page's header wins over the left's; with \titlepg the first page has its own
        // header, and no footer where the file gives it none.
        Construct{"header-footer.rtf", "Body text.", "Right header", "Page <PAGE> of <NUMPAGES>", "First page only", ""},
        Construct{"header-first-page.rtf", "Body text.", "Running head", "Page <PAGE>", "Title page *head*", ""},
        // Without \titlepg in the first section (\sectd takes one back), first-page parts are not
        // the first page's.
        Construct{"header-first-page-untitled.rtf", "Body text. | Second section.", "Running head", "none"},
        // \titlepg without \headerf: the first page shows no header.
        Construct{"header-first-page-blank.rtf", "Body text.", "Running head", "none", "", "First foot"},
        // A note inside a note, or a header inside one, is not read; the note around it is.
        Construct{"note-in-note.rtf", "Outer{footnote:outer note ends.} after", "none", "none"}),
    [](const testing::TestParamInfo<Construct> &info) {
        QString name = QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0);
        return name.remove(QLatin1Char('-')).toStdString();
    });

TEST(RtfNotes, HiddenTextTakesNoRoomAndStaysOutOfPlainTextAndSearches)
{
    RVDocument doc;
    load(doc, "hidden-text.rtf");
    RVDocument plain;
    plain.textDocument()->setPlainText(QStringLiteral("visible shown"));
    for (RVDocument *d : {&doc, &plain})
        d->textDocument()->setTextWidth(2000);
    const auto lineWidth = [](const RVDocument &d) {
        d.textDocument()->documentLayout()->documentSize();
        return d.textDocument()->begin().layout()->lineAt(0).naturalTextWidth();
    };
    EXPECT_DOUBLE_EQ(lineWidth(doc), lineWidth(plain));

    EXPECT_TRUE(rvsearch::findAll(*doc.textDocument(), {QStringLiteral("secret"), {}}).empty());
    EXPECT_EQ(rvsearch::findAll(*doc.textDocument(), {QStringLiteral("shown"), {}}).size(), 1u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QString error;
    ASSERT_TRUE(rvformats::saveText(doc, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("visible shown\r\n"));
}

TEST(RtfNotes, NotesAreNumberedInDocumentOrderByKind)
{
    RVDocument doc;
    ASSERT_TRUE(rvformats::readRtf(doc,
                                   "{\\rtf1 a{\\footnote one}b{\\footnote\\ftnalt end one}c{\\footnote two}"
                                   "\\par{\\footnote\\ftnalt end two}\\par}",
                                   nullptr));
    std::vector<std::pair<QString, int>> found;
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const RVEmbeddedContent content = embeddedContentOf(it.fragment().charFormat()))
                found.emplace_back(plainTextOf(*content), rvnotes::numberAt(*doc.textDocument(), it.fragment().position()));
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("one"), 1}, {QStringLiteral("end one"), 1}, {QStringLiteral("two"), 2}, {QStringLiteral("end two"), 2}};
    EXPECT_EQ(found, expected);

    // A note taken out renumbers the ones after it.
    QTextCursor c(doc.textDocument());
    c.setPosition(1);
    c.deleteChar();
    EXPECT_EQ(rvnotes::numberAt(*doc.textDocument(), 4), 1); // "two", now the first footnote
}

// A page or section break inside a note breaks nothing in the text around it.
TEST(RtfNotes, BreaksInsideANoteStayThere)
{
    RVDocument doc;
    ASSERT_TRUE(rvformats::readRtf(doc, "{\\rtf1 a{\\footnote x\\page y\\sect z}b\\par c\\par}", nullptr));
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        EXPECT_FALSE(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) << b.text().toStdString();
    EXPECT_EQ(body(doc), QStringLiteral("a{footnote:x | y | z}b | c"));
}

// A note that has no group of its own ends with the document, closed or not; the text before it stays.
TEST(RtfNotes, ANoteInTheDocumentsOwnGroupEndsWithIt)
{
    for (const char *rtf : {"{\\rtf1 text\\footnote note}", "{\\rtf1 text\\footnote note"}) {
        SCOPED_TRACE(rtf);
        RVDocument doc;
        rvformats::readRtf(doc, rtf, nullptr);
        EXPECT_EQ(body(doc), QStringLiteral("text{footnote:note}"));
    }
}

// A first page with a header of its own but the other pages' footer: RTF gives such a page both its
// parts, so the footer is written as the first page's own and the page shows what it showed.
TEST(RtfNotes, AFirstPageThatKeepsTheOtherPagesFooterKeepsItInRtf)
{
    RVDocument doc;
    load(doc, "header-first-page.rtf");
    doc.setPagePart(RVPagePart::FirstFooter, nullptr);
    QString error;
    RVDocument again;
    ASSERT_TRUE(rvformats::readRtf(again, writeRtf(doc, QString()), &error)) << error.toStdString();
    EXPECT_EQ(describePart(again, RVPagePart::FirstHeader), QStringLiteral("Title page *head*"));
    EXPECT_EQ(describePart(again, RVPagePart::FirstFooter), QStringLiteral("Page <PAGE>"));
}

} // namespace
