/*
 * Shows a one-line text prompt through the dialog runner and gives back the field's text only when
 * the runner reports acceptance.
 */
#include "InputBox.h"

#include "RVDialogRunner.h"

#include <QInputDialog>
#include <QLineEdit>

std::optional<QString> inputBox(RVDialogRunner &dialogs, QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &initial)
{
    QInputDialog box(owner);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    // The limit is set before the initial text, so that it applies to that text too.
    if (auto *field = box.findChild<QLineEdit *>())
        field->setMaxLength(kInputBoxMaxLength);
    box.setTextValue(initial);
    if (!dialogs.runDialog(box))
        return std::nullopt;
    return box.textValue();
}
