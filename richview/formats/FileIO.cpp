#include "FileIO.h"

#include "RVProgress.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rvformats {
namespace {

// What a newly created file gets: read and write for everyone the umask allows.
mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of `bytes` to `fd`; 0 or the error number.
int writeAll(int fd, std::string_view bytes)
{
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n > 0) {
            p += n;
            left -= std::size_t(n);
        } else if (n == 0) {
            return EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int writeInPlace(const QByteArray &name, std::string_view bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int code = writeAll(fd, bytes);
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

// A save writes to a file beside its target named after it, so that one a save killed half-way
// left behind is known for what it is and goes with the next save of the same file.
constexpr char kTempPrefix[] = ".~tavlen-";
constexpr int kTempSuffixLength = 6;           // mkstemp's
constexpr std::size_t kTempNameBytes = 200;    // of the target's name: the whole stays within NAME_MAX
constexpr std::time_t kLeftoverAgeSeconds = 60; // younger ones may belong to a save not yet holding its lock

QByteArray tempNameStart(const QByteArray &targetPath)
{
    const qsizetype slash = targetPath.lastIndexOf('/');
    const QByteArray folder = targetPath.left(slash + 1);
    return folder + kTempPrefix + targetPath.mid(slash + 1).left(qsizetype(kTempNameBytes)) + '.';
}

// Removes what killed saves of the target left: files of the target's temporary name that nobody
// holds locked. Anything else in the folder, and anything that is not a plain file, stays.
void removeLeftovers(const QByteArray &targetPath, const QByteArray &justWritten)
{
    const QByteArray start = tempNameStart(targetPath);
    const qsizetype slash = start.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : start.left(slash + 1);
    const QByteArray nameStart = start.mid(slash + 1);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != nameStart.size() + kTempSuffixLength || !name.startsWith(nameStart))
            continue;
        const QByteArray path = (slash < 0 ? QByteArray() : folder) + name;
        if (path == justWritten)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kLeftoverAgeSeconds
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool readWholeFile(const QString &path, QByteArray &bytes, QString *error, RVProgress *progress)
{
    if (progress)
        return runAside([&] { return readWholeFile(path, bytes, error, nullptr); }, progress);
    bytes.clear();
    const QFileInfo info(path);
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
    // Write next to the real file (through a symbolic link, to its target), check every write,
    // flush to disk, then rename over the target: any failure leaves the old file as it was.
    // QSaveFile is not used because it reports a short write (a full disk, a file-size limit) as
    // success and leaves a truncated file behind.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray tempName = tempNameStart(targetName) + "XXXXXX";

    auto fail = [&](const char *what, int code) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": %2 (%3)")
                         .arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };

    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        const int reason = errno;
        if (!inPlaceFallback || ::access(targetName.constData(), W_OK) != 0)
            return fail("cannot create a temporary file beside it", reason);
        const int code = writeInPlace(targetName, bytes);
        return code == 0 || fail("the data could not be written", code);
    }

    ::flock(fd, LOCK_EX); // tells a save of the same file at the same time that this one is not left over
    struct stat old {};
    const mode_t mode = ::stat(targetName.constData(), &old) == 0 ? (old.st_mode & 07777) : defaultFileMode();
    int code = writeAll(fd, bytes);
    if (code == 0 && ::fchmod(fd, mode) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(tempName.constData(), targetName.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(tempName.constData());
        return fail("the data could not be written", code);
    }
    removeLeftovers(targetName, tempName);
    return true;
}

} // namespace rvformats
