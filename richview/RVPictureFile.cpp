#include "RVPictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QStringList pictureFileFilters()
{
    return {QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"), QStringLiteral("All Files (*)")};
}

std::optional<RVPicture> readPictureFile(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("\"%1\" cannot be read: %2").arg(name, file.errorString()));
        return std::nullopt;
    }
    if (file.size() > kMaxPictureFileBytes) {
        fail(error, QStringLiteral("\"%1\" is too large for a picture.").arg(name));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (format.isEmpty() || !size.isValid()) {
        fail(error, QStringLiteral("\"%1\" is not a picture Tavlen can show.").arg(name));
        return std::nullopt;
    }
    if (qint64(size.width()) * size.height() * 4 > kMaxPictureDecodedBytes) {
        fail(error, QStringLiteral("\"%1\" has too many pixels (%2 × %3).").arg(name).arg(size.width()).arg(size.height()));
        return std::nullopt;
    }
    RVPicture picture;
    if (format == "png" || format == "jpeg") {
        picture.kind = format == "png" ? RVPictureKind::Png : RVPictureKind::Jpeg;
        picture.data = bytes;
        if (!decodePicture(picture, kMaxPictureDecodedBytes).isNull())
            return picture;
    } else if (const QImage image = reader.read(); !image.isNull()) {
        QBuffer png(&picture.data);
        png.open(QIODevice::WriteOnly);
        if (image.save(&png, "PNG"))
            return picture;
    }
    fail(error, QStringLiteral("\"%1\" is damaged.").arg(name));
    return std::nullopt;
}
