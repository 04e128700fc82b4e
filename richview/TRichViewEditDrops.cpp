// What the editor takes in from a drop or a paste: the native format, RTF, pictures, web addresses
// (as hyperlinks), files (pictures as pictures, documents as Import reads them) and text.

#include "TRichViewEdit.h"

#include "DocumentInsertion.h"
#include "LayoutDeferral.h"
#include "RVBusyCursor.h"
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

// What of the offered data goes in: the first the editor can take, in this order.
enum class Dropped { Nothing, Native, Rtf, Picture, Urls, Text };

// Only regular files go in: a folder, a device or a pipe would be read without end, or not at all.
bool insertableUrl(const QUrl &url)
{
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).isFile() : url.isValid() && !url.isEmpty();
}

Dropped droppedKind(const QMimeData &source)
{
    if (source.hasFormat(QLatin1String(TRichViewEdit::kRvfMimeType)))
        return Dropped::Native;
    if (source.hasFormat(QLatin1String(TRichViewEdit::kRtfMimeType)))
        return Dropped::Rtf;
    if (source.hasImage())
        return Dropped::Picture;
    if (source.hasUrls()) {
        const QList<QUrl> urls = source.urls();
        return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), insertableUrl) ? Dropped::Urls
                                                                                         : Dropped::Nothing;
    }
    return source.hasText() ? Dropped::Text : Dropped::Nothing;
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

std::optional<RVPicture> pictureOf(const QImage &image, QString *error)
{
    if (image.isNull() || qint64(image.width()) * image.height() * 4 > kMaxPictureDecodedBytes) {
        *error = QStringLiteral("The picture is empty or has too many pixels.");
        return std::nullopt;
    }
    RVPicture picture;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

} // namespace

bool TRichViewEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return droppedKind(*source) != Dropped::Nothing;
}

// Everything that comes in is made of the document's own items: the native format as it is, RTF
// through its reader (its formatting becomes text styles), a picture as a picture item, anything
// else as plain text in the caret's style. Qt's own HTML import would bring in formatting that
// belongs to no style, which no format of ours could store.
void TRichViewEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || droppedKind(*source) == Dropped::Nothing)
        return;
    QStringList failures;
    const QTextCursor selection = textCursor();
    int end = 0;
    qint64 extent = selection.selectionEnd() - selection.selectionStart();
    // The data are taken from the source once: another program's may be large and slow to get.
    const auto edit = [&](qint64 size, const std::function<void(QTextCursor &)> &insert) {
        const RVBusyCursor busy(size);
        extent += size;
        editAsOneStep(qsizetype(extent), [&](QTextCursor &c) {
            c.setPosition(selection.selectionStart());
            c.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
            insert(c);
            end = c.position();
        });
    };
    const int textStyle = curTextStyleNo();
    QString error;
    switch (droppedKind(*source)) {
    case Dropped::Nothing: return;
    case Dropped::Native: {
        const QByteArray bytes = source->data(QLatin1String(kRvfMimeType));
        edit(bytes.size(), [&](QTextCursor &c) {
            c.removeSelectedText();
            // A damaged clipboard puts in what could be read; there is no one to tell but the log.
            if (!readRvfBytes(doc_, c, bytes, rvfOptions_, RvfReadMode::Paste, &error))
                qWarning("%s", qPrintable(error));
        });
        break;
    }
    case Dropped::Rtf: {
        const QByteArray bytes = source->data(QLatin1String(kRtfMimeType));
        edit(bytes.size(), [&](QTextCursor &c) {
            if (!rvformats::insertRtf(doc_, c, {bytes.constData(), std::size_t(bytes.size())}, &error))
                qWarning("%s", qPrintable(error));
        });
        break;
    }
    case Dropped::Picture: {
        const std::optional<RVPicture> picture = pictureOf(qvariant_cast<QImage>(source->imageData()), &error);
        if (!picture) {
            failures << error;
            break;
        }
        edit(picture->data.size(), [&](QTextCursor &c) {
            c.removeSelectedText();
            insertPicture(c, *picture);
        });
        break;
    }
    case Dropped::Urls: {
        const QList<QUrl> urls = source->urls();
        edit(bytesOf(urls), [&](QTextCursor &c) {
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
        });
        break;
    }
    case Dropped::Text: {
        const QString text = rvtext::paragraphsFromUnicode(source->text());
        edit(text.size(), [&](QTextCursor &c) { rvtext::insertParagraphs(c, text, doc_.style().charFormat(textStyle)); });
        break;
    }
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
