#pragma once
// Picture files made in memory, for pictures in test documents.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// `image` as a file in `format` ("PNG", "JPEG", "BMP"...).
inline QByteArray imageBytes(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG file of one colour.
inline QByteArray pngBytes(QSize size, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(color);
    return imageBytes(image);
}
