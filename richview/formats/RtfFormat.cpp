/*
 * Loads, saves and inserts RTF: readRtfContent turns the bytes into RtfContent, insertRead puts
 * that at a cursor as one edit block, and only a whole-document load then takes the file's
 * background, page setup, end bookmark and page parts. RVProgressStep ranges share a caller's
 * progress out between reading and building.
 */
#include "RtfFormat.h"

#include "RVProgress.h"

#include "FileIO.h"
#include "LayoutDeferral.h"
#include "RVDocument.h"
#include "RtfBuilder.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextCursor>

namespace rvformats {
namespace {

// Removing the selection first makes the content replace it, and layout waits when the input is
// large. The result is false when progress asked to stop.
bool insertRead(RVDocument &doc, QTextCursor &cursor, const RtfReadResult &read, std::size_t size,
                RVProgress *progress = nullptr)
{
    const LayoutDeferral deferral(doc.textDocument(), qsizetype(size) >= LayoutDeferral::kBulkChange);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const bool whole = insertRtfContent(cursor, doc.style(), read.content, progress);
    cursor.endEditBlock();
    return whole;
}

// Always false, so a caller can end with `read.ok || failed(...)`; the reason is written only when
// an error string was given.
bool failed(const RtfReadResult &read, QString *error)
{
    if (error)
        *error = QStringLiteral("Cannot read the RTF document: %1").arg(read.error);
    return false;
}

// `wholeDocument`: the file's background (colour and picture) and page setup become the document's (not so for a file
// inserted into a document).
bool insertBytes(RVDocument &doc, QTextCursor &cursor, std::string_view bytes, bool wholeDocument, QString *error,
                 RVProgress *progress = nullptr)
{
    // Reading the file is the lesser part of the work; building the document the greater.
    RVProgressStep reading(progress, 0, 400), building(progress, 400, 1000);
    RtfReadResult read = readRtfContent(bytes, doc, reading.get());
    // A stop while building turns a sound read into a failure with its own reason; a read that had
    // already failed keeps its reason.
    if (!insertRead(doc, cursor, read, bytes.size(), building.get()) && read.ok) {
        read.ok = false;
        read.error = QStringLiteral("the reading was cancelled");
    }
    if (wholeDocument && read.background)
        doc.setBackground(*read.background);
    if (wholeDocument && read.backgroundPicture)
        doc.setBackgroundPicture(*read.backgroundPicture);
    if (wholeDocument && read.pageSetup)
        doc.setPageSetup(*read.pageSetup);
    if (wholeDocument && read.endCheckpoint)
        setEndCheckpoint(*doc.textDocument(), read.endCheckpoint);
    // Every page part is set from the read, so a part the file does not give replaces the
    // document's with whatever the read holds for it.
    if (wholeDocument)
        for (int part = 0; part <= kRVPagePartLast; ++part)
            doc.setPagePart(RVPagePart(part), read.pageParts[part]);
    return read.ok || failed(read, error);
}

} // namespace

bool readRtf(RVDocument &doc, std::string_view bytes, QString *error, RVProgress *progress)
{
    QTextDocument *d = doc.textDocument();
    // Undo is off only for this load and is then put back as it was; the cursor at the end makes
    // the file append.
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false); // a load is not an edit the user can take back
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    const bool ok = insertBytes(doc, c, bytes, true, error, progress);
    d->setUndoRedoEnabled(undo);
    return ok;
}

bool loadRtf(RVDocument &doc, const QString &path, int, int, QString *error, RVProgress *progress)
{
    RVProgressStep reading(progress, 0, 50), building(progress, 50, 1000);
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error, reading.get()))
        return false;
    // An empty file leaves the document untouched and counts as read.
    if (bytes.isEmpty())
        return true; // a new document
    return readRtf(doc, {bytes.constData(), std::size_t(bytes.size())}, error, building.get());
}

bool saveRtf(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress)
{
    RVProgressStep converting(progress, 0, 900), writing(progress, 900, 1000);
    const std::string rtf = writeRtf(doc, path, converting.get());
    // Short-circuit order: an empty result, or a stop after converting, means writeWholeFile is
    // never called.
    return !rtf.empty() && keepGoing(progress, 900, 1000) && writeWholeFile(path, rtf, error, false, writing.get());
}

bool insertRtfFile(RVDocument &doc, QTextCursor &cursor, const QString &path, QString *error)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error))
        return false;
    // The reader adds the styles it meets as it goes: a file that turns out damaged takes them back.
    const TRVStyle sheet = doc.style();
    // No progress here; the sheet copy goes back before anything is inserted when the read fails.
    const RtfReadResult read = readRtfContent({bytes.constData(), std::size_t(bytes.size())}, doc);
    if (!read.ok) {
        doc.style() = sheet;
        return failed(read, error);
    }
    insertRead(doc, cursor, read, std::size_t(bytes.size()));
    return true;
}

bool insertRtf(RVDocument &doc, QTextCursor &cursor, std::string_view bytes, QString *error)
{
    return insertBytes(doc, cursor, bytes, false, error);
}

} // namespace rvformats
