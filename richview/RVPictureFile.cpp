/*
 * Reads a picture file for the document, refusing files over kMaxPictureFileBytes. It asks Qt's
 * readers which format the bytes' header shows. PNG, JPEG, BMP, GIF and SVG bytes are kept as they
 * are, other formats Qt reads are decoded and saved again as PNG, and bytes of no known format
 * keep the kind their file's extension names. readPictureFile also requires that the picture
 * actually decode.
 */
#include "RVPictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Returns nullopt so that callers whose result is an RVPicture can return it directly; readBytes
// returns another type, so it drops the result.
std::optional<RVPicture> fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// The kinds whose files the document keeps as they are, by the format names of Qt's readers and by
// the extensions of their files.
struct KeptFormat {
    const char *format;
    const char *extensions[2];
    RVPictureKind kind;
};
// SVGZ files are kept under the same Svg kind as SVG; a null second extension means the format has
// only one.
constexpr KeptFormat kKept[] = {
    {"png", {"png", nullptr}, RVPictureKind::Png}, {"jpeg", {"jpg", "jpeg"}, RVPictureKind::Jpeg},
    {"bmp", {"bmp", nullptr}, RVPictureKind::Bmp}, {"gif", {"gif", nullptr}, RVPictureKind::Gif},
    {"svg", {"svg", nullptr}, RVPictureKind::Svg}, {"svgz", {"svgz", nullptr}, RVPictureKind::Svg},
};

const KeptFormat *keptByFormat(const QByteArray &format)
{
    for (const KeptFormat &k : kKept)
        if (format == k.format)
            return &k;
    return nullptr;
}

// The comparison ignores case, so "JPEG" and "Jpg" both find the JPEG entry.
const KeptFormat *keptByExtension(const QString &extension)
{
    for (const KeptFormat &k : kKept)
        for (const char *e : k.extensions)
            if (e && extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
                return &k;
    return nullptr;
}

struct FileBytes {
    QByteArray bytes;
    QString name; // for messages
};

std::optional<FileBytes> readBytes(const QString &path, QString *error)
{
    FileBytes f{{}, QFileInfo(path).fileName()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("\"%1\" cannot be read: %2").arg(f.name, file.errorString()));
        return std::nullopt;
    }
    if (file.size() > kMaxPictureFileBytes) {
        fail(error, QStringLiteral("\"%1\" is too large for a picture.").arg(f.name));
        return std::nullopt;
    }
    // A file that grows while it is read is not read past the limit either.
    f.bytes = file.read(kMaxPictureFileBytes + 1);
    // Reading one byte past the limit tells a file that is just at the limit from one that grew
    // beyond it.
    if (f.bytes.size() > kMaxPictureFileBytes) {
        fail(error, QStringLiteral("\"%1\" is too large for a picture.").arg(f.name));
        return std::nullopt;
    }
    return f;
}

// The format Qt's readers recognise in the bytes, from their header only; empty for none.
QByteArray formatOf(QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    return QImageReader(&buffer).format();
}

// A picture of a format the document does not keep, as PNG; none when it cannot be decoded.
std::optional<RVPicture> asPng(QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The size comes from the header, before any decoding: 10000 × 10000 × 4 = 400,000,000 bytes
    // is over 2^28, so nothing is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > kMaxPictureDecodedBytes)
        return std::nullopt;
    // Qt's limit is in megabytes: 2^28 >> 20 = 256.
    reader.setAllocationLimit(int(kMaxPictureDecodedBytes >> 20));
    const QImage image = reader.read();
    RVPicture picture;
    // The PNG is written straight into the new picture's data; its kind stays at the default, Png.
    QBuffer png(&picture.data);
    png.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&png, "PNG"))
        return std::nullopt;
    return picture;
}

} // namespace

QStringList pictureFileFilters()
{
    return {QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.svg *.svgz)"), QStringLiteral("All Files (*)")};
}

std::optional<RVPicture> loadPictureFile(const QString &path, QString *error)
{
    std::optional<FileBytes> file = readBytes(path, error);
    if (!file)
        return std::nullopt;
    const QByteArray format = formatOf(file->bytes);
    if (const KeptFormat *kept = keptByFormat(format))
        return RVPicture{kept->kind, file->bytes, {}};
    // A recognised format that fails to convert falls through, and its bytes are kept to show as a
    // placeholder.
    if (!format.isEmpty())
        if (std::optional<RVPicture> converted = asPng(file->bytes))
            return converted;
    const KeptFormat *named = keptByExtension(QFileInfo(path).suffix());
    return RVPicture{named ? named->kind : RVPictureKind::Png, file->bytes, {}};
}

std::optional<RVPicture> readPictureFile(const QString &path, QString *error)
{
    std::optional<RVPicture> picture = loadPictureFile(path, error);
    if (!picture)
        return std::nullopt;
    const QString name = QFileInfo(path).fileName();
    const QSize size = declaredSize(*picture);
    if (!size.isValid() || size.isEmpty())
        return fail(error, QStringLiteral("\"%1\" is not a picture Tavlen can show.").arg(name));
    // A picture of exactly 8192 × 8192 (2^28 bytes) still passes, since only a larger total is
    // refused.
    if (qint64(size.width()) * size.height() * 4 > kMaxPictureDecodedBytes)
        return fail(error, QStringLiteral("\"%1\" has too many pixels (%2 × %3).").arg(name).arg(size.width()).arg(size.height()));
    if (decodePicture(*picture, kMaxPictureDecodedBytes).isNull())
        return fail(error, QStringLiteral("\"%1\" is damaged.").arg(name));
    return picture;
}
