/*
 * Exports the source document to PDF. The document is copied through RTF into the paginator and
 * refused if any picture would show as a placeholder. It is then laid out to the text area the
 * margins leave and drawn page by page. BeginDoc must come before the paginator's init, which
 * measures on the drawing context's device, and every page is formatted before the first is drawn.
 * The paginator's copy is cleared however Export ends.
 */
#include "trvpdf.h"

#include "BusyCursor.h"
#include "DocumentFormats.h"
#include "MulDiv.h"
#include "RVPicture.h"
#include "RVScreenUnits.h"
#include "RtfFormat.h"
#include "RtfWriter.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// Millimetres as the screen's pixels (P / 25.4 a millimetre).
int pixelsOf(int millimetres)
{
    // Multiplies by P × 5 / 127, that is P / 25.4: 20 mm at 96 per inch is 20 × 480 / 127, about
    // 75.6 pixels.
    return MulDiv(millimetres, screenPixelsPerInch() * 5, 127);
}

QString withPdfExtension(const QString &fileName)
{
    // Drops as many characters from the end as extensionOf reports, then appends .pdf.
    return fileName.left(fileName.size() - rvformats::extensionOf(fileName).size()) + QStringLiteral(".pdf");
}

// A picture that shows as the placeholder on screen would go into the PDF as a grey box: refused.
void checkPictures(const QTextDocument &doc)
{
    // Counts the pictures met in document order from 1, so the message names which one failed.
    int number = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!pictureOf(format))
                continue;
            ++number;
            const QImage shown =
                doc.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
            if (isPlaceholder(shown))
                throw EPdfError(QStringLiteral("Picture %1 of the document (%2) cannot be drawn")
                                    .arg(number)
                                    .arg(pictureKindName(pictureOf(format)->kind))
                                    .toStdString());
        }
}

// The paginator's copy goes when the export ends, however it ends.
struct PaginatorRelease {
    TRVReportHelper &report;
    ~PaginatorRelease() { report.clear(); }
};

} // namespace

TRichViewPDF::TRichViewPDF(RVLinkOpener *opener)
    : FPDF(opener)
{
}

void TRichViewPDF::copyToPaginator()
{
    // Clearing first drops any earlier copy; the styles are set before the RTF is read, so the
    // reader finds them already in the sheet.
    FReport.clear();
    // The copy reads the source's styles into the same sheet, as one shared sheet would hold them.
    FReport.document().style() = FRichView.style();
    sharePictures(*FRichView.textDocument(), *FReport.document().textDocument());
    const std::string rtf = writeRtf(FRichView, QString());
    QString error;
    if (!rvformats::readRtf(FReport.document(), rtf, &error))
        throw EPdfError(QStringLiteral("The document could not be copied for its pages: %1").arg(error).toStdString());
}

void TRichViewPDF::Export(const QString &fileName)
{
    // An empty source returns before the file, the cursor or the paginator is touched, so nothing
    // is written.
    if (FRichView.textDocument()->isEmpty())
        return;
    // Declared before the copy is made, so a copy that throws is cleared too.
    const PaginatorRelease release{FReport};
    copyToPaginator();
    checkPictures(*FReport.document().textDocument());

    const int left = pixelsOf(FLeftMargin), top = pixelsOf(FTopMargin), right = pixelsOf(FRightMargin),
              bottom = pixelsOf(FBottomMargin);
    const QString name = withPdfExtension(fileName);
    FPDF.SetFileName(name);
    FPDF.SetAutoLaunch(FAutoLaunch);
    FPDF.SetPageSize(psCustom);
    FPDF.SetPageWidth(FPageWidth);
    FPDF.SetPageHeight(FPageHeight);
    // The margins are in screen pixels and come off the page size as the writer reports it once
    // the custom size is set.
    const int textWidth = FPDF.PageWidth() - left - right, textHeight = FPDF.PageHeight() - top - bottom;
    if (std::min({left, top, right, bottom}) < 0 || textWidth < 1 || textHeight < 1)
        throw EPdfError("The margins leave no room for text on the page");

    const BusyCursor busy;
    FPDF.BeginDoc();
    FReport.init(*FPDF.GetCanvas().device(), textWidth);
    const int root = FCreateOutlines
                         ? FPDF.AddOutline(QStringLiteral("Pages of ") + QFileInfo(name).fileName(), -1, 1, 0)
                         : -1;
    // Lays out every page first, so pageCount is final before drawing starts.
    while (FReport.formatNextPage(textHeight)) {
    }
    for (int page = 1; page <= FReport.pageCount(); ++page) {
        // The first page is open after BeginDoc; every later one needs NewPage before it is drawn.
        if (page > 1)
            FPDF.NewPage();
        if (FCreateOutlines)
            FPDF.AddOutline(QStringLiteral("Page %1").arg(page), root, page, 0);
        FReport.drawPageAt(left, top, page, FPDF.GetCanvas(), textHeight);
    }
    FPDF.EndDoc();
}
