/*
 * Builds a ZIP archive in memory, one entry per call of add and then the whole archive in finish.
 * For each entry, add writes a local header with a zero packed size, appends the bytes stored or
 * as raw deflate, patches the real packed size in, and adds a matching central directory record to
 * `directory_`. finish appends that directory and the end-of-directory record, hands the bytes
 * over and empties the writer. One DOS timestamp, taken at the first add, is shared by every
 * entry, so the calls needed are add any number of times, then finish.
 */
#include "ZipWriter.h"

#include <QDateTime>
#include <limits>
#include <zlib.h>

namespace rvformats {
namespace {

constexpr quint16 kVersionNeeded = 20; // deflate, no ZIP64
constexpr quint16 kStored = 0, kDeflated = 8;
// The largest size or offset a 32-bit ZIP field holds; anything past it would need ZIP64.
constexpr qint64 kMax32 = std::numeric_limits<quint32>::max();
// What one call of zlib takes or gives at most: its counts are 32-bit.
constexpr qsizetype kZlibChunk = qsizetype(1) << 30;

// ZIP stores every number little-endian, low byte first.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// Overwrites four bytes already written at `at`, little-endian, as put32 would have written them.
void patch32(QByteArray &out, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The CRC-32 of the parts taken one after the other, as if joined; crc32(0, nullptr, 0) gives
// zlib's starting value, and each part goes in pieces of at most kZlibChunk so that the count fits
// zlib's uInt.
quint32 crcOf(std::initializer_list<QByteArrayView> parts)
{
    uLong crc = crc32(0, nullptr, 0);
    for (const QByteArrayView part : parts)
        for (qsizetype at = 0; at < part.size(); at += kZlibChunk) {
            const qsizetype n = std::min(kZlibChunk, part.size() - at);
            crc = crc32(crc, reinterpret_cast<const Bytef *>(part.data() + at), uInt(n));
        }
    return quint32(crc);
}

// Raw deflate (as ZIP keeps it) of the parts, appended to `out`.
bool deflateInto(QByteArray &out, std::initializer_list<QByteArrayView> parts, qint64 size)
{
    z_stream z{};
    // Negative window bits make zlib write raw deflate with no zlib header or checksum, the form a
    // ZIP entry holds; Z_BEST_SPEED is level 1.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const qsizetype start = out.size();
    // First room: deflateBound of the size (clamped, as uLong may be 32-bit) plus 64 bytes of
    // slack; `written` marks the end of real output, and `out` past it is spare room.
    out.resize(start + qsizetype(deflateBound(&z, uLong(std::min<qint64>(size, kMax32)))) + 64);
    qsizetype written = start;
    const auto run = [&](int flush) {
        for (;;) {
            // Whenever less than 64 KiB is free the buffer grows by a quarter or 64 KiB, whichever
            // is more: at 1 MiB it grows by 256 KiB, so deflate always has room to write.
            if (out.size() - written < 64 * 1024)
                out.resize(out.size() + std::max<qsizetype>(out.size() / 4, 64 * 1024));
            z.next_out = reinterpret_cast<Bytef *>(out.data() + written);
            z.avail_out = uInt(std::min(kZlibChunk, out.size() - written));
            const uInt room = z.avail_out;
            const int result = deflate(&z, flush);
            // The room offered minus the room left is what this call produced.
            written += room - z.avail_out;
            if (result == Z_STREAM_END)
                return true;
            // Z_BUF_ERROR only means no progress was possible this call; the loop goes on with
            // more room.
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            // Without a flush, the run ends once the input is used up; output zlib still holds
            // comes out in the Z_FINISH run.
            if (flush == Z_NO_FLUSH && z.avail_in == 0)
                return true;
        }
    };
    bool ok = true;
    for (const QByteArrayView part : parts)
        for (qsizetype at = 0; ok && at < part.size(); at += kZlibChunk) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(part.data() + at));
            z.avail_in = uInt(std::min(kZlibChunk, part.size() - at));
            ok = run(Z_NO_FLUSH);
        }
    ok = ok && run(Z_FINISH);
    deflateEnd(&z);
    // Cuts the spare room off so that `out` ends at the last byte deflate wrote, on failure as
    // well.
    out.resize(written);
    return ok;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool ZipWriter::add(const QByteArray &name, std::initializer_list<QByteArrayView> parts, Method method, QString *error)
{
    qint64 size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    // Checked before anything is written: at most 65,535 entries, each entry and the offset of its
    // header within 32 bits, and the name within a 16-bit length.
    if (entries_ == std::numeric_limits<quint16>::max() || size > kMax32 || out_.size() > kMax32
        || name.size() > std::numeric_limits<quint16>::max())
        return fail(error, QStringLiteral("the document is too large for a ZIP archive"));
    if (!timed_) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        // DOS date: years since 1980 in bits 9 to 15 (clamped at 0), month in bits 5 to 8, day in
        // 0 to 4. DOS time: hour in bits 11 to 15, minute in 5 to 10, seconds halved in 0 to 4, so
        // 14:37:59 is 14<<11 | 37<<5 | 29.
        dosDate_ = quint16(std::max(d.year() - 1980, 0) << 9 | d.month() << 5 | d.day());
        dosTime_ = quint16(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
        timed_ = true;
    }
    const quint16 zipMethod = method == Method::Deflate ? kDeflated : kStored;
    // The CRC is of the bytes before packing, whichever the method.
    const quint32 crc = crcOf(parts);
    const auto offset = quint32(out_.size());

    put32(out_, 0x04034b50);
    put16(out_, kVersionNeeded);
    put16(out_, 0); // flags
    put16(out_, zipMethod);
    put16(out_, dosTime_);
    put16(out_, dosDate_);
    put32(out_, crc);
    // Where the packed size goes; it is known only once the data is written and is patched in
    // below.
    const qsizetype packedAt = out_.size();
    put32(out_, 0); // packed size, known once packed
    put32(out_, quint32(size));
    put16(out_, quint16(name.size()));
    put16(out_, 0); // extra field
    out_.append(name);
    const qsizetype dataStart = out_.size();
    if (zipMethod == kDeflated) {
        if (!deflateInto(out_, parts, size))
            return fail(error, QStringLiteral("the archive could not be compressed"));
    } else {
        out_.reserve(out_.size() + qsizetype(size));
        for (const QByteArrayView part : parts)
            out_.append(part);
    }
    // For a stored entry this equals `size`.
    const qint64 packed = out_.size() - dataStart;
    if (packed > kMax32 || out_.size() > kMax32)
        return fail(error, QStringLiteral("the document is too large for a ZIP archive"));
    patch32(out_, packedAt, quint32(packed));

    // The central directory record repeats the local header's fields and adds the offset of that
    // header; records wait in `directory_` until finish puts them after every entry.
    put32(directory_, 0x02014b50);
    put16(directory_, kVersionNeeded); // made by
    put16(directory_, kVersionNeeded);
    put16(directory_, 0);
    put16(directory_, zipMethod);
    put16(directory_, dosTime_);
    put16(directory_, dosDate_);
    put32(directory_, crc);
    put32(directory_, quint32(packed));
    put32(directory_, quint32(size));
    put16(directory_, quint16(name.size()));
    put16(directory_, 0); // extra field
    put16(directory_, 0); // comment
    put16(directory_, 0); // disk
    put16(directory_, 0); // internal attributes
    put32(directory_, 0); // external attributes
    put32(directory_, offset);
    directory_.append(name);
    ++entries_;
    return true;
}

bool ZipWriter::finish(QByteArray &archive, QString *error)
{
    // The directory's offset must fit in 32 bits, like every other offset.
    if (out_.size() + directory_.size() > kMax32)
        return fail(error, QStringLiteral("the document is too large for a ZIP archive"));
    const auto directoryOffset = quint32(out_.size());
    out_.append(directory_);
    put32(out_, 0x06054b50);
    put16(out_, 0); // this disk
    put16(out_, 0); // the directory's disk
    // The entry count appears twice, for this disk and in total, which are the same in a one-disk
    // archive.
    put16(out_, entries_);
    put16(out_, entries_);
    put32(out_, quint32(directory_.size()));
    put32(out_, directoryOffset);
    put16(out_, 0); // comment
    // `timed_` is not reset here, so a writer used again keeps the timestamp of its first entry.
    archive = std::move(out_);
    out_.clear();
    directory_.clear();
    entries_ = 0;
    return true;
}

} // namespace rvformats
