/*
 * Lists the clipboard formats it is given, in their order, and shows under them a description of
 * the current one. List rows and formats_ share indices, so chosen and choose translate between a
 * row and a format. Each row change refreshes the description.
 */
#include "RVPasteSpecialDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct FormatText {
    RVPasteFormat format;
    const char *caption;
    const char *description;
};

// Captions and descriptions, which textOf looks up by format. The list's order comes from
// formats_, not from this table.
const FormatText kTexts[] = {
    {RVPasteFormat::Native, "Tavlen Format",
     "Inserts the content with everything it holds: styles, tables, pictures, controls and checkpoints."},
    {RVPasteFormat::Rtf, "Rich Text Format (RTF)",
     "Inserts the text with its fonts, paragraphs, lists, tables and pictures."},
    {RVPasteFormat::Html, "HTML as Formatted Text",
     "Inserts the text with its fonts, colours, paragraphs, lists and tables, each made a style of the "
     "document. Pictures are left out."},
    {RVPasteFormat::Text1251, "Plain Text (Windows-1251: characters it lacks become \"?\")",
     "Inserts the text without formatting, in the style at the caret, as an 8-bit Windows-1251 text holds "
     "it: every character that code page lacks becomes \"?\"."},
    {RVPasteFormat::UnicodeText, "Unicode Text",
     "Inserts the text without formatting, in the style at the caret, every character kept."},
    {RVPasteFormat::Picture, "Picture", "Inserts the picture."},
};

const FormatText &textOf(RVPasteFormat format)
{
    return *std::find_if(std::begin(kTexts), std::end(kTexts), [format](const FormatText &t) { return t.format == format; });
}

} // namespace

QString RVPasteSpecialDialog::caption(RVPasteFormat format)
{
    return QString::fromUtf8(textOf(format).caption);
}

RVPasteSpecialDialog::RVPasteSpecialDialog(const std::vector<RVPasteFormat> &formats, QWidget *parent)
    : QDialog(parent)
    , formats_(formats)
{
    setObjectName(QStringLiteral("RVPasteSpecialDialog"));
    setWindowTitle(QStringLiteral("Paste Special"));

    auto *label = new QLabel(QStringLiteral("&As:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("formats"));
    for (RVPasteFormat f : formats_)
        list_->addItem(caption(f));
    // The first format is current on opening.
    list_->setCurrentRow(0);
    label->setBuddy(list_);

    auto *resultBox = new QGroupBox(QStringLiteral("Result"), this);
    description_ = new QLabel(resultBox);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for at least three lines, whatever the description's length.
    description_->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    auto *resultLayout = new QVBoxLayout(resultBox);
    resultLayout->addWidget(description_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // On a row change, showDescription reads the format back through chosen rather than from the
    // row passed.
    connect(list_, &QListWidget::currentRowChanged, this, &RVPasteSpecialDialog::showDescription);
    // A double-click on a format accepts the dialog as OK would.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(resultBox);
    layout->addWidget(buttons);
    // Row 0 was made current before this connection existed, so the first description is filled in
    // here.
    showDescription();
    resize(420, 300);
}

RVPasteFormat RVPasteSpecialDialog::chosen() const
{
    const int row = list_->currentRow();
    // With no current row (-1), or a row past the end, the first format is returned. formats_ must
    // hold at least one.
    return row >= 0 && std::size_t(row) < formats_.size() ? formats_[std::size_t(row)] : formats_.front();
}

bool RVPasteSpecialDialog::choose(RVPasteFormat format)
{
    const auto it = std::find(formats_.begin(), formats_.end(), format);
    if (it == formats_.end())
        return false;
    // The row has the format's index in formats_. Making it current also updates the description
    // through currentRowChanged.
    list_->setCurrentRow(int(it - formats_.begin()));
    return true;
}

void RVPasteSpecialDialog::showDescription()
{
    description_->setText(QString::fromUtf8(textOf(chosen()).description));
}
