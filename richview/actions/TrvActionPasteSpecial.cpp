#include "TrvActionPasteSpecial.h"

#include "RVDialogRunner.h"
#include "RVPasteSpecialDialog.h"
#include "TRichViewEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <algorithm>

namespace {

const QMimeData *clipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

} // namespace

TrvActionPasteSpecial::TrvActionPasteSpecial(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionPasteSpecial", context, parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
}

void TrvActionPasteSpecial::update()
{
    setEnabled(!editor().isReadOnly() && editor().clipboardCanBePasted() && editor().canDelete());
}

void TrvActionPasteSpecial::execute()
{
    const QMimeData *offered = clipboardData();
    if (!offered || pasteFormatsOf(*offered).empty())
        return;
    RVPasteSpecialDialog dialog(pasteFormatsOf(*offered), owner());
    if (!dialogs().runDialog(dialog))
        return;
    // Another program may have taken the clipboard over while the dialog was open, and with it the
    // data offered: what is pasted is what the clipboard holds now, if it still has the format.
    const QMimeData *data = clipboardData();
    const RVPasteFormat format = dialog.chosen();
    const std::vector<RVPasteFormat> now = data ? pasteFormatsOf(*data) : std::vector<RVPasteFormat>{};
    QString error;
    if (std::ranges::find(now, format) == now.end())
        error = QStringLiteral("The clipboard no longer holds %1.").arg(RVPasteSpecialDialog::caption(format));
    else if (editor().pasteAs(*data, format, &error))
        return;
    dialogs().message(owner(), MessageIcon::Warning, QStringLiteral("Paste Special"), error);
}
