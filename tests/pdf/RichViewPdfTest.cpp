// TRichViewPDF: a document exported as A4 pages with 20 mm margins, its text, pictures, tables and
// bookmarks as PDF readers see them, and what it does with names, empty documents and failures.

#include "PdfTools.h"
#include "RVPicture.h"
#include "RVTableEditing.h"
#include "RecordingOpener.h"
#include "trvpdf.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextTable>
#include <optional>

namespace {

// Encodes the image into memory in the given format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Accepts near-red pixels, not only exact 255,0,0.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

} // namespace

class RichViewPdfTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingOpener opener;
    TRichViewPDF pdf{&opener};

    QString path(const QString &name) const { return dir.filePath(name); }
    QTextCursor end()
    {
        QTextCursor c(pdf.RichView().textDocument());
        c.movePosition(QTextCursor::End);
        return c;
    }
    // The first paragraph fills the document's existing empty block; later ones get a new block,
    // and only that new block takes the page break.
    void paragraph(const QString &text, bool pageBreak = false)
    {
        QTextCursor c = end();
        if (!pdf.RichView().textDocument()->isEmpty())
            c.insertBlock();
        if (pageBreak) {
            QTextBlockFormat f = c.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        }
        c.insertText(text);
    }
    // Puts the picture in a block of its own, always after a new break.
    void picture(const RVPicture &p)
    {
        QTextCursor c = end();
        c.insertBlock();
        insertPicture(c, p);
    }
};

TEST_F(RichViewPdfTest, DefaultsAreAnA4PageWithTwentyMillimetreMarginsAndNoBookmarks)
{
    // 595x842 points is A4 at 72 points to the inch.
    EXPECT_EQ(pdf.PageWidth(), 595);
    EXPECT_EQ(pdf.PageHeight(), 842);
    EXPECT_EQ(QList<int>({pdf.LeftMargin(), pdf.TopMargin(), pdf.RightMargin(), pdf.BottomMargin()}),
              QList<int>({20, 20, 20, 20}));
    EXPECT_FALSE(pdf.CreateOutlines());
    EXPECT_FALSE(pdf.AutoLaunch());
    EXPECT_TRUE(pdf.RichView().textDocument()->isEmpty());
}

