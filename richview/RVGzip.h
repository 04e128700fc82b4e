#pragma once
// Compressed SVG files (.svgz) are gzip streams. Qt's SVG reader inflates them without any bound: a
// file of two megabytes can unpack to gigabytes. Pictures inflate them here instead, up to a limit.

#include <QByteArray>
#include <optional>

bool isGzip(const QByteArray &bytes);

// The inflated content of the gzip stream (its members one after another); none when the stream is
// damaged or would inflate to more than `maxBytes`.
std::optional<QByteArray> gunzip(const QByteArray &bytes, qint64 maxBytes);
