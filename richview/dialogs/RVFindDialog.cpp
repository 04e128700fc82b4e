/*
 * Builds the Find and Replace dialogs on a shared RVSearchFields widget, which holds the text to
 * find, the case and whole-word boxes and the Up/Down direction, and converts them to and from an
 * RVSearchQuery through setQuery and query. RVFindDialog adds Find Next and Cancel and ends with
 * accept or reject. RVReplaceDialog puts a replacement row just under the find text and a column
 * of buttons whose clicks call findNext, replace and replaceAll. In both dialogs each action
 * button stays disabled while the text to find is empty.
 */
#include "RVFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

RVSearchFields::RVSearchFields(QWidget *parent)
    : QWidget(parent)
    , form_(new QFormLayout(this))
    , find_(new QLineEdit(this))
    , matchCase_(new QCheckBox(QStringLiteral("Match &case"), this))
    , wholeWords_(new QCheckBox(QStringLiteral("&Whole words only"), this))
    , up_(new QRadioButton(QStringLiteral("&Up"), this))
    , down_(new QRadioButton(QStringLiteral("&Down"), this))
{
    find_->setObjectName(QStringLiteral("findText"));
    find_->setMinimumWidth(280);
    // One more than can be looked for, so that a longer text is refused with a message rather than
    // cut short without a word (a line edit takes 32767 characters unless told otherwise).
    find_->setMaxLength(int(rvsearch::kMaxFindText) + 1);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    // Down is checked from the start, so query reports Down until the user or setQuery picks Up.
    down_->setChecked(true);
    auto *options = new QVBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWords_);
    auto *row = new QHBoxLayout;
    row->addLayout(options);
    row->addWidget(direction);
    form_->setContentsMargins(0, 0, 0, 0);
    addTextRow(QStringLiteral("Fi&nd what:"), find_);
    form_->addRow(row);
}

void RVSearchFields::addTextRow(const QString &label, QLineEdit *edit)
{
    auto *l = new QLabel(label, this);
    l->setBuddy(edit);
    // The find text is always row 0, so a later field lands at index 1, just under it. In the
    // constructor the form is empty, so the find row goes to 0 and the options row is appended
    // after it; the Replace dialog's call then inserts its row at 1, between the two.
    form_->insertRow(form_->rowCount() == 0 ? 0 : 1, l, edit);
}

void RVSearchFields::setQuery(const RVSearchQuery &query)
{
    find_->setText(query.text);
    // Selecting the restored text lets the user type over the previous search at once.
    find_->selectAll();
    matchCase_->setChecked(query.options.matchCase);
    wholeWords_->setChecked(query.options.wholeWords);
    (query.options.direction == RVSearchDirection::Up ? up_ : down_)->setChecked(true);
}

RVSearchQuery RVSearchFields::query() const
{
    // Up is reported only when its radio button is checked; any other state reads as Down.
    return {find_->text(),
            {matchCase_->isChecked(), wholeWords_->isChecked(),
             up_->isChecked() ? RVSearchDirection::Up : RVSearchDirection::Down}};
}

RVFindDialog::RVFindDialog(QWidget *parent)
    : QDialog(parent)
    , fields_(new RVSearchFields(this))
{
    setObjectName(QStringLiteral("RVFindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton *find = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::AcceptRole);
    find->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textChanged also fires for text set by setQuery, so restoring a nonempty query enables the
    // button, which starts disabled to match the empty field.
    connect(fields_->findEdit(), &QLineEdit::textChanged, find, [find](const QString &t) { find->setEnabled(!t.isEmpty()); });
    find->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addWidget(buttons);
}

RVReplaceDialog::RVReplaceDialog(QWidget *parent)
    : QDialog(parent)
    , fields_(new RVSearchFields(this))
    , replacement_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("RVReplaceDialog"));
    setWindowTitle(QStringLiteral("Replace"));
    replacement_->setObjectName(QStringLiteral("replacementText"));
    replacement_->setMaxLength(std::numeric_limits<int>::max()); // the replacement's bounds are checked on use
    fields_->addTextRow(QStringLiteral("Re&place with:"), replacement_);
    // The buttons stand in a column to the right of the fields; Close has the reject role, so its
    // click emits rejected and closes the dialog through reject.
    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton *findNext = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    QPushButton *replaceOne = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::ActionRole);
    QPushButton *replaceAll = buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, &RVReplaceDialog::findNext);
    connect(replaceOne, &QPushButton::clicked, this, &RVReplaceDialog::replace);
    connect(replaceAll, &QPushButton::clicked, this, &RVReplaceDialog::replaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each action button follows the find text the same way: off while it is empty, on otherwise.
    for (QPushButton *b : {findNext, replaceOne, replaceAll}) {
        b->setEnabled(false);
        connect(fields_->findEdit(), &QLineEdit::textChanged, b, [b](const QString &t) { b->setEnabled(!t.isEmpty()); });
    }
    auto *left = new QVBoxLayout;
    left->addWidget(fields_);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    // Stretch factor 1 gives the fields any extra width while the button column keeps its own
    // size.
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
}

void RVReplaceDialog::setReplacement(const QString &text)
{
    replacement_->setText(text);
}

QString RVReplaceDialog::replacement() const
{
    return replacement_->text();
}
