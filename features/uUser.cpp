/*
 * Builds the Templates dialog from the kFields table: nine labelled line edits in three columns
 * and a group of nine radio buttons laid out the same way, each button's id being its field index.
 * The accessors read and write fields by index and ignore indexes outside 0 to 8. OK stores the
 * text of the checked field and accepts, while Cancel rejects and leaves chosenText empty.
 */
#include "uUser.h"

#include "DialogFrame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace {

// Field i stands in column i / 3, row i % 3, and so does its choice.
constexpr struct {
    const char *edit, *label, *choice;
} kFields[TUserFrm::kFieldCount] = {
    {"edtUser", "&Name", "Name"},          {"edtEmail", "&E-mail", "E-mail"},   {"edtSite", "&Site", "Site"},
    {"edtCountry", "&Country", "Country"}, {"edtRegion", "&Region", "Region"}, {"edtCity", "Cit&y", "City"},
    {"edtComp", "Co&mputer", "Computer"},  {"edtLogin", "&Login", "Login"},    {"edtPass", "&Password", "Password"},
};

// Three rows per column: index 4 lands in column 1, row 1.
constexpr int kRows = 3;

// Every index-taking accessor passes through here, so -1 (the group's "none checked") or 9 reads
// as an empty string and is ignored when set.
bool valid(int index)
{
    return index >= 0 && index < TUserFrm::kFieldCount;
}

} // namespace

TUserFrm::TUserFrm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UserFrm"));
    setWindowTitle(QStringLiteral("Templates"));

    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    for (int i = 0; i < kFieldCount; ++i) {
        auto *edit = new QLineEdit(this); // the password too is shown as typed
        edit->setObjectName(QLatin1String(kFields[i].edit));
        auto *label = new QLabel(QString::fromUtf8(kFields[i].label), this);
        label->setBuddy(edit);
        // Each field takes two grid rows, label above edit: field 5 (City) puts its label in row 4
        // and its edit in row 5 of column 1.
        fields->addWidget(label, 2 * (i % kRows), i / kRows);
        fields->addWidget(edit, 2 * (i % kRows) + 1, i / kRows);
        edits_[std::size_t(i)] = edit;
    }

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TUserFrm::BitBtn1Click);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *choices = new QGroupBox(QStringLiteral("Please, select"), this);
    choices->setObjectName(QStringLiteral("rgSel"));
    auto *choiceGrid = new QGridLayout(choices);
    choiceGrid->setVerticalSpacing(2);
    rgSel = new QButtonGroup(this);
    for (int i = 0; i < kFieldCount; ++i) {
        auto *choice = new QRadioButton(QString::fromUtf8(kFields[i].choice), choices);
        // The id is the field index, which checkedId hands back to selectedField.
        rgSel->addButton(choice, i);
        choiceGrid->addWidget(choice, i % kRows, i / kRows);
    }
    // Checking Name now gives OK a field to copy from the first time.
    selectField(0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(choices);
    layout->addStretch();
    layout->addLayout(buttons);

    // OK first, so that it has the focus when the dialog opens; Cancel among the fields.
    std::vector<QWidget *> order{BitBtn1, edits_[0], edits_[1], edits_[2], edits_[3], edits_[4], edits_[5],
                                 BitBtn2, edits_[6], edits_[7], edits_[8]};
    for (QAbstractButton *choice : rgSel->buttons())
        order.push_back(choice);
    // Links each widget to the next: OK, the first six fields, Cancel, the last three fields, then
    // the nine choices in the order they were added.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    BitBtn1->setFocus();

    fixDialogFrame(*this, QSize(412, 279), TitleButtons::None);
    centreOnScreen(*this);
}

QString TUserFrm::field(int index) const
{
    return valid(index) ? edits_[std::size_t(index)]->text() : QString();
}

void TUserFrm::setField(int index, const QString &text)
{
    if (valid(index))
        edits_[std::size_t(index)]->setText(text);
}

int TUserFrm::selectedField() const
{
    return rgSel->checkedId();
}

void TUserFrm::selectField(int index)
{
    if (valid(index))
        rgSel->button(index)->setChecked(true);
}

void TUserFrm::BitBtn1Click()
{
    // An out-of-range index makes field return an empty string, so chosenText becomes empty.
    chosenText_ = field(selectedField());
    accept();
}
