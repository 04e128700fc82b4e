/*
 * Names a session's three files in the recovery folder and finds the copies left by windows that
 * are gone. leftCopies pairs each .info file with its .rvf and checks the information. It then
 * takes the session's lock, which proves no live window holds the copy, and that lock travels in
 * the returned LeftCopy. lockSession takes the same kind of lock for a live window, with a zero
 * wait in both places.
 */
#include "RecoveryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr qint64 kMaxInfoSize = 64 * 1024; // a file name, with room to spare

std::unique_ptr<QLockFile> lockFor(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Held for a window's whole life: only a dead owner makes it stale, never its age.
    lock->setStaleLockTime(0);
    return lock;
}

// The document a copy belongs to; false for a file that is no information of ours.
bool readInfo(const QString &path, QString &document)
{
    QFile file(path);
    // A file that cannot be opened, or is larger than kMaxInfoSize, is not taken as ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxInfoSize)
        return false;
    const QByteArray bytes = file.readAll();
    // Only a file ending in a line feed is accepted; the feed is cut off before the UTF-8 is
    // decoded.
    if (!bytes.endsWith('\n'))
        return false;
    document = QString::fromUtf8(bytes.chopped(1));
    // The line must be empty (an unnamed document) or an absolute path; a relative name rejects
    // the file.
    return document.isEmpty() || QDir::isAbsolutePath(document);
}

} // namespace

RecoveryFolder::RecoveryFolder(QString path)
    : path_(std::move(path))
{
}

QString RecoveryFolder::copyFile(const QString &session) const
{
    return path_ + QLatin1Char('/') + session + QStringLiteral(".rvf");
}

QString RecoveryFolder::infoFile(const QString &session) const
{
    return path_ + QLatin1Char('/') + session + QStringLiteral(".info");
}

QString RecoveryFolder::lockFile(const QString &session) const
{
    return path_ + QLatin1Char('/') + session + QStringLiteral(".lock");
}

std::vector<RecoveryFolder::LeftCopy> RecoveryFolder::leftCopies() const
{
    std::vector<LeftCopy> copies;
    // Sessions are found through their .info files. completeBaseName keeps everything before the
    // last dot, so "abc.info" gives "abc".
    const QFileInfoList infos = QDir(path_).entryInfoList({QStringLiteral("*.info")}, QDir::Files);
    for (const QFileInfo &info : infos) {
        const QString session = info.completeBaseName();
        const QFileInfo copy(copyFile(session));
        QString document;
        if (!copy.isFile() || !readInfo(info.filePath(), document))
            continue;
        // With a zero timeout the lock is tried once, without waiting.
        std::unique_ptr<QLockFile> claim = lockFor(lockFile(session));
        if (!claim->tryLock(0))
            continue; // its window is still open
        copies.push_back({session, document, copy.lastModified(), std::move(claim)});
    }
    // Newest first, by the modification time of the .rvf file, not of its information.
    std::sort(copies.begin(), copies.end(), [](const LeftCopy &a, const LeftCopy &b) { return a.written > b.written; });
    return copies;
}

void RecoveryFolder::remove(const QString &session) const
{
    QFile::remove(copyFile(session));
    QFile::remove(infoFile(session));
}

bool RecoveryFolder::move(const QString &from, const QString &to) const
{
    // The target's old files go first, so the renames do not meet them. The information is renamed
    // only when the copy's rename succeeded, and a failure leaves whatever was already moved.
    remove(to);
    return QFile::rename(copyFile(from), copyFile(to)) && QFile::rename(infoFile(from), infoFile(to));
}

std::unique_ptr<QLockFile> RecoveryFolder::lockSession(const QString &session) const
{
    // The folder is created when missing; when it cannot be, the window gets no lock and so keeps
    // no copies.
    if (!QDir().mkpath(path_))
        return nullptr;
    std::unique_ptr<QLockFile> lock = lockFor(lockFile(session));
    // A lock already held by someone else also gives null.
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}
