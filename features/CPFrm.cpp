/*
 * Builds the checkpoint dialog once in the constructor: a bold status line, the Name and Tag
 * fields, and the Delete, OK and Cancel buttons. A caller fills it with showEditing or showAdding
 * before running it. Afterwards the caller reads name() and tag(), and learns the outcome from
 * modalResult(), which each button sets through finish before the dialog closes. Closing it
 * without a button leaves result_ as it was, which is Cancel for a new dialog.
 */
#include "CPFrm.h"

#include "DialogFrame.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCP::TfrmCP(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCP"));
    setWindowTitle(QStringLiteral("Tags"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtTag = new QLineEdit(this);
    txtTag->setObjectName(QStringLiteral("txtTag"));
    // The ampersands make N and T mnemonics, and the buddies send Alt+N and Alt+T to the two
    // fields.
    auto *Label1 = new QLabel(QStringLiteral("&Name"), this);
    Label1->setBuddy(txtName);
    auto *Label2 = new QLabel(QStringLiteral("&Tag"), this);
    Label2->setBuddy(txtTag);
    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(txtTag, 1, 1);

    auto *buttons = new QDialogButtonBox(this);
    btnDelete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The button box's own accepted and rejected signals stay unconnected, so each button goes
    // through finish and the dialog records which of the three closed it.
    connect(btnDelete, &QPushButton::clicked, this, [this] { finish(Result::Yes); });
    connect(btnOk, &QPushButton::clicked, this, [this] { finish(Result::Ok); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { finish(Result::Cancel); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(buttons);
    setTabOrder(txtName, txtTag);
    setTabOrder(txtTag, btnDelete);
    setTabOrder(btnDelete, btnOk);
    setTabOrder(btnOk, btnCancel);
    txtName->setFocus();

    // The size is fixed before centring, because centreOnScreen places the dialog by its current
    // size.
    fixDialogFrame(*this, QSize(282, 153), TitleButtons::CloseOnly);
    centreOnScreen(*this);
}

void TfrmCP::showEditing(int ordinal, const QString &name, const QString &tag)
{
    lblStatus->setText(QStringLiteral("Editing checkpoint #") + QString::number(ordinal));
    setName(name);
    setTag(tag);
    // Each fill sets the OK caption and Delete's state again, so a dialog filled twice shows only
    // the latest mode; "OK" and "Add" both end as Result::Ok.
    btnOk->setText(QStringLiteral("OK"));
    btnDelete->setEnabled(true);
}

void TfrmCP::showAdding()
{
    lblStatus->setText(QStringLiteral("Checkpoint does not exist!"));
    setName(QString());
    setTag(QString());
    btnOk->setText(QStringLiteral("Add"));
    btnDelete->setEnabled(false);
}

QString TfrmCP::name() const
{
    return txtName->text();
}

void TfrmCP::setName(const QString &name)
{
    txtName->setText(name);
}

QString TfrmCP::tag() const
{
    return txtTag->text();
}

void TfrmCP::setTag(const QString &tag)
{
    txtTag->setText(tag);
}

QString TfrmCP::status() const
{
    return lblStatus->text();
}

void TfrmCP::finish(Result result)
{
    // Delete and OK both accept, so acceptance alone cannot tell them apart; result_ is stored
    // before accept or reject ends the modal run.
    result_ = result;
    if (result == Result::Cancel)
        reject();
    else
        accept();
}
