/*
 * Puts a file's content into a document at a cursor, after checking that the path is a regular
 * file of bounded size. RTF is inserted by its own reader. The native format and XML are read
 * whole and pasted first into a throwaway document carrying a copy of the style sheet, and into
 * the real document only if that succeeds. Text is decoded into paragraphs and inserted directly.
 */
#include "DocumentInsertion.h"

#include "FileIO.h"
#include "FormatDetection.h"
#include "RVDocument.h"
#include "RVText.h"
#include "RtfFormat.h"
#include "RvfDocumentIO.h"
#include "TextFormats.h"
#include "XmlFormat.h"

#include <QFileInfo>
#include <QTextCursor>

namespace rvformats {
namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A folder, a device or a pipe would be read without end (or not at all); only regular files go in.
bool insertable(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, QStringLiteral("\"%1\" does not exist").arg(path));
    if (!info.isFile())
        return fail(error, QStringLiteral("\"%1\" is a folder or a device, not a file").arg(path));
    // Shifting by 20 gives whole megabytes rounded down, so a 300.5 MB file reports "300 MB; at
    // most 256 MB".
    if (info.size() > kMaxInsertedFileBytes)
        return fail(error, QStringLiteral("\"%1\" is too large to be inserted (%2 MB; at most %3 MB)")
                               .arg(path)
                               .arg(info.size() >> 20)
                               .arg(kMaxInsertedFileBytes >> 20));
    return true;
}

// A scratch document the file is read into first, in the way it will be read into the real one,
// so that nothing reaches the real one unless all of it can.
using PasteReader = bool (*)(RVDocument &, QTextCursor &, const QByteArray &, const TRVFOptions &, QString *);

bool pasteRvf(RVDocument &doc, QTextCursor &cursor, const QByteArray &bytes, const TRVFOptions &options,
              QString *error)
{
    return readRvfBytes(doc, cursor, bytes, options, RvfReadMode::Paste, error);
}

bool pasteChecked(PasteReader paste, RVDocument &doc, QTextCursor &cursor, const QByteArray &bytes,
                  const TRVFOptions &options, QString *error)
{
    {
        // The scratch document gets a copy of the real style sheet, so the trial paste adds and
        // matches styles exactly as the real one will. The inner block destroys it before the real
        // document is touched.
        RVDocument scratch;
        scratch.style() = doc.style();
        QTextCursor c(scratch.textDocument());
        if (!paste(scratch, c, bytes, options, error))
            return false;
    }
    // Removing the selection inside the same edit block makes the replacement a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const bool ok = paste(doc, cursor, bytes, options, error);
    cursor.endEditBlock();
    return ok;
}

} // namespace

DocFormat insertionFormat(const QString &path, DocFormat requested)
{
    // Text requests are settled by the UTF-16 test alone; rich formats by the file's first bytes.
    if (requested == DocFormat::Text || requested == DocFormat::UnicodeText)
        return isUtf16File(path) ? DocFormat::UnicodeText : DocFormat::Text;
    return formatToRead(path, requested);
}

bool insertDocumentFile(RVDocument &doc, QTextCursor &cursor, const QString &path, DocFormat format, int textStyle,
                        const TRVFOptions &options, QString *error)
{
    if (!insertable(path, error))
        return false;
    // RTF is dispatched before the whole-file read, because its inserter is given the path rather
    // than bytes.
    if (format == DocFormat::Rtf)
        return insertRtfFile(doc, cursor, path, error);
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error))
        return false;
    switch (format) {
    case DocFormat::Rvf: return pasteChecked(pasteRvf, doc, cursor, bytes, options, error);
    case DocFormat::Xml: return pasteChecked(pasteXml, doc, cursor, bytes, options, error);
    case DocFormat::Text:
    case DocFormat::UnicodeText:
        rvtext::insertParagraphs(cursor, textFileParagraphs(bytes, format == DocFormat::UnicodeText),
                                 doc.style().charFormat(textStyle));
        return true;
    // Odt, Markdown and both HTML formats land here, since they can only be written.
    default:
        return fail(error, QStringLiteral("%1 files cannot be read by this version").arg(formatName(format)));
    }
}

} // namespace rvformats
