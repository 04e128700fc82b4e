#pragma once
// Every file dialog, message and modal dialog the editor's actions show goes through this one
// interface, so that tests answer them from a script and never block on a real dialog. The
// program's main window implements it (and adds its own questions).

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

struct FileDialogRequest {
    QStringList filters;  // "RTF Files (*.rtf)" … in order; indexes below are 1-based as the user sees them
    int filterIndex = 1;
    QString folder;       // empty: let the dialog choose
    QString fileName;     // preset name (no folder)
    QString defaultSuffix;
};

struct FileDialogResult {
    bool accepted = false;
    QString fileName;     // full path
    int filterIndex = 1;
};

enum class MessageIcon { Information, Warning, Error };

class RVDialogRunner
{
public:
    virtual ~RVDialogRunner() = default;
    virtual FileDialogResult openFile(QWidget *owner, const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFile(QWidget *owner, const FileDialogRequest &request) = 0;
    virtual void message(QWidget *owner, MessageIcon icon, const QString &title, const QString &text) = 0;
    // Shows a modal dialog; true when the user accepted it. Runners that show no dialogs
    // (benchmarks) cancel it.
    virtual bool runDialog(QDialog &) { return false; }
};
