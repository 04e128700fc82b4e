#include "FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of `bytes` to `fd`: 0 or the errno value.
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

// What a new file gets: read and write for everyone the umask allows.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

constexpr char kTempPrefix[] = ".~tavlen-";
constexpr std::size_t kTempSuffixLength = 6;    // mkstemp's
constexpr std::size_t kTempNameBytes = 200;     // of the target's name: the whole stays within NAME_MAX
constexpr std::time_t kLeftoverAgeSeconds = 60; // younger ones may belong to a writer not yet holding its lock

// "FOLDER/.~tavlen-NAME." for the target "FOLDER/NAME".
std::string tempNameStart(const std::string &target)
{
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + kTempPrefix + target.substr(nameStart, kTempNameBytes) + '.';
}

// Removes what killed writers of the target left: files of its temporary name that nobody holds
// locked. Anything else in the folder, and anything that is not a plain file, stays.
void removeLeftovers(const std::string &target)
{
    const std::string start = tempNameStart(target);
    const std::size_t slash = start.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : start.substr(0, slash + 1);
    const std::string nameStart = start.substr(folder.size());
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() != nameStart.size() + kTempSuffixLength || name.substr(0, nameStart.size()) != nameStart)
            continue;
        const std::string path = folder + std::string(name);
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kLeftoverAgeSeconds
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

int FileReplacement::open(const std::string &path)
{
    discard();
    if (path.empty())
        return ENOENT;
    target_ = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target_ = resolved;
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return EISDIR;
    std::string temporary = tempNameStart(target_) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::flock(fd, LOCK_EX); // tells a writer of the same target that this file is not left over
    fd_ = fd;
    temporary_ = std::move(temporary);
    return 0;
}

int FileReplacement::commit(std::string_view bytes)
{
    if (fd_ < 0)
        return EBADF;
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        discard();
        return EISDIR;
    }
    int code = writeAll(fd_, bytes);
    if (code == 0 && ::fchmod(fd_, exists ? (old.st_mode & 07777) : newFileMode()) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd_) != 0)
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    if (code == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        code = errno;
    if (code != 0) {
        discard();
        return code;
    }
    temporary_.clear();
    removeLeftovers(target_);
    return 0;
}

void FileReplacement::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

int rewriteInPlace(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int code = writeAll(fd, bytes);
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}
