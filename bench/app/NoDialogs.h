#pragma once
// The main window's dialogs answered without showing anything: no benchmark ever waits on one.

#include "Interaction.h"

struct NoDialogs : Interaction {
    // What File > Open is answered with: a text file, or nothing.
    QString openAnswer;
    FileDialogResult openFile(QWidget *, const FileDialogRequest &) override
    {
        return openAnswer.isEmpty() ? FileDialogResult{} : FileDialogResult{true, openAnswer, 3};
    }
    FileDialogResult saveFile(QWidget *, const FileDialogRequest &) override { return {}; }
    SaveChangesAnswer askSaveChanges(QWidget *, const QString &) override { return SaveChangesAnswer::Discard; }
    void message(QWidget *, MessageIcon, const QString &, const QString &) override {}
    int ask(QWidget *, MessageIcon, const QString &, const QString &, const QStringList &) override { return -1; }
};
