// Saving through a temporary file: what killed saves left beside a file goes with its next save,
// and nothing else does.

#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

namespace {

void makeFile(const QString &path, bool old)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left over");
    f.close();
    if (old) {
        const std::time_t hourAgo = std::time(nullptr) - 3600;
        const utimbuf times{hourAgo, hourAgo};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
}

} // namespace

TEST(FileIO, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.rtf"));
    const QString leftover = dir.filePath(QStringLiteral(".~tavlen-report.rtf.a1B2c3"));
    const QString held = dir.filePath(QStringLiteral(".~tavlen-report.rtf.Held00"));
    const QString young = dir.filePath(QStringLiteral(".~tavlen-report.rtf.Young0"));
    const QString otherTarget = dir.filePath(QStringLiteral(".~tavlen-notes.rtf.a1B2c3"));
    const QString otherName = dir.filePath(QStringLiteral(".~tavlen-report.rtf.toolong"));
    const QString userFile = dir.filePath(QStringLiteral("report.rtf.a1B2c3"));
    for (const QString &path : {leftover, held, otherTarget, otherName, userFile})
        makeFile(path, true);
    makeFile(young, false);
    const QString linked = dir.filePath(QStringLiteral(".~tavlen-report.rtf.Link00"));
    ASSERT_TRUE(QFile::link(otherTarget, linked));

    // A save of the same file running in another process holds its temporary file locked.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    QString error;
    ASSERT_TRUE(rvformats::writeWholeFile(target, "{\\rtf1 saved}", &error)) << error.toStdString();
    ::close(fd);

    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString &path : {held, young, otherTarget, otherName, userFile, linked})
        EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << path.toStdString();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "{\\rtf1 saved}");
    // The save's own temporary file is gone: what stays is the file and the others above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 7);
}
