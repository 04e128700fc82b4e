// Lists and links as word processors write them: the markers a file's lists show ("2.1.", none,
// from a start other than 1, separate lists numbered separately), the same after our own RTF is
// read back, and the same in every other output; links whose text has no look of its own.

#include "HtmlWriter.h"
#include "RVDocument.h"
#include "RVListMarkers.h"
#include "RtfDocumentDump.h"
#include "RtfFormat.h"
#include "RtfWriter.h"
#include "TextFileContent.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(TAVLEN_TEST_DATA "/rtf/constructs/") + QLatin1String(name);
}

void load(RVDocument &doc, const char *name)
{
    QString error;
    ASSERT_TRUE(rvformats::loadRtf(doc, fixture(name), 0, 0, &error)) << error.toStdString();
}

// Each paragraph as "marker text" ("text" alone without a marker), as the editor shows it.
std::vector<std::string> shown(const RVDocument &doc)
{
    RVListNumbers numbers(doc.style());
    std::vector<std::string> out;
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next()) {
        const QString marker = numbers.markerOf(b);
        out.push_back(((marker.isEmpty() ? QString() : marker + QLatin1Char(' ')) + b.text()).toStdString());
    }
    return out;
}

struct ListCase {
    const char *file;
    std::vector<std::string> shown;
};

class RtfListFiles : public testing::TestWithParam<ListCase>
{
};

} // namespace

// What the file's lists show, read, then written and read back (the same model).
TEST_P(RtfListFiles, ShowTheirMarkersBeforeAndAfterARoundTrip)
{
    RVDocument doc;
    load(doc, GetParam().file);
    EXPECT_EQ(shown(doc), GetParam().shown);

    const std::string rtf = writeRtf(doc, QString());
    RVDocument copy;
    QString error;
    ASSERT_TRUE(rvformats::readRtf(copy, rtf, &error)) << error.toStdString();
    EXPECT_EQ(shown(copy), GetParam().shown);
    EXPECT_EQ(dumpDocument(copy).toStdString(), dumpDocument(doc).toStdString());
}

// An item after a nested level stands where its siblings do, in the list they share.
TEST(RtfLists, AnItemAfterANestedLevelIsIndentedAsItsSiblings)
{
    RVDocument doc;
    load(doc, "abiword-nested-list.rtf");
    const QTextBlock one = doc.textDocument()->begin();
    QTextBlock three = one;
    while (three.isValid() && three.text() != QLatin1String("three"))
        three = three.next();
    ASSERT_TRUE(three.isValid());
    EXPECT_EQ(three.textList(), one.textList());
    EXPECT_EQ(three.blockFormat().leftMargin(), one.blockFormat().leftMargin());
    EXPECT_EQ(three.blockFormat().textIndent(), one.blockFormat().textIndent());
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfListFiles,
    testing::Values(
        ListCase{"list-multilevel-number.rtf", {"1. one", "2. two", "2.a. two a", "2.b. two b", "3. three", "3.a. three a"}},
        ListCase{"list-no-number.rtf", {"Heading", "Point without a bullet", "Next heading"}},
        ListCase{"list-separate.rtf", {"1. first a", "2. first b", "1. second a", "2. second b", "3. first c"}},
        ListCase{"list-start-at.rtf", {"iv) four", "v) five"}},
        // Merged cells' texts in one cell, each a list of its own: the second restarts on the cell mark.
        ListCase{"../fuzz/list-restart-ending-a-cell.rtf", {"", "1. one", "1. one again", ""}},
        ListCase{"abiword-nested-list.rtf",
                 {"1. one", "2. two", "2.1. two.one", "2.2. two.two", "2.2.1. deep", "3. three"}}));

