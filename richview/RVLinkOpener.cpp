#include "RVLinkOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The program a bare name stands for on PATH. Only absolute PATH entries are searched: an empty or
// relative entry would start whatever a document names in the current folder.
QString programOnPath(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    QStringList folders;
    for (const QString &folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}

} // namespace

bool RVDesktopOpener::startProgram(const QString &program)
{
    return QProcess::startDetached(program, {});
}

bool RVDesktopOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool openLinkTarget(const QString &target, RVLinkOpener &opener)
{
    if (target.trimmed().isEmpty())
        return false;
    if (const QString program = programOnPath(target); !program.isEmpty())
        return opener.startProgram(program);
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return false;
    // The desktop's opener reports a missing file only to nobody, long after it was started.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return opener.openUrl(url);
}
