/*
 * Inflates gzip data with zlib in 64 KiB chunks under a caller's limit on output size. It handles
 * data of several concatenated gzip members by resetting the stream at each member's end.
 */
#include "RVGzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

bool isGzip(const QByteArray &bytes)
{
    // Only the two magic bytes are checked.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1F && uchar(bytes[1]) == 0x8B;
}

std::optional<QByteArray> gunzip(const QByteArray &bytes, qint64 maxBytes)
{
    // avail_in is a uInt, so input larger than it can hold is refused rather than cut short.
    if (!isGzip(bytes) || bytes.size() > std::numeric_limits<uInt>::max())
        return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) // 16: a gzip header, not a zlib one
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    // A truncated stream ends in Z_BUF_ERROR: no input left and no progress.
    while (status != Z_STREAM_END || stream.avail_in > 0) {
        // Input left after a member's end means another member; inflateReset starts it with the
        // same settings.
        if (status == Z_STREAM_END && inflateReset(&stream) != Z_OK) // the next member
            break;
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        // The limit is checked for each chunk before appending, so the output never exceeds
        // maxBytes.
        if ((status != Z_OK && status != Z_STREAM_END) || out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.append(chunk, produced);
    }
    const bool whole = status == Z_STREAM_END;
    inflateEnd(&stream);
    return whole ? std::optional<QByteArray>(out) : std::nullopt;
}