// Level texts as writers put them: the marker each makes, read and after a round trip.
TEST(RtfLists, LevelTextsMakeTheMarkersTheySay)
{
    const struct {
        const char *levels; // the \listlevel groups of the list
        int level;          // of the second paragraph (the first is at level 0)
        const char *marker; // of the second paragraph
    } cases[] = {
        {R"({\listlevel\levelnfc0{\leveltext\'03(\'00);}})", 0, "(2)"},
        {R"({\listlevel\levelnfc0{\leveltext\'03\'00%.;}})", 0, "2%."},
        {R"({\listlevel\levelnfc0{\leveltext\'01x;}})", 0, "x"},
        {R"({\listlevel\levelnfc255})", 0, ""},
        {R"({\listlevel\levelnfc255{\leveltext\'02\'00.;}})", 0, "."},
        {R"({\listlevel\levelnfc23{\leveltext\'01*;}})", 0, "*"},
        {R"({\listlevel\levelnfc23{\leveltext\'00;}})", 0, ""},
        {R"({\listlevel\levelnfc1\levelstartat9{\leveltext\'02\'00.;}}{\listlevel\levelnfc4{\leveltext\'04\'00-\'01);}})", 1,
         "IX-a)"},
        {R"({\listlevel\levelnfc0}{\listlevel\levelnfc0{\leveltext\'05\'01/\'00/\'02;}})", 1, "1/1/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.levels);
        const std::string rtf = std::string(R"({\rtf1{\*\listtable{\list)") + c.levels +
                                R"(\listid1}}{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})" +
                                R"(\pard\ls1 first\par\pard\ls1\ilvl)" + std::to_string(c.level) + " second\\par}";
        RVDocument doc;
        QString error;
        ASSERT_TRUE(rvformats::readRtf(doc, rtf, &error)) << error.toStdString();
        RVDocument copy;
        ASSERT_TRUE(rvformats::readRtf(copy, writeRtf(doc, QString()), &error)) << error.toStdString();
        for (const RVDocument *d : {&doc, &copy}) {
            RVListNumbers numbers(d->style());
            const QTextBlock second = d->textDocument()->begin().next();
            ASSERT_EQ(second.text(), QStringLiteral("second"));
            EXPECT_EQ(numbers.markerOf(second), QString::fromUtf8(c.marker));
        }
    }
}

// A bullet longer than RTF's length byte, or holding a character that stands for a number there, is
// written as it is read back: the list table and the paragraph's \listtext agree, and a second write
// gives the same bytes.
TEST(RtfLists, ABulletRtfCannotHoldIsWrittenAsItReadsBack)
{
    RVDocument doc;
    QString error;
    ASSERT_TRUE(rvformats::readRtf(doc,
                                   R"({\rtf1{\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01*;}}\listid1}})"
                                   R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
                                   R"(\pard\ls1 item\par})",
                                   &error))
        << error.toStdString();
    ASSERT_FALSE(doc.style().ListStyles.empty());
    const QString bullet = QString(300, QLatin1Char('x')) + QChar(1) + QLatin1Char('y');
    for (RVListStyle &list : doc.style().ListStyles)
        list.levels.at(0).bulletText = bullet;
    const std::string once = writeRtf(doc, QString());
    RVDocument copy;
    ASSERT_TRUE(rvformats::readRtf(copy, once, &error)) << error.toStdString();
    EXPECT_EQ(writeRtf(copy, QString()), once);
    const QString kept = RVListNumbers(copy.style()).markerOf(copy.textDocument()->begin());
    EXPECT_EQ(kept, QString(255, QLatin1Char('x')));
}

// Readers without lists see the same markers in \listtext, numbers from their level's start.
TEST(RtfLists, TheWrittenListTextIsTheMarker)
{
    for (const char *file : {"list-multilevel-number.rtf", "list-start-at.rtf"}) {
        RVDocument doc;
        load(doc, file);
        const std::string rtf = writeRtf(doc, QString());
        RVListNumbers numbers(doc.style());
        for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
            EXPECT_NE(rtf.find("{\\listtext\\plain " + numbers.markerOf(b).toStdString() + "\\tab}"), std::string::npos)
                << file << ": " << b.text().toStdString();
    }
    RVDocument none;
    load(none, "list-no-number.rtf");
    const std::string rtf = writeRtf(none, QString());
    EXPECT_EQ(rtf.find("\\listtext"), std::string::npos);
    EXPECT_NE(rtf.find("\\levelnfc255"), std::string::npos);
}

// The text file and the web page show the markers the editor shows.
TEST(RtfLists, OtherOutputsShowTheSameMarkers)
{
    RVDocument doc;
    load(doc, "list-multilevel-number.rtf");
    const std::optional<QString> text =
        rvformats::textFileContent(doc, QString(), doc.textDocument()->toRawText());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->split(QChar::ParagraphSeparator).join(u'|'),
              QStringLiteral("1. one|2. two|2.a. two a|2.b. two b|3. three|3.a. three a"));
    const QByteArray html = rvformats::writeHtml(doc, QString()).html;
    EXPECT_TRUE(html.contains("<li data-marker=\"2.a.\">")) << html.constData();
    EXPECT_TRUE(html.contains("<li data-marker=\"3.a.\">")) << html.constData();
    EXPECT_TRUE(html.contains(">li::marker{content:attr(data-marker)")) << html.constData();

    RVDocument none;
    load(none, "list-no-number.rtf");
    const std::optional<QString> plain =
        rvformats::textFileContent(none, QString(), none.textDocument()->toRawText());
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, none.textDocument()->toRawText());
}

namespace {

struct Run {
    RVTextStyle style;
    QString tag;
};

std::optional<Run> runOf(const RVDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text) {
                const QTextCharFormat f = it.fragment().charFormat();
                return Run{doc.style().TextStyles.at(std::size_t(textStyleNo(f))), f.stringProperty(rvprop::Tag)};
            }
    return std::nullopt;
}

} // namespace

// A link whose text has no look of its own gets the look links made in the editor get; one that has
// its own keeps it.
TEST(RtfLinks, LinksWithoutALookOfTheirOwnLookLikeLinks)
{
    RVDocument doc;
    load(doc, "abiword-hyperlink.rtf");
    RVDocument copy;
    QString error;
    ASSERT_TRUE(rvformats::readRtf(copy, writeRtf(doc, QString()), &error)) << error.toStdString();
    for (const RVDocument *d : {&doc, &copy}) {
        const auto link = runOf(*d, QStringLiteral("the site")), before = runOf(*d, QStringLiteral("See "));
        ASSERT_TRUE(link && before);
        EXPECT_TRUE(link->style.jump);
        EXPECT_TRUE(link->style.underline);
        EXPECT_NE(link->style.color, before->style.color);
        EXPECT_EQ(link->style.fontName, before->style.fontName);
        EXPECT_EQ(link->tag, QStringLiteral("http://example.com/"));
        EXPECT_FALSE(before->style.jump);
    }

    RVDocument own;
    ASSERT_TRUE(rvformats::readRtf(
        own, R"({\rtf1{\colortbl;\red0\green128\blue0;}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\cf1\b own}}}\par})",
        &error));
    const auto link = runOf(own, QStringLiteral("own"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->style.jump);
    EXPECT_TRUE(link->style.bold);
    EXPECT_FALSE(link->style.underline);
    EXPECT_EQ(link->style.color, rvColor(0, 128, 0));
}
