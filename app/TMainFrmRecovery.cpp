// Recovery after a crash: at start, the copies of unsaved documents that windows which ended without
// closing left behind are offered back.

#include "TMainFrm.h"

#include "AppTitle.h"
#include "RecoveryWriter.h"
#include "TRichViewEdit.h"

#include <QFileInfo>
#include <QLocale>

void TMainFrm::offerRecoveryCopies()
{
    const RecoveryFolder &folder = recovery_->folder();
    for (RecoveryFolder::LeftCopy &copy : folder.leftCopies()) {
        const QString name = copy.document.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(copy.document).fileName();
        const int answer = interaction_.ask(
            this, MessageIcon::Warning, AppTitle,
            QStringLiteral("Tavlen was not closed properly. A recovery copy of \"%1\" (%2) from %3 holds changes "
                           "that were not saved.")
                .arg(name, copy.document.isEmpty() ? QStringLiteral("never saved") : copy.document,
                     QLocale::system().toString(copy.written, QLocale::ShortFormat)),
            {QStringLiteral("Open"), QStringLiteral("Discard"), QStringLiteral("Later")});
        if (answer == 1) {
            folder.remove(copy.session);
            continue;
        }
        if (answer != 0)
            continue; // later: it stays for the next start
        // One document a window: the other copies wait for the next start.
        ed->clearDocument();
        FileName = copy.document;
        const LoadReport report = loadDocument(folder.copyFile(copy.session), rvformats::DocFormat::Rvf);
        ed->format();
        refreshStyleSelectors();
        UpdateDocumentStatus();
        setCaptionFromFileName();
        ed->setModified(true); // what it holds was never saved
        recovery_->adoptCopy(copy);
        if (!report.complete) {
            incompleteFile_ = FileName; // the file itself is whole: saving over it asks first
            interaction_.message(this, MessageIcon::Warning, AppTitle,
                                 QStringLiteral("The recovery copy of \"%1\" could not be read completely.\n%2")
                                     .arg(name, report.error));
        }
        return;
    }
}
