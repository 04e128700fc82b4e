#pragma once
// The folder of recovery copies. Every window keeps at most one copy of its document's unsaved
// state there, in files named after the window's session:
//   <session>.rvf   the document in the native format,
//   <session>.info  the document's full file name in UTF-8 and a line feed (nothing else for an
//                   unnamed document),
//   <session>.lock  held while the window lives, so that no other window takes a copy in use.
// A copy whose lock is free was left by a window that ended without closing: a crash.

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

class RecoveryFolder
{
public:
    explicit RecoveryFolder(QString path);

    const QString &path() const { return path_; }
    QString copyFile(const QString &session) const;
    QString infoFile(const QString &session) const;
    QString lockFile(const QString &session) const;

    // A copy left by a window that is gone, held by this process (its lock taken) until released.
    struct LeftCopy {
        QString session;
        QString document; // empty for an unnamed document
        QDateTime written;
        std::unique_ptr<QLockFile> claim;
    };
    // The copies left behind, newest first. Files that are not whole copies (a copy without its
    // information, a foreign file) are skipped and left alone.
    std::vector<LeftCopy> leftCopies() const;

    // Removes a session's copy and its information (not its lock, which its holder releases).
    void remove(const QString &session) const;
    // Makes the copy of session `from` the copy of session `to` (renamed, not written again).
    bool move(const QString &from, const QString &to) const;

    // A lock held for as long as a window lives; no lock (null) when the folder cannot be written.
    std::unique_ptr<QLockFile> lockSession(const QString &session) const;

private:
    QString path_;
};
