/*
 * Shows a progress bar and a Cancel button in the status bar for the object's lifetime. Meanwhile
 * it disables the given widgets and holds the command list, and the destructor undoes all of this.
 * The work calls advance between its slices: this moves the bar, turns the event loop at most once
 * per kTurnInterval ms and says whether to go on.
 */
#include "StatusProgress.h"

#include "ActionList.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

StatusProgress::StatusProgress(QStatusBar &status, ActionList &commands, std::vector<QWidget *> held,
                               const QString &what)
    : status_(status)
    , commands_(commands)
    , bar_(new QProgressBar(&status))
    , cancelButton_(new QPushButton(QStringLiteral("Cancel"), &status))
{
    for (QWidget *w : held) {
        w->setEnabled(false);
        // Kept through QPointer, so a widget deleted during the work is skipped when the widgets
        // are enabled again.
        held_.emplace_back(w);
    }
    commands_.hold(true);
    bar_->setObjectName(QStringLiteral("progressBar"));
    // The bar counts in thousandths and the format shows percent: 250 of 1000 reads "25%".
    bar_->setRange(0, 1000);
    bar_->setFormat(QStringLiteral("%p%"));
    bar_->setToolTip(what);
    bar_->setMaximumWidth(320);
    cancelButton_->setObjectName(kCancelName);
    QObject::connect(cancelButton_, &QPushButton::clicked, [this] { cancel(); });
    status_.addPermanentWidget(bar_);
    status_.addPermanentWidget(cancelButton_);
    bar_->show();
    cancelButton_->show();
}

StatusProgress::~StatusProgress()
{
    delete bar_;
    delete cancelButton_;
    commands_.hold(false);
    for (const QPointer<QWidget> &w : held_)
        if (w)
            w->setEnabled(true);
    commands_.scheduleUpdate();
}

void StatusProgress::settle(const QTextDocument &document)
{
    // Asking for the size makes the layout do its pass over the paragraphs here, under the
    // progress bar. advance(1, 1) then fills the bar and turns the loop.
    document.documentLayout()->documentSize();
    advance(1, 1);
}

bool StatusProgress::advance(qint64 done, qint64 total)
{
    if (total > 0)
        bar_->setValue(int(done * 1000 / total));
    // The first slice lets the bar show at once; later ones when the window has waited long enough.
    if (!sinceTurn_.isValid() || sinceTurn_.elapsed() >= kTurnInterval) {
        QCoreApplication::processEvents();
        sinceTurn_.start();
    }
    return !cancelled_;
}
