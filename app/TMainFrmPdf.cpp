// File > Export To PDF: the document's saved RTF file as PDF pages, with a bookmark for each.

#include "TMainFrm.h"

#include "Errors.h"
#include "RtfFormat.h"
#include "trvpdf.h"

#include <QFileInfo>

void TMainFrm::actExportToPDFExecute()
{
    // Only a document saved as RTF: the PDF shows the file, not the edits made since.
    if (FileName.isEmpty() || rvformats::extensionOf(FileName) != QLatin1String(".rtf"))
        return;
    TRichViewPDF pdf;
    pdf.SetCreateOutlines(true);
    // A file that cannot be read (a missing one would read as an empty document) is an error, and
    // no target is asked for.
    QString error = QStringLiteral("Cannot open file \"%1\" for reading: it does not exist").arg(FileName);
    if (!QFileInfo::exists(FileName) || !rvformats::loadRtf(pdf.RichView(), FileName, 0, 0, &error))
        throw ELoadError(error.toStdString());

    // The dialog keeps the last name chosen; at first it opens in the document's folder.
    FileDialogRequest request{{QStringLiteral("Documents PDF (*.pdf)")}, 1, QFileInfo(FileName).absolutePath(), {},
                              QStringLiteral("pdf")};
    if (!savePdfDlg_.isEmpty())
        request.folder = QFileInfo(savePdfDlg_).absolutePath(), request.fileName = QFileInfo(savePdfDlg_).fileName();
    const FileDialogResult chosen = interaction_.saveFile(this, request);
    if (!chosen.accepted)
        return;
    savePdfDlg_ = chosen.fileName;
    pdf.Export(chosen.fileName);
}
