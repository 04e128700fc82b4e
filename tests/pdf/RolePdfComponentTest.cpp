// TRolePDF: page sizes and their turning, the drawing size, the shell's open after the end, and
// refusals that become errors with their reasons.

#include "MulDiv.h"
#include "PdfTools.h"
#include "RecordingOpener.h"
#include "pdfhdr.h"

#include <QPainter>

namespace {

// Packs the page width and height into one QSize, so a single EXPECT_EQ compares both and a
// failure prints both numbers.
QSize drawingSize(const TRolePDF &pdf)
{
    return {pdf.PageWidth(), pdf.PageHeight()};
}

} // namespace

TEST(MulDivTest, RoundsToTheNearestAndRefusesWhatDoesNotFit)
{
    // Each row is number × numerator / denominator rounded to the nearest, with halves going away
    // from zero: 20 × 480 / 127 is 75.59, giving 76; 1 / 2 gives 1, −1 / 2 gives −1 and −3 / 2
    // gives −2; 7 × 3 / −2 is −10.5, giving −11; a zero denominator gives −1. INT_MAX × 2 / 1 does
    // not fit and gives −1, but INT_MAX × 2 / 2 gives INT_MAX, so the product is not confined to
    // int as long as the quotient fits.
    const struct {
        int number, numerator, denominator, result;
    } cases[] = {
        {20, 96 * 5, 127, 76}, {595, 96, 72, 793}, {842, 96, 72, 1123}, {1, 1, 2, 1},
        {-1, 1, 2, -1},        {-3, 1, 2, -2},     {7, 3, -2, -11},     {5, 1, 0, -1},
        {INT_MAX, 2, 1, -1},   {INT_MAX, 2, 2, INT_MAX},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(RolePdfComponentTest, PageSizesAndOrientationGiveTheDrawingSize)
{
    // A new component starts on A4. That is 595 × 842 points, and at 96 / 72 it becomes 793 × 1123
    // pixels, the same numbers as the MulDiv cases above.
    TRolePDF pdf;
    EXPECT_EQ(pdf.PageSize(), psA4);
    EXPECT_EQ(drawingSize(pdf), QSize(793, 1123)) << "A4 at 96 pixels per inch";
    // Letter is 612 × 792 points, or 816 × 1056 pixels, and Legal is 612 × 1008, or 816 × 1344.
    // Landscape swaps the two sides. The last row brings the component back to its A4 portrait
    // start.
    const struct {
        TPageSize size;
        TPageOrientation orientation;
        QSize drawing;
    } cases[] = {
        {psLetter, poPortrait, {816, 1056}}, {psLegal, poPortrait, {816, 1344}}, {psA4, poLandscape, {1123, 793}},
        {psLegal, poLandscape, {1344, 816}}, {psA4, poPortrait, {793, 1123}},
    };
    for (const auto &c : cases) {
        pdf.SetPageSize(c.size);
        // The size is set before the orientation in each row, and the orientation read back must
        // be the one set.
        pdf.SetOrientation(c.orientation);
        EXPECT_EQ(drawingSize(pdf), c.drawing) << int(c.size) << " " << int(c.orientation);
        EXPECT_EQ(pdf.Orientation(), c.orientation);
    }
    // Custom sizes stay as written; a square page turns neither way.
    pdf.SetPageSize(psCustom);
    pdf.SetPageWidth(300);
    pdf.SetPageHeight(300);
    pdf.SetOrientation(poLandscape);
    // 300 points is 400 pixels, so a 300 × 300 custom page draws at 400 × 400 whichever way it is
    // turned.
    EXPECT_EQ(drawingSize(pdf), QSize(400, 400));
    // With width 900 (1200 pixels) and height 300 (400 pixels), portrait puts the longer side
    // upright and gives 400 × 1200.
    pdf.SetPageWidth(900);
    pdf.SetOrientation(poPortrait);
    EXPECT_EQ(drawingSize(pdf), QSize(400, 1200));
}

TEST(RolePdfComponentTest, TheFinishedFileIsOpenedOnTheDesktopOnlyWhenAsked)
{
    QTemporaryDir dir;
    RecordingOpener opener;
    // The opener records each URL it is asked to open, so the test sees what would reach the
    // desktop without opening anything.
    TRolePDF pdf(&opener);
    // One component makes both documents in turn: first quiet.pdf without launch, then
    // launched.pdf with it.
    for (const bool launch : {false, true}) {
        pdf.SetFileName(dir.filePath(launch ? QStringLiteral("launched.pdf") : QStringLiteral("quiet.pdf")));
        pdf.SetAutoLaunch(launch);
        pdf.BeginDoc();
        // BeginDoc opens the first page, NewPage adds a second, and the first outline entry, which
        // has parent −1, gets index 0.
        EXPECT_EQ(pdf.PageCount(), 1);
        pdf.GetCanvas().drawText(QPointF(20, 20), QStringLiteral("Text"));
        pdf.NewPage();
        EXPECT_EQ(pdf.AddOutline(QStringLiteral("Root"), -1, 1), 0);
        pdf.EndDoc();
        EXPECT_EQ(pdf.PageCount(), 2);
    }
    // Only the launched file reaches the opener, as a local-file URL.
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("launched.pdf")))});
    // The quiet file is still written in full, with both pages.
    EXPECT_EQ(pdftools::pageCount(dir.filePath(QStringLiteral("quiet.pdf"))), 2);
}

TEST(RolePdfComponentTest, ACallTheLibraryRefusesThrowsWithItsReason)
{
    QTemporaryDir dir;
    TRolePDF pdf;
    // The folder "missing" does not exist inside the temporary directory, so the library refuses
    // to begin. The error text must carry both the path and the system's reason.
    pdf.SetFileName(dir.filePath(QStringLiteral("missing/out.pdf")));
    try {
        pdf.BeginDoc();
        FAIL() << "begun in a missing folder";
    } catch (const EPdfError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("missing/out.pdf")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("No such file or directory"))) << e.what();
    }
    // No document was begun, so each later call throws instead of acting on nothing.
    EXPECT_THROW(pdf.GetCanvas(), EPdfError);
    EXPECT_THROW(pdf.NewPage(), EPdfError);
    EXPECT_THROW(pdf.AddOutline(QStringLiteral("Root"), -1, 1), EPdfError);
    EXPECT_THROW(pdf.EndDoc(), EPdfError);
}
