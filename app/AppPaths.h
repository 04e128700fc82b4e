#pragma once
// The files the program keeps beside itself (settings, hotkeys, error log, plug-in folder), all
// derived from one folder: the program's own, or another one that tests choose. The desktop's data
// folder (where the shell integration goes) and state folder (where recovery copies go) come along,
// so tests never touch the real ones.

#include <QString>
#include <QStringList>

class AppPaths
{
public:
    // The running program's folder and file; the data folder from the environment.
    AppPaths();
    // A program named "tavlen" in `programFolder`; an empty `dataHome` or `stateHome` means the
    // environment's.
    explicit AppPaths(const QString &programFolder, const QString &dataHome = {}, const QString &stateHome = {});

    QString programFolder() const { return folder_; }
    QString programFile() const { return program_; }
    QString errorLog() const;
    QString pluginFolder() const;
    // "Tavlen.ini": settings, recent files and the window placement.
    QString settingsFile() const;
    // The application title + ".ini": shortcuts, edited by hand.
    QString hotkeysFile() const;
    // $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
    QString dataHome() const;
    // $XDG_STATE_HOME, or ~/.local/state when it is unset, empty or not absolute.
    QString stateHome() const;
    // Where the copies of unsaved documents are kept for the next start after a crash.
    QString recoveryFolder() const;
    // "Tavlen.dic": the words the user added to the spelling dictionary, one a line.
    QString customDictionary() const;
    // Where spelling dictionaries are looked for: "hunspell" (and the older "myspell/dicts") in the
    // data folder, then in the desktop's shared data folders ($XDG_DATA_DIRS).
    QStringList dictionaryFolders() const;

private:
    QString folder_; // always ends with "/"
    QString program_;
    QString dataHome_;
    QString stateHome_;
};
