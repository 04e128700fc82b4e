#pragma once
// TRichViewPDF: a document exported to PDF, one page after another. It holds the source document
// (the caller fills it) and a paginator with a private copy of it, made through RTF in memory; the
// copy is laid out for the page's text and each page is drawn on the PDF library's drawing context,
// with a bookmark for every page when asked.

#include "RVDocument.h"
#include "RVReportHelper.h"
#include "pdfhdr.h"

class TRichViewPDF
{
public:
    explicit TRichViewPDF(RVLinkOpener *opener = nullptr);

    // The source document.
    RVDocument &RichView() { return FRichView; }

    // The page in points, its margins in millimetres.
    int PageWidth() const { return FPageWidth; }
    void SetPageWidth(int points) { FPageWidth = points; }
    int PageHeight() const { return FPageHeight; }
    void SetPageHeight(int points) { FPageHeight = points; }
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int mm) { FLeftMargin = mm; }
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int mm) { FTopMargin = mm; }
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int mm) { FRightMargin = mm; }
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int mm) { FBottomMargin = mm; }
    // A bookmark tree: "Pages of NAME.pdf" with "Page 1", "Page 2" … under it.
    bool CreateOutlines() const { return FCreateOutlines; }
    void SetCreateOutlines(bool value) { FCreateOutlines = value; }
    bool AutoLaunch() const { return FAutoLaunch; }
    void SetAutoLaunch(bool value) { FAutoLaunch = value; }

    // Writes the source document to `fileName` with its extension replaced by ".pdf". A document
    // without content writes nothing. Throws EPdfError when no PDF can be made (the file that was
    // there is then untouched), among others for a picture that cannot be drawn. The wait cursor
    // shows meanwhile.
    void Export(const QString &fileName);

private:
    void copyToPaginator();

    RVDocument FRichView;
    TRVReportHelper FReport;
    TRolePDF FPDF;
    int FPageWidth = 595, FPageHeight = 842;
    int FLeftMargin = 20, FTopMargin = 20, FRightMargin = 20, FBottomMargin = 20;
    bool FCreateOutlines = false, FAutoLaunch = false;
};
