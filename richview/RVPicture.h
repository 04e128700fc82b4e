#pragma once
// Pictures as document items. A picture keeps the bytes it was read from and their kind, so a
// file written again carries the same picture; Qt draws it from an image resource of the document.
// Metafiles cannot be drawn here, nor can damaged pictures and pictures too large to decode: they
// show as a grey box of their size and are kept as they came.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextImageFormat>
#include <optional>

class QTextCursor;
class QTextDocument;

// New kinds go at the end: files store the numbers.
enum class RVPictureKind { Png, Jpeg, Dib, Wmf, Emf, Bmp, Gif, Svg };
constexpr int kRVPictureKindLast = int(RVPictureKind::Svg);

// Where a picture stands in its line of text: its bottom on the baseline, its middle on the middle of
// the small letters, its top at the line's top or its bottom at the line's bottom.
enum class RVPictureAlign { Baseline, Middle, Top, Bottom };
constexpr int kRVPictureAlignLast = int(RVPictureAlign::Bottom);

struct RVPicture {
    RVPictureKind kind = RVPictureKind::Png;
    QByteArray data; // the picture's file bytes (a DIB without its file header, a metafile as it came)
    QSize size;      // display size in pixels; empty = the picture's own size
    RVPictureAlign align = RVPictureAlign::Baseline;
    bool operator==(const RVPicture &) const = default;
};

// "PNG", "Bitmap", "Windows metafile" …, as dialogs name the kinds.
QString pictureKindName(RVPictureKind kind);

namespace rvprop {
constexpr int PictureData = QTextFormat::UserProperty + 10; // QTextImageFormat: RVPicture::data
constexpr int PictureKind = QTextFormat::UserProperty + 11; // QTextImageFormat: int(RVPicture::kind)
} // namespace rvprop

// Inserts the picture at the cursor as one object item.
void insertPicture(QTextCursor &cursor, const RVPicture &picture);
// Gives `to` the images `from` shows its pictures with: the same pictures read into `to` afterwards
// (a copy of the document) share them instead of being decoded again.
void sharePictures(const QTextDocument &from, QTextDocument &to);

// The picture an object item holds (none for other items).
std::optional<RVPicture> pictureOf(const QTextCharFormat &format);
// Gives a picture item's format a display size (empty: the picture's own) and a place in the line.
void setPictureLayout(QTextImageFormat &format, QSize size, RVPictureAlign align);

// What one picture may take once decoded (four bytes a pixel) to be taken in from a file or drawn
// on its own, as a background is: 64 million pixels, more than any screen shows.
constexpr qint64 kMaxPictureDecodedBytes = qint64(1) << 28;

// The picture as an image when decoding it takes at most `maxBytes` (four bytes a pixel of the size its
// data declare); a null image for metafiles, damaged data and larger pictures.
QImage decodePicture(const RVPicture &picture, qint64 maxBytes);
// The size the picture's data declare, read from their header only; empty for metafiles and damaged data.
QSize declaredSize(const RVPicture &picture);
// A DIB as a bitmap file (with its file header), as other programs and image readers take it;
// empty when the DIB's header is damaged.
QByteArray bmpFromDib(const QByteArray &dib);
// What is shown in place of a picture that cannot be decoded, scaled to the picture's display size.
QImage placeholderImage();
// Whether an image is that placeholder (a document's image resource for a picture it could not decode).
bool isPlaceholder(const QImage &image);

// The rows of a device-dependent bitmap (as files written on Windows carry them) as a DIB, for the
// depths that need no device palette (1, 24 and 32 bits per pixel); empty for anything else.
// `widthBytes` is the length of a row in `bits` (0: the shortest that holds it).
QByteArray dibFromDeviceBitmap(const QByteArray &bits, int width, int height, int bitsPerPixel, int widthBytes);
