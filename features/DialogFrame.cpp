/*
 * Gives the features' small dialogs a fixed frame and a centred place; centreOnScreen uses the
 * dialog's current size, so the size is fixed first.
 */
#include "DialogFrame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>

void fixDialogFrame(QDialog &dialog, QSize clientSize, TitleButtons buttons)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::CloseOnly)
        flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    // Without a layout, the invalid QSize() leaves clientSize unchanged in expandedTo; 282x153
    // against a need of 300x140 gives 300x153.
    const QSize needed = dialog.layout() ? dialog.layout()->minimumSize() : QSize();
    dialog.setFixedSize(clientSize.expandedTo(needed));
}

void centreOnScreen(QDialog &dialog)
{
    const QWidget *owner = dialog.parentWidget();
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    dialog.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(), screen->availableGeometry()));
}
