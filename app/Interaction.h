#pragma once
// Every prompt, file dialog and message box the main window shows goes through this one interface,
// so that tests can answer them from a script and never block on a real dialog.

#include "RVDialogRunner.h"

enum class SaveChangesAnswer { Save, Discard, Cancel };

// The editor's dialog runner, with the main window's own questions.
class Interaction : public RVDialogRunner
{
public:
    virtual SaveChangesAnswer askSaveChanges(QWidget *owner, const QString &documentName) = 0;
    // A question answered by one of `buttons` (the first is the default, the last what Escape
    // chooses); the index of the chosen one, or -1 when the question was closed without a choice.
    virtual int ask(QWidget *owner, MessageIcon icon, const QString &title, const QString &text,
                    const QStringList &buttons) = 0;
};

// The real dialogs.
class QtInteraction : public Interaction
{
public:
    FileDialogResult openFile(QWidget *owner, const FileDialogRequest &request) override;
    FileDialogResult saveFile(QWidget *owner, const FileDialogRequest &request) override;
    SaveChangesAnswer askSaveChanges(QWidget *owner, const QString &documentName) override;
    void message(QWidget *owner, MessageIcon icon, const QString &title, const QString &text) override;
    int ask(QWidget *owner, MessageIcon icon, const QString &title, const QString &text,
            const QStringList &buttons) override;
    bool runDialog(QDialog &dialog) override;
};
