// The order in which an export calls the PDF library, seen through the linker's wrapping of the
// library's entry points (this program is linked with --wrap for each of them).

#include "rolepdf.h"
#include "trvpdf.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {
// The wrappers append here in call order; each check clears it before its export.
std::vector<std::string> calls;
}

extern "C" {
// Under --wrap, calls to X reach __wrap_X, and __real_X names the library's own X; these
// declarations let each wrapper forward its call.
int __real_RolePDFBeginDoc(const char *, const char *, const char *, const char *, const char *, const char *,
                           const char *, int, int);
uintptr_t __real_RolePDFGetDC(void);
int __real_RolePDFNewPage(void);
int __real_RolePDFAddOutline(const char *, int, int, int);
int __real_RolePDFEndDoc(void);
int __real_RolePDFPageCount(void);
int __real_RolePDFPageWidth(void);
int __real_RolePDFPageHeight(void);

int __wrap_RolePDFBeginDoc(const char *lead, const char *file, const char *title, const char *author,
                           const char *subject, const char *keywords, const char *creator, int width, int height)
{
    // Logs the lead string, the page size and the five metadata strings run together; the file
    // name is left out of the log.
    calls.push_back("BeginDoc '" + std::string(lead) + "' " + std::to_string(width) + "x" + std::to_string(height)
                    + " '" + title + author + subject + keywords + creator + "'");
    // Forwarding keeps the export doing the same thing it would do unwrapped.
    return __real_RolePDFBeginDoc(lead, file, title, author, subject, keywords, creator, width, height);
}
uintptr_t __wrap_RolePDFGetDC(void)
{
    calls.push_back("GetDC");
    return __real_RolePDFGetDC();
}
int __wrap_RolePDFNewPage(void)
{
    calls.push_back("NewPage");
    return __real_RolePDFNewPage();
}
int __wrap_RolePDFAddOutline(const char *title, int parent, int page, int reserved)
{
    // Logs the title, the parent, the page and the fourth argument.
    calls.push_back("AddOutline " + std::string(title) + " " + std::to_string(parent) + " " + std::to_string(page) + " "
                    + std::to_string(reserved));
    return __real_RolePDFAddOutline(title, parent, page, reserved);
}
int __wrap_RolePDFEndDoc(void)
{
    calls.push_back("EndDoc");
    return __real_RolePDFEndDoc();
}
int __wrap_RolePDFPageCount(void)
{
    calls.push_back("PageCount");
    return __real_RolePDFPageCount();
}
int __wrap_RolePDFPageWidth(void)
{
    calls.push_back("PageWidth");
    return __real_RolePDFPageWidth();
}
int __wrap_RolePDFPageHeight(void)
{
    calls.push_back("PageHeight");
    return __real_RolePDFPageHeight();
}
} // extern "C"

TEST(PdfCallOrderTest, AThreePageExportCallsTheLibraryInItsFixedOrder)
{
    QTemporaryDir dir;
    TRichViewPDF pdf;
    pdf.SetCreateOutlines(true);
    QTextCursor c(pdf.RichView().textDocument());
    c.insertText(QStringLiteral("One"));
    // Two more paragraphs, each forced onto a new page, make three pages.
    for (const char *text : {"Two", "Three"}) {
        c.insertBlock();
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
        c.insertText(QLatin1String(text));
    }
    calls.clear();
    // Asked for order.txt, the export writes order.pdf, the name the top bookmark shows.
    pdf.Export(dir.filePath(QStringLiteral("order.txt")));
    // The page size is read first; then each page takes a device context after its bookmark, with
    // NewPage only before pages 2 and 3; the top bookmark has parent -1 and each page's bookmark
    // has parent 0; EndDoc comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "PageWidth", "PageHeight", "BeginDoc '' 595x842 ''", "GetDC",
                         "AddOutline Pages of order.pdf -1 1 0",
                         "AddOutline Page 1 0 1 0", "GetDC",
                         "NewPage", "AddOutline Page 2 0 2 0", "GetDC",
                         "NewPage", "AddOutline Page 3 0 3 0", "GetDC",
                         "EndDoc"}));
    // Without outlines, no outline calls; an empty document calls nothing at all.
    pdf.SetCreateOutlines(false);
    calls.clear();
    pdf.Export(dir.filePath(QStringLiteral("plain.pdf")));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string &s) { return s.starts_with("AddOutline"); }), 0);
    calls.clear();
    TRichViewPDF empty;
    empty.Export(dir.filePath(QStringLiteral("empty.pdf")));
    // An empty document makes no library call at all.
    EXPECT_TRUE(calls.empty());
}
