#pragma once
// A ZIP archive built in memory, entry by entry, as ODF packages are made: each entry stored as it
// is or deflated at zlib's fastest level. Archives that would need ZIP64 (an entry or the archive
// past 4 GB, more than 65,535 entries) are refused rather than written wrong.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <initializer_list>

namespace rvformats {

class ZipWriter
{
public:
    enum class Method { Store, Deflate };

    // Adds an entry whose bytes are the parts one after the other (so that a large entry put
    // together from pieces is never copied whole). False, with `error` set, when it cannot.
    bool add(const QByteArray &name, std::initializer_list<QByteArrayView> parts, Method method, QString *error);
    // The archive: the entries and their central directory. The writer is empty again afterwards.
    bool finish(QByteArray &archive, QString *error);

private:
    QByteArray out_;       // the entries so far
    QByteArray directory_; // their central directory records
    quint16 entries_ = 0;
    quint16 dosTime_ = 0, dosDate_ = 0; // when the first entry was added
    bool timed_ = false;
};

} // namespace rvformats
