#pragma once
// Picture files as the document keeps pictures: PNG and JPEG files with their own bytes, pictures
// of the other formats Qt reads turned into PNG.

#include "RVPicture.h"

#include <QString>
#include <QStringList>
#include <optional>

// The filters of a dialog that opens a picture file ("Pictures (*.png …)", "All Files (*)").
QStringList pictureFileFilters();

// The picture the file holds; none, with the reason, for a file that cannot be read, is larger than
// kMaxPictureFileBytes, is no picture, or declares more pixels than a picture may decode to.
std::optional<RVPicture> readPictureFile(const QString &path, QString *error);

constexpr qint64 kMaxPictureFileBytes = qint64(64) << 20;
