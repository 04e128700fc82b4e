/*
 * Builds the checkpoint list and keeps its single "Go to..." button in step with the selection.
 * lstClick enables the button exactly while a line is selected, and it runs on each selection
 * change, at construction and on every show. Callers fill the list with clear, addLine and lineOf,
 * may preselect a line with selectLine, and read selectedLine after the dialog closes.
 * Double-click and Esc go through Button1, so they do nothing while it is disabled.
 */
#include "ListFrm.h"

#include "DialogFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names and tags come from files too: a line shows at most this much of each, on one line.
constexpr qsizetype kShownLength = 255;

QString shown(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    // Control characters and line or paragraph separators become blanks, so a line stays on one
    // line; a 300-character name shows its first 255 characters plus a trailing mark.
    return text.size() > kShownLength ? text.left(kShownLength) + QChar(0x2026) : text;
}

} // namespace

TfrmList::TfrmList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("List of checkpoints"));

    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lst, &QListWidget::itemSelectionChanged, this, &TfrmList::lstClick);
    // click() on a disabled button does nothing, so a double-click accepts only while a line is
    // selected.
    connect(lst, &QListWidget::itemDoubleClicked, this, [this] { Button1->click(); });
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    Button1 = new QPushButton(QStringLiteral("Go to..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lst);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    fixDialogFrame(*this, QSize(486, 287), TitleButtons::CloseOnly);
    // Running it here too makes the button start disabled while the list is empty.
    FormShow();
}

void TfrmList::clear()
{
    lst->clear();
}

void TfrmList::addLine(const QString &line)
{
    lst->addItem(line);
}

QStringList TfrmList::lines() const
{
    QStringList out;
    for (int i = 0; i < lst->count(); ++i)
        out << lst->item(i)->text();
    return out;
}

int TfrmList::selectedLine() const
{
    const QList<QListWidgetItem *> selected = lst->selectedItems();
    return selected.isEmpty() ? -1 : lst->row(selected.constFirst());
}

void TfrmList::selectLine(int index)
{
    // An index outside the list gives no item, and then nothing is selected.
    if (QListWidgetItem *item = lst->item(index))
        item->setSelected(true);
}

bool TfrmList::canGo() const
{
    return Button1->isEnabled();
}

// For example, lineOf(3, 7, "A", "b") gives (X:3,Y:7) Line:"A" Col:"b".
QString TfrmList::lineOf(int x, int y, const QString &name, const QString &tag)
{
    // One pass over the pattern, so that a name holding "%1" stays as it is.
    return QStringLiteral("(X:%1,Y:%2) Line:\"%3\" Col:\"%4\"").arg(QString::number(x), QString::number(y), shown(name), shown(tag));
}

void TfrmList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmList::keyPressEvent(QKeyEvent *event)
{
    // The one button is the cancel button too, so Esc goes to the selected checkpoint; with the
    // button disabled it does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Button1->isEnabled())
            Button1->click();
        // Accepting the event keeps QDialog's own Esc handling, which would reject the dialog,
        // from running.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmList::FormShow()
{
    lstClick();
}

void TfrmList::lstClick()
{
    Button1->setEnabled(selectedLine() >= 0);
}
