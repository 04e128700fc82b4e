#pragma once
// A progress bar with a Cancel button at the right of the status bar while long work runs (reading a
// large file). Between the work's slices the window repaints and answers its menus; the commands
// stay disabled meanwhile (see ActionList::hold), and so do the widgets given.

#include "RVProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <vector>

class ActionList;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTextDocument;
class QWidget;

class StatusProgress : public RVProgress
{
public:
    StatusProgress(QStatusBar &status, ActionList &commands, std::vector<QWidget *> held, const QString &what);
    ~StatusProgress() override;
    StatusProgress(const StatusProgress &) = delete;
    StatusProgress &operator=(const StatusProgress &) = delete;

    bool advance(qint64 done, qint64 total) override;
    // The end of long work on a document: the layout's first look at the changed text is a pass over
    // all its paragraphs, after which the window answers once more before it repaints.
    void settle(const QTextDocument &document);
    // What the Cancel button does; the work stops at its next slice.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // The object name of the Cancel button.
    static constexpr QLatin1String kCancelName{"progressCancel"};
    // At most this long between two turns of the event loop, in milliseconds.
    static constexpr int kTurnInterval = 15;

private:
    QStatusBar &status_;
    ActionList &commands_;
    std::vector<QPointer<QWidget>> held_;
    QProgressBar *bar_;
    QPushButton *cancelButton_;
    QElapsedTimer sinceTurn_;
    bool cancelled_ = false;
};
