#include "TextFormats.h"

#include "FileIO.h"
#include "LayoutDeferral.h"
#include "RVDocument.h"
#include "RVProgress.h"
#include "RVText.h"
#include "TextFileContent.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

namespace rvformats {
namespace {

// Bytes (or characters) put in at a time when someone watches the progress: some tens of
// milliseconds of work.
constexpr qsizetype kSlice = 256 * 1024;

// A text file's paragraphs in pieces, each ending where a line of the file ends, decoded piece by
// piece: a large file is never held whole in both forms, and no step takes long.
class Pieces
{
public:
    // 8-bit text, `slice` bytes a piece or a little more.
    Pieces(std::string_view bytes, qsizetype slice) : bytes_(bytes), slice_(slice) {}
    // Decoded text, `slice` characters a piece.
    Pieces(QString text, qsizetype slice) : text_(std::move(text)), slice_(slice), decoded_(true) {}

    qint64 total() const { return decoded_ ? text_.size() : qint64(bytes_.size()); }
    qint64 done() const { return done_; }
    bool atEnd() const { return done_ >= total(); }
    QString next()
    {
        const qsizetype from = qsizetype(done_);
        if (decoded_) {
            done_ = std::min<qint64>(total(), from + slice_);
            return text_.sliced(from, qsizetype(done_) - from);
        }
        done_ = lineEndAfter(std::size_t(from) + std::size_t(slice_));
        return rvtext::paragraphsFrom1251(bytes_.substr(std::size_t(from), std::size_t(done_) - std::size_t(from)));
    }

private:
    // Just after a LF that no CR follows (CR LF, LF CR, CR and LF each end a line), at or after `at`.
    qint64 lineEndAfter(std::size_t at) const
    {
        for (; at < bytes_.size(); ++at)
            if (bytes_[at - 1] == '\n' && bytes_[at] != '\r')
                return qint64(at);
        return qint64(bytes_.size());
    }

    std::string_view bytes_;
    QString text_;
    qsizetype slice_;
    bool decoded_ = false;
    qint64 done_ = 0;
};

// Appends paragraphs at the end of the document without recording them for undo: a load is not an
// edit the user can take back. False when `progress` asked to stop.
bool appendParagraphs(RVDocument &doc, Pieces &pieces, int textStyle, int paraStyle, RVProgress *progress)
{
    QTextDocument *d = doc.textDocument();
    const bool wasEmpty = d->isEmpty();
    const bool undo = d->isUndoRedoEnabled();
    d->setUndoRedoEnabled(false);
    const LayoutDeferral deferral(d, pieces.total() >= LayoutDeferral::kBulkChange);
    const QTextCharFormat format = doc.style().charFormat(textStyle);
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    c.setBlockFormat(doc.style().blockFormat(paraStyle));
    c.setBlockCharFormat(format);
    bool goOn = true;
    while (!pieces.atEnd() && goOn) {
        c.insertText(pieces.next(), format);
        if (progress)
            goOn = progress->advance(pieces.done(), pieces.total());
    }
    c.endEditBlock();
    d->setUndoRedoEnabled(undo);
    if (wasEmpty && goOn)
        doc.setKnownItemCount(d->blockCount()); // one text run, or an empty paragraph, each
    return goOn;
}

QString decodeUtf16(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype n = bytes.size() / 2; // an odd last byte has no partner and is dropped
    bool bigEndian = false;
    qsizetype start = 0;
    if (n > 0 && p[0] == 0xFE && p[1] == 0xFF) {
        bigEndian = true;
        start = 1;
    } else if (n > 0 && p[0] == 0xFF && p[1] == 0xFE) {
        start = 1;
    }
    QString text(n - start, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = start; i < n; ++i) {
        const unsigned char a = p[2 * i], b = p[2 * i + 1];
        out[i - start] = QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
    }
    return text;
}

} // namespace

bool isUtf16File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size == 0 || size % 2 != 0)
        return false;
    const QByteArray head = file.read(2);
    if (head.size() != 2)
        return false;
    if ((uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE) || (uchar(head[0]) == 0xFE && uchar(head[1]) == 0xFF))
        return true;
    return file.read(qMin<qint64>(size - 2, 500)).contains('\0');
}

