/*
 * Builds a caption prompt whose field starts out holding the control's kind, all of it selected so
 * that typing replaces it; caption() returns whatever the field holds.
 */
#include "CaptionPrompt.h"

#include "RVDialogParts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CaptionPrompt::CaptionPrompt(const QString &kind, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CaptionPrompt"));
    setWindowTitle(kind);
    caption_ = new QLineEdit(this);
    caption_->setObjectName(QStringLiteral("caption"));
    // The limit is set before setCaption, so a kind longer than kMaxCaption is cut as well.
    caption_->setMaxLength(kMaxCaption);
    caption_->setMinimumWidth(caption_->fontMetrics().averageCharWidth() * 40);
    prompt_ = fieldLabel("&Enter caption:", caption_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(caption_);
    layout->addSpacing(layout->spacing());
    layout->addWidget(okCancelButtons(*this));
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCaption(kind);
    // Selecting comes after setCaption, since setting the text clears any earlier selection.
    caption_->selectAll();
    caption_->setFocus();
}

QString CaptionPrompt::caption() const
{
    return caption_->text();
}

void CaptionPrompt::setCaption(const QString &caption)
{
    caption_->setText(caption);
}

QString CaptionPrompt::prompt() const
{
    // Returns the label's text without its '&' mnemonic markers.
    return prompt_->text().remove(QLatin1Char('&'));
}
