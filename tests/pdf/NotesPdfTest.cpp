// Notes, headers and footers in an exported PDF: footnotes at the foot of the page whose text shows
// their numbers, taking their room from that page's text; endnotes after the text; the header and
// footer on every page with its number and the page count; hidden text nowhere.

#include "PdfTools.h"
#include "RtfFormat.h"
#include "RecordingOpener.h"
#include "trvpdf.h"

#include <QRegularExpression>

namespace {

class NotesPdfTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingOpener opener;
    TRichViewPDF pdf{&opener};

    QString exported(const std::string &rtf)
    {
        QString error;
        EXPECT_TRUE(rvformats::readRtf(pdf.RichView(), rtf, &error)) << error.toStdString();
        const QString file = dir.filePath(QStringLiteral("notes.pdf"));
        pdf.Export(file);
        return file;
    }
};

// Paragraphs "Line 1" … "Line n", the first with `afterFirst` after its text.
std::string lines(int n, const std::string &afterFirst)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 1; i <= n; ++i)
        rtf += "\\pard Line " + std::to_string(i) + (i == 1 ? afterFirst : "") + "\\par\n";
    return rtf + "}";
}

// The number of the last "Line n" on the page.
int lastLineOn(const QString &file, int page)
{
    int last = 0;
    auto it = QRegularExpression(QStringLiteral("Line (\\d+)")).globalMatch(pdftools::text(file, page));
    while (it.hasNext())
        last = std::max(last, it.next().captured(1).toInt());
    return last;
}

} // namespace

// The first page has a header of its own and, as the file gives it none of its own, no footer.
TEST_F(NotesPdfTest, EachPageHasItsHeaderFooterAndFootnotesAndTheEndnotesFollowTheText)
{
    const QString file = exported(
        "{\\rtf1\\titlepg{\\header \\pard\\qc Running head\\par}"
        "{\\headerf \\pard Title {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}/{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7}}\\par}"
        "{\\footer \\pard\\qc Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7}}\\par}"
        "\\pard First page{\\footnote \\pard First footnote.}\\par"
        "\\page\\pard Second page{\\footnote \\pard Second footnote.} with {\\v HIDDEN}nothing hidden\\par"
        "\\page\\pard Third page{\\footnote\\ftnalt \\pard The endnote.}\\par}");
    ASSERT_EQ(pdftools::pageCount(file), 3);
    EXPECT_EQ(pdftools::text(file, 1).simplified(), QStringLiteral("Title 1/3 First page1 1 First footnote."));
    EXPECT_EQ(pdftools::text(file, 2).simplified(),
              QStringLiteral("Running head Second page2 with nothing hidden 2 Second footnote. Page 2 of 3"));
    EXPECT_EQ(pdftools::text(file, 3).simplified(), QStringLiteral("Running head Third page1 1 The endnote. Page 3 of 3"));
}

TEST_F(NotesPdfTest, AFootnoteTakesItsRoomFromItsPagesText)
{
    std::string note = "{\\footnote \\pard Note line 1";
    for (int i = 2; i <= 10; ++i)
        note += "\\par Note line " + std::to_string(i);
    note += "}";
    const int withoutNote = lastLineOn(exported(lines(120, "")), 1);
    pdf.RichView().clear();
    const QString file = exported(lines(120, note));
    const int withNote = lastLineOn(file, 1);
    EXPECT_LT(withNote, withoutNote - 5);
    EXPECT_TRUE(pdftools::text(file, 1).contains(QLatin1String("Note line 10")));
    EXPECT_EQ(lastLineOn(file, 2), withNote + withoutNote) << "the next page has no note and all its room";
}
