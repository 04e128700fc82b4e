/*
 * Opens the properties dialog for the object item the editor has selected and writes back the item
 * the dialog returns. update enables the action only in an editable editor where
 * rvobjects::selectedObject gives a non-negative position. execute reads the item at that
 * position, uses std::visit to pick the picture, horizontal line or control dialog by the item's
 * kind, and calls rvobjects::changeObject only when that dialog was accepted and its item differs
 * from the one read.
 */
#include "TrvActionItemProperties.h"

#include "RVControlDialog.h"
#include "RVDialogRunner.h"
#include "RVHorizontalLineDialog.h"
#include "RVObjectItems.h"
#include "RVPictureDialog.h"
#include "TRichViewEdit.h"

#include <QIcon>

namespace {

// Merges the lambdas given to it into one visitor: each base's operator() is brought into scope,
// so std::visit calls the one whose parameter matches the alternative the variant holds.
template <class... Visitors> struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// clang 14 (the fuzz targets') deduces an aggregate's arguments only from a guide.
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

} // namespace

TrvActionItemProperties::TrvActionItemProperties(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionItemProperties", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Alt+Return")));
    setIcon(QIcon::fromTheme(QStringLiteral("document-properties")));
}

void TrvActionItemProperties::update()
{
    setEnabled(!editor().isReadOnly() && rvobjects::selectedObject(editor()) >= 0);
}

void TrvActionItemProperties::execute()
{
    // A negative position means no object is selected; execute can still be reached then, so it
    // returns without showing a dialog.
    const int position = rvobjects::selectedObject(editor());
    if (position < 0)
        return;
    // Empty when the document has no object item at that position.
    const std::optional<RVObjectItem> item = rvobjects::objectAt(*editor().document(), position);
    if (!item)
        return;
    // Each kind of item has its dialog; the item it gives back is the one changed.
    const std::optional<RVObjectItem> changed = std::visit(
        Overloaded{[&](const RVPicture &picture) -> std::optional<RVObjectItem> {
                       RVPictureDialog dialog(picture, owner());
                       // A cancelled dialog gives nullopt, so nothing is changed.
                       return dialogs().runDialog(dialog) ? std::optional<RVObjectItem>(dialog.picture()) : std::nullopt;
                   },
                   [&](const RVHorizontalLine &line) -> std::optional<RVObjectItem> {
                       RVHorizontalLineDialog dialog(dialogs(), line, owner());
                       return dialogs().runDialog(dialog) ? std::optional<RVObjectItem>(dialog.line()) : std::nullopt;
                   },
                   [&](const RVControl &control) -> std::optional<RVObjectItem> {
                       RVControlDialog dialog(control, owner());
                       return dialogs().runDialog(dialog) ? std::optional<RVObjectItem>(dialog.control()) : std::nullopt;
                   }},
        *item);
    // An accepted dialog that leaves the item equal to the original makes no call to changeObject.
    if (changed && *changed != *item)
        rvobjects::changeObject(editor(), position, *changed);
}
