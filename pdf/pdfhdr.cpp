/*
 * Implements TRolePDF on the RolePDF library calls. Setters keep the file name, document
 * information and page size in points, and BeginDoc passes them all to the library, followed by
 * NewPage, AddOutline and EndDoc. Each library result goes through checked, which turns a negative
 * value into EPdfError, and GetCanvas throws when no drawing context is open.
 */
#include "pdfhdr.h"

#include "MulDiv.h"
#include "RVLinkOpener.h"
#include "RVScreenUnits.h"
#include "rolepdf.h"

#include <QPainter>
#include <QUrl>
#include <cstring>
#include <utility>

namespace {

// Throws for a result the library gave as a failure.
int checked(int result, const QString &what)
{
    if (result >= 0)
        return result;
    // The library reports failure as a negated errno value, so -ENOSPC becomes the reason strerror
    // gives for ENOSPC.
    throw EPdfError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(-result))).toStdString());
}

} // namespace

// FOwnOpener is declared before FOpener, so it already exists when FOpener binds to it.
TRolePDF::TRolePDF(RVLinkOpener *opener)
    : FOwnOpener(opener ? nullptr : std::make_unique<RVDesktopOpener>())
    , FOpener(opener ? *opener : *FOwnOpener)
{
    SetPageSize(psA4);
}

TRolePDF::~TRolePDF() = default;

void TRolePDF::SetPageSize(TPageSize value)
{
    FPageSize = value;
    switch (value) {
    case psA4: FWidthPoints = 595, FHeightPoints = 842; break;
    case psLetter: FWidthPoints = 612, FHeightPoints = 792; break;
    case psLegal: FWidthPoints = 612, FHeightPoints = 1008; break;
    case psCustom: break;
    }
}

void TRolePDF::SetOrientation(TPageOrientation value)
{
    // Swaps only when the shape disagrees: 612 by 792 asked for landscape becomes 792 by 612.
    if ((value == poPortrait && FWidthPoints > FHeightPoints) || (value == poLandscape && FWidthPoints < FHeightPoints))
        std::swap(FWidthPoints, FHeightPoints);
}

int TRolePDF::PageWidth() const
{
    const int fromLibrary = RolePDFPageWidth();
    // Zero from the library means it cannot tell; then 595 points at 96 pixels per inch gives
    // MulDiv(595, 96, 72) = 793.
    return fromLibrary != 0 ? fromLibrary : MulDiv(FWidthPoints, screenPixelsPerInch(), 72);
}

int TRolePDF::PageHeight() const
{
    const int fromLibrary = RolePDFPageHeight();
    return fromLibrary != 0 ? fromLibrary : MulDiv(FHeightPoints, screenPixelsPerInch(), 72);
}

int TRolePDF::PageCount() const
{
    return RolePDFPageCount();
}

void TRolePDF::BeginDoc()
{
    const QByteArray file = FFileName.toUtf8(), title = FTitle.toUtf8(), author = FAuthor.toUtf8(),
                     subject = FSubject.toUtf8(), keywords = FKeywords.toUtf8(), creator = FCreator.toUtf8();
    checked(RolePDFBeginDoc("", file.constData(), title.constData(), author.constData(), subject.constData(),
                            keywords.constData(), creator.constData(), FWidthPoints, FHeightPoints),
            QStringLiteral("Cannot begin the PDF file \"%1\"").arg(FFileName));
}

void TRolePDF::NewPage()
{
    checked(RolePDFNewPage(), QStringLiteral("Cannot start a new page of \"%1\"").arg(FFileName));
}

void TRolePDF::EndDoc()
{
    checked(RolePDFEndDoc(), QStringLiteral("Cannot write the PDF file \"%1\"").arg(FFileName));
    // Reached only after the library has written the file, since checked throws first on failure.
    if (FAutoLaunch)
        FOpener.openUrl(QUrl::fromLocalFile(FFileName));
}

QPainter &TRolePDF::GetCanvas()
{
    auto *canvas = reinterpret_cast<QPainter *>(RolePDFGetDC());
    if (!canvas)
        throw EPdfError("No PDF document is open to draw on");
    return *canvas;
}

int TRolePDF::AddOutline(const QString &title, int parent, int page, int reserved)
{
    return checked(RolePDFAddOutline(title.toUtf8().constData(), parent, page, reserved),
                   QStringLiteral("Cannot add the outline entry \"%1\"").arg(title));
}
