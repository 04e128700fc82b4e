/*
 * Builds the hyperlink dialog: a text field, a target field with a Browse button that asks the
 * dialog runner for a file, and OK and Cancel. Whether OK is enabled is worked out again by
 * updateOk whenever either field's text changes and whenever the text field is enabled or
 * disabled. Callers can therefore set the text, the target and editability after construction, and
 * OK follows them.
 */
#include "RVHyperlinkDialog.h"

#include "RVDialogParts.h"
#include "RVDialogRunner.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RVHyperlinkDialog::RVHyperlinkDialog(RVDialogRunner &dialogs, QWidget *parent)
    : QDialog(parent)
    , dialogs_(dialogs)
{
    setObjectName(QStringLiteral("RVHyperlinkDialog"));
    // Called here so that a dialog never told setEditing still has a title, "Insert Hyperlink".
    setEditing(false);

    auto *box = new QGroupBox(QStringLiteral("Hyperlink"), this);
    auto *grid = new QGridLayout(box);
    text_ = new QLineEdit(box);
    text_->setObjectName(QStringLiteral("linkText"));
    target_ = new QLineEdit(box);
    target_->setObjectName(QStringLiteral("linkTarget"));
    target_->setMinimumWidth(320);
    auto *browseButton = new QPushButton(QStringLiteral("&Browse..."), box);
    browseButton->setObjectName(QStringLiteral("browse"));
    connect(browseButton, &QPushButton::clicked, this, &RVHyperlinkDialog::browse);
    auto *hint = new QLabel(QStringLiteral("A web address, a file, or the name of a program to start."), box);
    hint->setEnabled(false); // shown greyed, as an explanation rather than a field
    grid->addWidget(fieldLabel("&Text:", text_), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(fieldLabel("T&arget:", target_), 1, 0);
    grid->addWidget(target_, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(hint, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    QDialogButtonBox *buttons = okCancelButtons(*this);
    // ok_ must be taken before updateOk runs below, because updateOk reads it.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(text_, &QLineEdit::textChanged, this, &RVHyperlinkDialog::updateOk);
    connect(target_, &QLineEdit::textChanged, this, &RVHyperlinkDialog::updateOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    updateOk();
    // Focus starts on the target, the one field OK needs in every case.
    target_->setFocus();
}

QString RVHyperlinkDialog::linkText() const
{
    return text_->text();
}

void RVHyperlinkDialog::setLinkText(const QString &text)
{
    text_->setText(text);
    // Putting the cursor at the start makes a long text show its beginning rather than its end.
    text_->setCursorPosition(0);
}

bool RVHyperlinkDialog::isTextEditable() const
{
    return text_->isEnabled();
}

void RVHyperlinkDialog::setTextEditable(bool editable)
{
    text_->setEnabled(editable);
    // Disabling the text field drops the need for a text, so OK can become enabled while the text
    // is empty.
    updateOk();
}

QString RVHyperlinkDialog::target() const
{
    return target_->text();
}

void RVHyperlinkDialog::setTarget(const QString &target)
{
    target_->setText(target);
}

void RVHyperlinkDialog::setEditing(bool editing)
{
    setWindowTitle(editing ? QStringLiteral("Edit Hyperlink") : QStringLiteral("Insert Hyperlink"));
}

void RVHyperlinkDialog::browse()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("All Files (*)")};
    const FileDialogResult chosen = dialogs_.openFile(this, request);
    // A cancelled or empty choice leaves the typed target alone; setText emits textChanged, which
    // runs updateOk again.
    if (chosen.accepted && !chosen.fileName.isEmpty())
        target_->setText(chosen.fileName);
}

void RVHyperlinkDialog::updateOk()
{
    // The target must hold more than whitespace, and the text must be non-empty only while it can
    // be edited; the text is not trimmed. For example, target "  " with text "x" leaves OK off,
    // while target "a.htm" with an empty, disabled text field turns it on.
    ok_->setEnabled(!target_->text().trimmed().isEmpty() && (!text_->isEnabled() || !text_->text().isEmpty()));
}
