/*
 * Writes a file by way of a temporary beside it. open resolves the path and creates the temporary
 * with mkstemp. commit writes, sets the mode, syncs, closes and renames the temporary over the
 * target, and discard closes and removes any temporary left. The target is replaced only after
 * every earlier step succeeds.
 */
#include "PdfTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of `bytes` to `fd`: 0 or the errno value.
int writeAll(int fd, std::string_view bytes)
{
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    // Short writes and EINTR loop back, and a write of zero bytes returns EIO rather than
    // spinning.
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
    // The umask can be read only by setting it, so it is set to 0 and put straight back; with
    // umask 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int PdfTarget::open(const std::string &path)
{
    discard();
    if (path.empty())
        return ENOENT;
    // Through a symbolic link, the file it leads to is the one replaced.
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
    // The temporary sits in the target's folder, so the rename stays within one file system.
    std::string temporary = target_ + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    fd_ = fd;
    temporary_ = std::move(temporary);
    return 0;
}

int PdfTarget::commit(std::string_view bytes)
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
    // An existing file keeps its permission bits.
    if (code == 0 && ::fchmod(fd_, exists ? (old.st_mode & 07777) : newFileMode()) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd_) != 0)
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    if (code == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        code = errno;
    // Clearing the name after a successful rename stops discard from unlinking the file now in
    // place.
    if (code == 0)
        temporary_.clear();
    discard();
    return code;
}

void PdfTarget::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}
