#pragma once
// TRolePDF: the program's side of the PDF library. It keeps the document's properties and page size,
// works out the drawing size, hands out a canvas bound to the library's drawing context for the
// current page, and passes begin, new page, outline and end on to the library. A call the library
// refuses (a folder that cannot be written, a full disk) throws EPdfError, with the reason.

#include "EPdfError.h"

#include <QString>
#include <memory>

class QPainter;
class RVLinkOpener;

enum TPageSize { psCustom, psA4, psLetter, psLegal };
enum TPageOrientation { poPortrait, poLandscape };

class TRolePDF
{
public:
    // `opener` opens the finished file when AutoLaunch is set; the desktop's when none is given.
    explicit TRolePDF(RVLinkOpener *opener = nullptr);
    ~TRolePDF();
    TRolePDF(const TRolePDF &) = delete;
    TRolePDF &operator=(const TRolePDF &) = delete;

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }
    // The document information; this program leaves them empty.
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }
    const QString &Author() const { return FAuthor; }
    void SetAuthor(const QString &value) { FAuthor = value; }
    const QString &Subject() const { return FSubject; }
    void SetSubject(const QString &value) { FSubject = value; }
    const QString &Keywords() const { return FKeywords; }
    void SetKeywords(const QString &value) { FKeywords = value; }
    const QString &Creator() const { return FCreator; }
    void SetCreator(const QString &value) { FCreator = value; }

    // psA4 makes the page 595 by 842 points, psLetter 612 by 792, psLegal 612 by 1008; psCustom
    // leaves the size as it is.
    TPageSize PageSize() const { return FPageSize; }
    void SetPageSize(TPageSize value);
    // Written in points; read as the drawing size in the drawing context's units: the library's
    // when it can tell, else the points at the screen's pixels per inch.
    int PageWidth() const;
    void SetPageWidth(int points) { FWidthPoints = points; }
    int PageHeight() const;
    void SetPageHeight(int points) { FHeightPoints = points; }
    // Portrait turns a page wider than tall, landscape one taller than wide; a square page stays.
    TPageOrientation Orientation() const { return FWidthPoints > FHeightPoints ? poLandscape : poPortrait; }
    void SetOrientation(TPageOrientation value);
    int PageCount() const;
    // Opens the file on the desktop once the document is finished.
    bool AutoLaunch() const { return FAutoLaunch; }
    void SetAutoLaunch(bool value) { FAutoLaunch = value; }

    void BeginDoc();
    void NewPage();
    void EndDoc();
    // The canvas of the current page: the library's drawing context, asked for anew on every call.
    QPainter &GetCanvas();
    // The entry's handle, for entries under it; `parent` -1 for the top level, `page` from 1.
    int AddOutline(const QString &title, int parent, int page, int reserved = 0);

private:
    QString FFileName, FTitle, FAuthor, FSubject, FKeywords, FCreator;
    TPageSize FPageSize = psCustom;
    int FWidthPoints = 0, FHeightPoints = 0;
    bool FAutoLaunch = false;
    std::unique_ptr<RVLinkOpener> FOwnOpener;
    RVLinkOpener &FOpener;
};