QString textFileParagraphs(const QByteArray &bytes, bool utf16)
{
    return utf16 ? rvtext::paragraphsFromUnicode(decodeUtf16(bytes))
                 : rvtext::paragraphsFrom1251({bytes.constData(), std::size_t(bytes.size())});
}

namespace {

bool loadTextFile(RVDocument &doc, const QString &path, bool utf16, int textStyle, int paraStyle, QString *error,
                  RVProgress *progress)
{
    RVProgressStep reading(progress, 0, 50), building(progress, 50, 1000);
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error, reading.get()))
        return false;
    progress = building.get();
    const qsizetype slice = progress ? kSlice : std::max<qsizetype>(1, bytes.size());
    Pieces pieces = utf16 ? Pieces(textFileParagraphs(bytes, true), slice)
                          : Pieces(std::string_view(bytes.constData(), std::size_t(bytes.size())), slice);
    if (pieces.atEnd() || appendParagraphs(doc, pieces, textStyle, paraStyle, progress))
        return true;
    if (error)
        *error = QStringLiteral("Reading was stopped.");
    return false;
}

} // namespace

bool loadText(RVDocument &doc, const QString &path, int textStyle, int paraStyle, QString *error, RVProgress *progress)
{
    return loadTextFile(doc, path, false, textStyle, paraStyle, error, progress);
}

bool loadUnicodeText(RVDocument &doc, const QString &path, int textStyle, int paraStyle, QString *error,
                     RVProgress *progress)
{
    return loadTextFile(doc, path, true, textStyle, paraStyle, error, progress);
}

namespace {

// UTF-16 LE after its byte-order mark, with CR LF line ends.
std::string bytesUtf16(QStringView text, RVProgress *progress)
{
    const std::u16string lines = rvtext::toUtf16Lines(text);
    std::string bytes;
    bytes.reserve(2 + lines.size() * 2);
    bytes += "\xFF\xFE";
    constexpr std::size_t kSlice = std::size_t(1) << 20;
    for (std::size_t from = 0; from < lines.size(); from += kSlice) {
        if (!keepGoing(progress, qint64(from), qint64(lines.size())))
            return {};
        for (std::size_t i = from, to = std::min(lines.size(), from + kSlice); i < to; ++i) {
            bytes += char(lines[i] & 0xFF);
            bytes += char(lines[i] >> 8);
        }
    }
    return bytes;
}

// The characters are taken from the document on the window's thread, a slice at a time; turning
// them into the file's bytes, writing these and letting go of both copies happen on a thread of their
// own, as for a hundred megabytes each of these is a wait of its own.
bool saveTextFile(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress,
                  std::string (*encode)(QStringView, RVProgress *))
{
    const QTextDocument &text = *doc.textDocument();
    RVProgressStep copy(progress, 0, 300), mark(progress, 300, 400);
    std::optional<QString> raw = rvtext::rawText(text, text.characterCount(), copy.get());
    if (raw)
        raw = textFileContent(doc, path, std::move(*raw), mark.get());
    if (!raw)
        return false;
    std::string bytes = runAsideWatched(
        [&](RVProgress *aside) {
            const QString characters = std::move(*raw);
            RVProgressStep convert(aside, 400, 900);
            return encode(characters, convert.get());
        },
        progress);
    if (!keepGoing(progress, 900, 1000))
        return false;
    return runAside(
        [&] {
            const std::string written = std::move(bytes);
            return writeWholeFile(path, written, error, false);
        },
        progress);
}

} // namespace

bool saveText(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress)
{
    return saveTextFile(doc, path, error, progress, rvtext::to1251);
}

bool saveUnicodeText(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress)
{
    return saveTextFile(doc, path, error, progress, bytesUtf16);
}

} // namespace rvformats