TEST_F(RichViewPdfTest, AThreePageDocumentGivesThreeA4PagesItsTextAndABookmarkForEachPage)
{
    paragraph(QStringLiteral("Первый абзац первой страницы."));
    paragraph(QStringLiteral("Second paragraph, still on the first page."));
    paragraph(QStringLiteral("Вторая страница."), true);
    paragraph(QStringLiteral("Третья страница, последняя."), true);
    pdf.SetCreateOutlines(true);
    // The .rtf extension is replaced: report.pdf is written and nothing at report.rtf.
    pdf.Export(path(QStringLiteral("report.rtf")));

    const QString file = path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("report.rtf"))));
    EXPECT_TRUE(pdftools::checks(file));
    ASSERT_EQ(pdftools::pageCount(file), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pdftools::pageSize(file, page), QSizeF(595, 842));
    EXPECT_EQ(pdftools::text(file, 1).simplified(),
              QStringLiteral("Первый абзац первой страницы. Second paragraph, still on the first page."));
    EXPECT_EQ(pdftools::text(file, 2).simplified(), QStringLiteral("Вторая страница."));
    EXPECT_EQ(pdftools::text(file, 3).simplified(), QStringLiteral("Третья страница, последняя."));
    // Each entry is its title and page joined by ">", and a child is indented two spaces.
    EXPECT_EQ(pdftools::outline(file), (QStringList{QStringLiteral("Pages of report.pdf>1"), QStringLiteral("  Page 1>1"),
                                                    QStringLiteral("  Page 2>2"), QStringLiteral("  Page 3>3")}));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RichViewPdfTest, TheNamesExtensionIsReplacedByPdf)
{
    // A directory named a.b shows that a dot in a directory name is not taken for an extension.
    QDir(dir.path()).mkdir(QStringLiteral("a.b"));
    paragraph(QStringLiteral("Text"));
    const struct {
        const char *asked, *written;
    } cases[] = {
        {"notes.txt", "notes.pdf"}, {"plain", "plain.pdf"}, {"a.b/inside", "a.b/inside.pdf"},
        {"archive.tar.gz", "archive.tar.pdf"}, {"done.pdf", "done.pdf"},
    };
    for (const auto &c : cases) {
        pdf.Export(path(QLatin1String(c.asked)));
        EXPECT_TRUE(QFile::exists(path(QLatin1String(c.written)))) << c.asked;
    }
    // notes, plain, archive.tar and done in the directory itself; inside.pdf sits in a.b, which is
    // not listed among files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(RichViewPdfTest, TheTextStandsInsideTheMargins)
{
    paragraph(QStringLiteral("Margins"));
    pdf.Export(path(QStringLiteral("default.pdf")));
    pdf.SetLeftMargin(40);
    pdf.SetTopMargin(50);
    pdf.Export(path(QStringLiteral("wider.pdf")));
    // Rendered at 96 pixels per inch, 20 mm are 76 pixels; 40 mm are 151, 50 mm 189.
    const QImage narrow = pdftools::render(path(QStringLiteral("default.pdf")), 1, 96);
    const QImage wide = pdftools::render(path(QStringLiteral("wider.pdf")), 1, 96);
    // At 96 dpi A4 is about 793x1123 pixels; the strips inside the left and top margins must be
    // bare, with ink just inside their corner.
    EXPECT_EQ(pdftools::inkIn(narrow, QRect(0, 0, 76, 1123)), 0);
    EXPECT_EQ(pdftools::inkIn(narrow, QRect(0, 0, 793, 76)), 0);
    EXPECT_GT(pdftools::inkIn(narrow, QRect(76, 76, 40, 30)), 0);
    EXPECT_EQ(pdftools::inkIn(wide, QRect(0, 0, 151, 1123)), 0);
    EXPECT_EQ(pdftools::inkIn(wide, QRect(0, 0, 793, 189)), 0);
    EXPECT_GT(pdftools::inkIn(wide, QRect(151, 189, 40, 30)), 0);

    pdf.SetLeftMargin(110);
    pdf.SetRightMargin(110);
    // 110 mm plus 110 mm is wider than A4's 210 mm, so there is no width left for text; the export
    // throws and writes no file.
    EXPECT_THROW(pdf.Export(path(QStringLiteral("none.pdf"))), EPdfError);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.pdf"))));
}

TEST_F(RichViewPdfTest, PicturesGoInAtTheirOwnResolutionAndShowWhereTheyStand)
{
    paragraph(QStringLiteral("Pictures"));
    // 400 by 200 pixels shown at 100 by 50.
    picture({RVPictureKind::Png, encoded(filled({400, 200}, Qt::red), "PNG"), QSize(100, 50)});
    picture({RVPictureKind::Jpeg, encoded(filled({64, 32}, Qt::blue), "JPEG"), QSize()});
    pdf.Export(path(QStringLiteral("pictures.pdf")));
    const QString file = path(QStringLiteral("pictures.pdf"));
    // Each picture keeps its own pixel size; the JPEG stays JPEG data and the PNG becomes a plain
    // image.
    EXPECT_EQ(pdftools::pictures(file), (QStringList{QStringLiteral("400x200 image"), QStringLiteral("64x32 jpeg")}));

    const QImage page = pdftools::render(file, 1, 96);
    QRect red;
    // Grows a rectangle around every red pixel to find where the picture lands.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (isRed(page.pixel(x, y)))
                red |= QRect(x, y, 1, 1);
    // The picture starts at the 76-pixel left margin and measures its 100x50 display size within a
    // pixel or two; it lies below the top margin, under the "Pictures" paragraph.
    EXPECT_NEAR(red.left(), 76, 1);
    EXPECT_NEAR(red.width(), 100, 2);
    EXPECT_NEAR(red.height(), 50, 2);
    EXPECT_GT(red.top(), 76);
}

TEST_F(RichViewPdfTest, TableBordersAndCellsAreDrawn)
{
    paragraph(QStringLiteral("Таблица"));
    QTextCursor c = end();
    QTextTable *table = rvtable::insertTable(c, rvtable::RVNewTable{2, 2, 0, 1}, pdf.RichView().style().charFormat(0));
    ASSERT_TRUE(table);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Ячейка А1"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Ячейка Б2"));
    pdf.Export(path(QStringLiteral("table.pdf")));
    const QString file = path(QStringLiteral("table.pdf"));
    const QString text = pdftools::text(file);
    // The first cell's text comes before the second's; the next check is also needed, since a
    // missing text gives -1, which would pass this one.
    EXPECT_LT(text.indexOf(QStringLiteral("Ячейка А1")), text.indexOf(QStringLiteral("Ячейка Б2")));
    EXPECT_GE(text.indexOf(QStringLiteral("Ячейка А1")), 0);
    // The table fills the text's width: its borders are lines across all of it.
    const QImage page = pdftools::render(file, 1, 96);
    int ruled = 0;
    // A row counts as a border when more than 600 of the 630 pixels from x=80 carry ink; the text
    // width is about 793 minus twice 76, so 641 pixels.
    for (int y = 76; y < 300; ++y)
        if (pdftools::inkIn(page, QRect(80, y, 630, 1)) > 600)
            ++ruled;
    EXPECT_GE(ruled, 3) << "the top, middle and bottom borders";
}

