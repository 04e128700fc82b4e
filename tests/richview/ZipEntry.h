#pragma once
// One file out of a ZIP archive (an ODF document), found through the archive's central directory.

#include <QByteArray>
#include <optional>
#include <vector>
#include <zlib.h>

namespace zipentry {

inline quint32 le(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

// The entry's bytes, stored or deflated; none when the archive lacks it or is damaged.
inline std::optional<QByteArray> read(const QByteArray &zip, const QByteArray &name)
{
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return std::nullopt;
    qsizetype at = le(zip, end + 16, 4);
    for (quint32 n = le(zip, end + 10, 2); n > 0 && at + 46 <= zip.size(); --n) {
        const quint32 method = le(zip, at + 10, 2), packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const quint32 nameLength = le(zip, at + 28, 2), extra = le(zip, at + 30, 2), comment = le(zip, at + 32, 2);
        const quint32 local = le(zip, at + 42, 4);
        if (zip.mid(at + 46, nameLength) == name) {
            const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
            const QByteArray raw = zip.mid(data, packed);
            if (method == 0)
                return raw;
            QByteArray out(qsizetype(size), '\0');
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
            z.avail_in = uInt(raw.size());
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            const int result = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            return result == Z_STREAM_END ? std::optional(out) : std::nullopt;
        }
        at += 46 + nameLength + extra + comment;
    }
    return std::nullopt;
}

// An entry as the central directory records it.
struct Entry {
    QByteArray name;
    quint32 method = 0, crc = 0;
    qsizetype localHeader = 0;
};

// The entries in the order of the central directory; empty when the archive has none or is damaged.
inline std::vector<Entry> list(const QByteArray &zip)
{
    std::vector<Entry> entries;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return entries;
    qsizetype at = le(zip, end + 16, 4);
    for (quint32 n = le(zip, end + 10, 2); n > 0 && at + 46 <= zip.size(); --n) {
        const quint32 nameLength = le(zip, at + 28, 2), extra = le(zip, at + 30, 2), comment = le(zip, at + 32, 2);
        entries.push_back({zip.mid(at + 46, nameLength), le(zip, at + 10, 2), le(zip, at + 16, 4), qsizetype(le(zip, at + 42, 4))});
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

} // namespace zipentry
