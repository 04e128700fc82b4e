/*
 * Computes absolute paths for the program's files by appending fixed names to one base folder.
 * That folder is either the running program's own, or one given to the second constructor, which
 * can also pin the data and state folders. Overrides left empty fall back to the XDG environment
 * variables, or to their defaults under the home folder.
 */
#include "AppPaths.h"

#include "AppTitle.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString withSlash(QString folder)
{
    // Guarantees the trailing slash that every appended name relies on: "/opt/app" becomes
    // "/opt/app/", and a folder already ending in a slash is left unchanged.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
// A base folder of the desktop by the XDG rules: the variable when set, else the default under home.
// A relative value is invalid by those rules and would depend on the working folder.
QString xdgHome(const char *variable, const char *underHome)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    return QDir::homePath() + QLatin1String(underHome);
}

} // namespace

AppPaths::AppPaths()
    : folder_(withSlash(QCoreApplication::applicationDirPath()))
    , program_(QCoreApplication::applicationFilePath())
{
}

// program_ is built from folder_, which already has its slash because it is declared, and so
// initialized, first.
AppPaths::AppPaths(const QString &programFolder, const QString &dataHome, const QString &stateHome)
    : folder_(withSlash(programFolder))
    , program_(folder_ + QStringLiteral("tavlen"))
    , dataHome_(dataHome)
    , stateHome_(stateHome)
{
}

QString AppPaths::errorLog() const
{
    return folder_ + QStringLiteral("tavlen_errors.log");
}

QString AppPaths::pluginFolder() const
{
    return folder_ + QStringLiteral("plugins/");
}

QString AppPaths::settingsFile() const
{
    return folder_ + QStringLiteral("Tavlen.ini");
}

QString AppPaths::hotkeysFile() const
{
    return folder_ + AppTitle + QStringLiteral(".ini");
}

QString AppPaths::dataHome() const
{
    // With no override, the environment is read again on every call rather than remembered.
    return dataHome_.isEmpty() ? xdgHome("XDG_DATA_HOME", "/.local/share") : dataHome_;
}

QString AppPaths::stateHome() const
{
    return stateHome_.isEmpty() ? xdgHome("XDG_STATE_HOME", "/.local/state") : stateHome_;
}

QString AppPaths::recoveryFolder() const
{
    return stateHome() + QStringLiteral("/tavlen/recovery");
}

QString AppPaths::customDictionary() const
{
    return folder_ + QStringLiteral("Tavlen.dic");
}

QStringList AppPaths::dictionaryFolders() const
{
    QStringList bases{dataHome()};
    const QString shared = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    // Example: with XDG_DATA_DIRS set to "/usr/share:rel", the relative entry is skipped. That
    // leaves the data folder and /usr/share, each giving two dictionary folders, four in all.
    for (const QString &base : shared.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(base))
            bases << base;
    QStringList folders;
    for (const QString &base : bases)
        folders << base + QStringLiteral("/hunspell") << base + QStringLiteral("/myspell/dicts");
    return folders;
}
