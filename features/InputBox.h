#pragma once
// The program's text prompt: a caption, one line of prompt and a field that starts with a text,
// shown through the dialog seam.

#include <QString>
#include <optional>

class QWidget;
class RVDialogRunner;

// The field takes no more than this many characters.
inline constexpr int kInputBoxMaxLength = 255;

// The text as the user left it on OK (emptied or changed as it may be); none on Cancel.
std::optional<QString> inputBox(RVDialogRunner &dialogs, QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &initial);
