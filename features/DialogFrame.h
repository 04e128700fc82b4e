#pragma once
// The frames of the features' small dialogs: fixed in size, with a close box or no title-bar
// buttons at all, and placed in the middle of the screen where the window system lets a program
// place its windows.

#include <QSize>

class QDialog;

enum class TitleButtons { CloseOnly, None };

// Fixes the dialog at `clientSize`, or at what its content needs where that is more (larger fonts).
void fixDialogFrame(QDialog &dialog, QSize clientSize, TitleButtons buttons);
// Puts the dialog in the middle of the screen its owner is on (the primary screen without one).
void centreOnScreen(QDialog &dialog);
