// What the editor takes in from a drop or a paste: the native format, RTF, pictures, web addresses
// (as hyperlinks), files (pictures as pictures, documents as Import reads them) and text.

#include "TRichViewEdit.h"

#include "ClipboardFormats.h"
#include "DocumentInsertion.h"
#include "LayoutDeferral.h"
#include "BusyCursor.h"
#include "RVHyperlinks.h"
#include "RVPicture.h"
#include "RVPictureFile.h"
#include "RVText.h"
#include "RtfFormat.h"
#include "RvfDocumentIO.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

namespace {

// How offered data go in: as a paste does (the native format, RTF, a picture, text or HTML), or, for
// web addresses and files that come without any of the first three, one by one.
enum class Dropped { Nothing, Pasted, Urls };

// Only regular files go in: a folder, a device or a pipe would be read without end, or not at all.
bool insertableUrl(const QUrl &url)
{
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).isFile() : url.isValid() && !url.isEmpty();
}

Dropped droppedKind(const QMimeData &source)
{
    const std::optional<RVPasteFormat> pasted = defaultPasteFormat(source);
    if (pasted == RVPasteFormat::Native || pasted == RVPasteFormat::Rtf || pasted == RVPasteFormat::Picture)
        return Dropped::Pasted;
    if (source.hasUrls()) {
        const QList<QUrl> urls = source.urls();
        return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), insertableUrl) ? Dropped::Urls
                                                                                         : Dropped::Nothing;
    }
    return pasted ? Dropped::Pasted : Dropped::Nothing;
}

// A file Qt reads as a picture by its name; what it holds is checked when it is read.
bool isPictureFile(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

qint64 bytesOf(const QList<QUrl> &urls)
{
    qint64 total = 0;
    for (const QUrl &url : urls)
        total += url.isLocalFile() ? QFileInfo(url.toLocalFile()).size() : url.toString().size();
    return total;
}

} // namespace

bool TRichViewEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return droppedKind(*source) != Dropped::Nothing;
}

// Everything that comes in is made of the document's own items (see pasteAs); web addresses become
// hyperlinks and files go in as pictures or as Import reads them.
void TRichViewEdit::insertFromMimeData(const QMimeData *source)
{
    const Dropped kind = droppedKind(*source);
    if (isReadOnly() || kind == Dropped::Nothing)
        return;
    QString error;
    if (kind == Dropped::Pasted) {
        // What could be read goes in; the rest is told.
        if (!pasteAs(*source, *defaultPasteFormat(*source), &error))
            emit insertionFailed(error);
        return;
    }
    const QList<QUrl> urls = source->urls();
    const QTextCursor selection = textCursor();
    const qint64 extent = selection.selectionEnd() - selection.selectionStart() + bytesOf(urls);
    const int textStyle = curTextStyleNo();
    QStringList failures;
    int end = 0;
    {
        const BusyCursor busy(extent);
        editAsOneStep(qsizetype(extent), [&](QTextCursor &c) {
            c.setPosition(selection.selectionStart());
            c.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
            c.removeSelectedText();
            // One paragraph each; a file that does not go in leaves no empty paragraph behind.
            bool any = false;
            for (const QUrl &url : urls) {
                const int before = c.position();
                if (any)
                    c.insertBlock();
                if (insertUrl(c, url, textStyle, failures)) {
                    any = true;
                } else if (any) {
                    c.setPosition(before, QTextCursor::KeepAnchor);
                    c.removeSelectedText();
                }
            }
            end = c.position();
        });
    }
    // After a bulk change the caret stays where the edit left it, unscrolled (see insertText).
    if (extent < LayoutDeferral::kBulkChange) {
        QTextCursor caret = textCursor();
        caret.setPosition(end);
        setTextCursor(caret);
        ensureCursorVisible();
    }
    if (!failures.isEmpty())
        emit insertionFailed(failures.join(QLatin1Char('\n')));
}

bool TRichViewEdit::insertUrl(QTextCursor &cursor, const QUrl &url, int textStyle, QStringList &failures)
{
    QString error;
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        if (isPictureFile(path)) {
            if (const std::optional<RVPicture> picture = readPictureFile(path, &error)) {
                insertPicture(cursor, *picture);
                return true;
            }
        } else {
            const rvformats::DocFormat format =
                rvformats::insertionFormat(path, rvformats::formatByExtension(path, true));
            if (rvformats::insertDocumentFile(doc_, cursor, path, format, textStyle, rvfOptions_, &error))
                return true;
        }
        failures << error;
        return false;
    }
    // A web address becomes a hyperlink showing the address, as the document's link hook decides;
    // without a hook, by the rule the hyperlink command follows.
    const QString target = url.toString(QUrl::FullyEncoded);
    int styleNo = textStyle;
    QString tag;
    if (doc_.OnReadHyperlink)
        doc_.OnReadHyperlink(target, QString(), RVLinkFormat::URL, styleNo, tag);
    else
        rvlinks::readHyperlink(doc_.style(), target, RVLinkFormat::URL, styleNo, tag);
    QTextCharFormat format = doc_.style().charFormat(styleNo);
    if (!tag.isEmpty())
        rvlinks::setLinkTarget(format, tag);
    cursor.insertText(url.toDisplayString(), format);
    return true;
}