TEST_F(RichViewPdfTest, AParagraphStylesBackgroundIsDrawnUnderItsText)
{
    // A copy of paragraph style 0 with a yellow background, added to the styles.
    RVParaStyle shaded = pdf.RichView().style().ParaStyles[0];
    shaded.backColor = rvColor(255, 255, 0);
    const int no = pdf.RichView().style().addParaStyleIfNeeded(shaded);
    paragraph(QStringLiteral("Plain"));
    paragraph(QStringLiteral("Shaded"));
    QTextCursor c = end();
    // Applies the shaded style to the last block, "Shaded", only.
    c.setBlockFormat(pdf.RichView().style().blockFormat(no));
    pdf.Export(path(QStringLiteral("shaded.pdf")));
    const QImage page = pdftools::render(path(QStringLiteral("shaded.pdf")), 1, 96);
    int yellow = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == qRgb(255, 255, 0))
                ++yellow;
    // More than 6000 exact-yellow pixels in the top 300 rows means a band across the text's width.
    EXPECT_GT(yellow, 600 * 10) << "a band across the text's width";
}

TEST_F(RichViewPdfTest, AnEmptyDocumentWritesNothing)
{
    QFile old(path(QStringLiteral("empty.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // AutoLaunch is on, but with no file written there is nothing to open.
    pdf.SetAutoLaunch(true);
    pdf.Export(path(QStringLiteral("empty.pdf")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RichViewPdfTest, APictureThatCannotBeDrawnStopsTheExportAndKeepsTheOldFile)
{
    QFile old(path(QStringLiteral("broken.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    paragraph(QStringLiteral("Before the picture"));
    // Bytes that no PNG decoder accepts.
    picture({RVPictureKind::Png, QByteArray("not a picture at all"), QSize(40, 40)});
    try {
        pdf.Export(path(QStringLiteral("broken.pdf")));
        FAIL() << "a picture that cannot be drawn was exported";
    } catch (const EPdfError &e) {
        // The message names the picture that failed.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Picture 1"))) << e.what();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Only the old file remains, so the failed export leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("broken.pdf")});
}

TEST_F(RichViewPdfTest, TheWaitCursorShowsWhileExportingAndGoesHoweverItEnds)
{
    paragraph(QStringLiteral("Cursor"));
    std::optional<Qt::CursorShape> during;
    // The opener calls this during the export's launch step, so it reads the cursor while the
    // export is still under way.
    opener.whileOpening = [&] {
        if (const QCursor *c = QGuiApplication::overrideCursor())
            during = c->shape();
    };
    pdf.SetAutoLaunch(true);
    pdf.Export(path(QStringLiteral("cursor.pdf")));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl::fromLocalFile(path(QStringLiteral("cursor.pdf")))});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A missing directory makes the export throw, and the override cursor is removed all the same.
    EXPECT_THROW(pdf.Export(path(QStringLiteral("missing/cursor.pdf"))), EPdfError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The export after a failed one works as the first did.
    pdf.Export(path(QStringLiteral("again.pdf")));
    EXPECT_EQ(pdftools::pageCount(path(QStringLiteral("again.pdf"))), 1);
}
