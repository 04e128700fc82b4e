/*
 * Reads or writes a file whole. Given a progress, each function calls itself without one through
 * runAside, so the real work always runs on the progress-less path. Writes go through a
 * replacement file committed over the target, falling back to rewriting the target in place only
 * when that is allowed.
 */
#include "FileIO.h"

#include "RVProgress.h"

#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace rvformats {

bool readWholeFile(const QString &path, QByteArray &bytes, QString *error, RVProgress *progress)
{
    if (progress)
        return runAside([&] { return readWholeFile(path, bytes, error, nullptr); }, progress);
    bytes.clear();
    const QFileInfo info(path);
    // A dangling symbolic link does not count as missing: the open below fails and the error is
    // reported.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\" for reading: %2")
                         .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return false;
    }
    bytes = file.readAll();
    // A failed read is detected from the device's error state, not from the bytes returned.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeWholeFile(const QString &path, std::string_view bytes, QString *error, bool inPlaceFallback,
                    RVProgress *progress)
{
    if (progress)
        return runAside([&] { return writeWholeFile(path, bytes, error, inPlaceFallback, nullptr); }, progress);
    // QSaveFile is not used because it reports a short write (a full disk, a file-size limit) as
    // success and leaves a truncated file behind.
    auto fail = [&](const char *what, int code) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": %2 (%3)")
                         .arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    const std::string target = QFile::encodeName(path).toStdString();
    FileReplacement replacement;
    // open returns 0 on success or a nonzero errno value. That value both picks the case below and
    // supplies the text from strerror in the message.
    if (const int reason = replacement.open(target)) {
        if (reason == EISDIR)
            return fail("it is a folder", reason);
        // The in-place path needs both the caller's consent and write access to the target itself.
        if (!inPlaceFallback || ::access(target.c_str(), W_OK) != 0)
            return fail("cannot create a temporary file beside it", reason);
        const int code = rewriteInPlace(target, bytes);
        return code == 0 || fail("the data could not be written", code);
    }
    const int code = replacement.commit(bytes);
    return code == 0 || fail("the data could not be written", code);
}

} // namespace rvformats
