/*
 * Asks the dialog runner for a file filtered by pictureFileFilters, loads it with loadPictureFile
 * and inserts it through rvinsert::picture. A cancelled dialog does nothing, and a failed load
 * shows the loader's error text in a warning.
 */
#include "TrvActionInsertPicture.h"

#include "RVDialogRunner.h"
#include "RVInsertItems.h"
#include "RVPictureFile.h"
#include "TRichViewEdit.h"

#include <QIcon>

TrvActionInsertPicture::TrvActionInsertPicture(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionInsertPicture", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    setIcon(QIcon::fromTheme(QStringLiteral("insert-image")));
}

void TrvActionInsertPicture::update()
{
    setEnabled(!editor().isReadOnly() && editor().canDelete());
}

void TrvActionInsertPicture::execute()
{
    FileDialogRequest request;
    request.filters = pictureFileFilters();
    const FileDialogResult chosen = dialogs().openFile(owner(), request);
    if (!chosen.accepted)
        return;
    QString error;
    const std::optional<RVPicture> picture = loadPictureFile(chosen.fileName, &error);
    if (!picture) {
        dialogs().message(owner(), MessageIcon::Warning, QStringLiteral("Insert Picture"), error);
        return;
    }
    rvinsert::picture(editor(), *picture);
}
