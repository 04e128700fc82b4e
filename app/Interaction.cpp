/*
 * Answers the main window's prompts with real modal Qt dialogs, each blocking in exec() until the
 * user answers. Opening and saving share one helper: it builds a QFileDialog from the request and
 * turns its outcome back into a FileDialogResult. Questions and messages are QMessageBox instances
 * whose buttons are mapped back to the interface's enums or to button indexes.
 */
#include "Interaction.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

FileDialogResult runFileDialog(QWidget *owner, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile); // a name that does not exist yet is accepted
    dialog.setNameFilters(request.filters);
    // The filter index is 1-based and is clamped to 1..filters.size(), so 0 or 9 with three
    // filters picks the first or the third. With no filters, qBound(1, x, 0) comes out as 1.
    const int index = qBound(1, request.filterIndex, int(request.filters.size()));
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.at(index - 1));
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // An existing name is returned without a prompt to overwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);

    FileDialogResult result;
    // Cancelling, closing, or accepting with no file leaves the result as constructed, with
    // accepted not set.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.fileName = dialog.selectedFiles().constFirst();
    // The chosen filter is reported 1-based. A filter not in the request's list gives indexOf -1,
    // hence 0, and falls back to the clamped request index.
    result.filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.filterIndex < 1)
        result.filterIndex = index;
    return result;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    // Information, and any value the switch does not name, fall through to the information icon.
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: break;
    }
    return QMessageBox::Information;
}

} // namespace

FileDialogResult QtInteraction::openFile(QWidget *owner, const FileDialogRequest &request)
{
    return runFileDialog(owner, request, QFileDialog::AcceptOpen);
}

FileDialogResult QtInteraction::saveFile(QWidget *owner, const FileDialogRequest &request)
{
    return runFileDialog(owner, request, QFileDialog::AcceptSave);
}

SaveChangesAnswer QtInteraction::askSaveChanges(QWidget *owner, const QString &documentName)
{
    // The box takes the owner's window title, or none without an owner; Save is the default
    // button.
    const auto answer = QMessageBox::question(
        owner, owner ? owner->windowTitle() : QString(),
        QStringLiteral("Save changes to %1?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save: return SaveChangesAnswer::Save;
    case QMessageBox::Discard: return SaveChangesAnswer::Discard;
    // Cancel, and any other answer such as closing the box, counts as Cancel.
    default: return SaveChangesAnswer::Cancel;
    }
}

void QtInteraction::message(QWidget *owner, MessageIcon icon, const QString &title, const QString &text)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, owner);
    box.exec();
}

int QtInteraction::ask(QWidget *owner, MessageIcon icon, const QString &title, const QString &text,
                       const QStringList &buttons)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, owner);
    QList<QAbstractButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // With one button it accepts. With two, the first accepts and the second rejects. Any
        // between them are action buttons.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i == buttons.size() - 1 ? QMessageBox::RejectRole
                                                    : QMessageBox::ActionRole;
        added.append(box.addButton(buttons.at(i), role));
    }
    if (!added.isEmpty()) {
        // A single button is both the default and the Escape button.
        box.setDefaultButton(qobject_cast<QPushButton *>(added.constFirst()));
        box.setEscapeButton(added.constLast());
    }
    box.exec();
    // The index of the clicked button in added. A click on no added button, including none at all,
    // gives -1.
    return int(added.indexOf(box.clickedButton()));
}

bool QtInteraction::runDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}
