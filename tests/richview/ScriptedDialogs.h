#pragma once
// Answers the editor actions' dialogs from a script, recording what was shown.

#include "RVActionSet.h"
#include "RVDialogRunner.h"
#include "TRichViewEdit.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

struct ScriptedDialogs : RVDialogRunner {
    // Sets up the dialog as the user would and says whether it is accepted; without a script every
    // dialog is cancelled. `dialogs` counts the dialogs shown, by their object names.
    std::function<bool(QDialog &)> onDialog;
    std::vector<QString> dialogs;
    std::function<FileDialogResult(const FileDialogRequest &)> onOpen, onSave;
    std::vector<QString> messages, messageTitles;

    FileDialogResult openFile(QWidget *, const FileDialogRequest &r) override { return onOpen ? onOpen(r) : FileDialogResult{}; }
    FileDialogResult saveFile(QWidget *, const FileDialogRequest &r) override { return onSave ? onSave(r) : FileDialogResult{}; }
    void message(QWidget *, MessageIcon, const QString &title, const QString &text) override
    {
        messageTitles.push_back(title);
        messages.push_back(text);
    }
    bool runDialog(QDialog &dialog) override
    {
        dialogs.push_back(dialog.objectName());
        return onDialog && onDialog(dialog);
    }
};

// An editor with the whole action set, run the way the program's action list runs a command:
// its state brought up to date first, then the command when it is enabled.
struct ActionSetFixture {
    TRichViewEdit editor;
    ScriptedDialogs ui;
    RVActionSet set{editor, ui, &editor};

    TrvAction &action(const char *name)
    {
        TrvAction *a = set.action(QLatin1String(name));
        if (!a)
            throw std::logic_error(std::string("no action ") + name);
        return *a;
    }
    // True when the command ran.
    bool run(const char *name)
    {
        TrvAction &a = action(name);
        a.update();
        if (!a.isEnabled())
            return false;
        a.execute();
        return true;
    }
    bool enabled(const char *name)
    {
        TrvAction &a = action(name);
        a.update();
        return a.isEnabled();
    }
    bool checked(const char *name)
    {
        TrvAction &a = action(name);
        a.update();
        return a.isChecked();
    }
};
