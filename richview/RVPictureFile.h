#pragma once
// Picture files as the document keeps pictures: PNG, JPEG, BMP, GIF and SVG files with their own
// bytes, pictures of the other formats Qt reads turned into PNG.

#include "RVPicture.h"

#include <QString>
#include <QStringList>
#include <optional>

// The filters of a dialog that opens a picture file ("Pictures (*.png …)", "All Files (*)").
QStringList pictureFileFilters();

// The picture the file holds, for an item of the document: whatever its bytes hold, they are kept,
// and what cannot be decoded (damaged, no picture at all, too many pixels) shows as a placeholder.
// Bytes of no format Qt recognises keep the kind the file's name says (PNG for other names). None,
// with the reason, only for a file that cannot be read or is larger than kMaxPictureFileBytes.
std::optional<RVPicture> loadPictureFile(const QString &path, QString *error);

// The picture the file holds, for a picture shown on its own (the background): none, with the
// reason, also for a file that is no picture, is damaged, or declares more pixels than a picture
// may decode to.
std::optional<RVPicture> readPictureFile(const QString &path, QString *error);

constexpr qint64 kMaxPictureFileBytes = qint64(64) << 20;
