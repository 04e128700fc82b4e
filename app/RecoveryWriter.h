#pragma once
// Keeps a recovery copy of a window's document while it has unsaved changes: every minute, and at
// the first change after a quiet minute. The copy is taken from the document in short slices on
// the interface thread (see RvfCapture) and encoded and written on another thread, so typing never
// waits for it, however large the document. It replaces the previous copy in one step and goes when
// the document is saved, discarded or closed; a window that ends without closing (a crash) leaves
// it for the next start.

#include "RVConnections.h"
#include "RVDisposal.h"
#include "RecoveryFolder.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>

class RvfCapture;
class TRichViewEdit;
struct RvfSnapshot;

class RecoveryWriter : public QObject
{
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(std::exception_ptr)>;

    // `documentName` gives the document's file name when a copy is taken (empty: unnamed). The
    // first failure to keep a copy goes to `reportError`; later ones pass in silence.
    RecoveryWriter(TRichViewEdit &editor, RecoveryFolder folder, std::function<QString()> documentName,
                   ErrorReporter reportError, QObject *parent = nullptr);
    // Waits for a copy being written; the copy stays.
    ~RecoveryWriter() override;

    const QString &session() const { return session_; }
    const RecoveryFolder &folder() const { return folder_; }

    // The document was saved, discarded or closed: its copy goes.
    void discardCopy();
    // The copy a gone window left was opened here: it becomes this window's copy.
    void adoptCopy(RecoveryFolder::LeftCopy &copy);
    // Takes a copy now, when the document has unsaved changes, and waits until it is written.
    void writeNow();

    static constexpr int kCopyIntervalMs = 60 * 1000;
    static constexpr int kFirstChangeDelayMs = 2 * 1000;

private:
    struct Shared;

    // Follows the editor's document and captures it from now on.
    void watchDocument();
    // A capture of the document shown from its start; the one before is let go of aside.
    void renewCapture();
    void documentChanged();
    void scheduleCopy();
    void captureSlice();
    void startWrite();
    void writeFinished();
    void reportOnce(const QString &what);
    // Encodes a copy and puts it in place; runs on a worker thread. An error message, or nothing.
    static QString writeFiles(const RecoveryFolder &folder, const QString &session, const RvfSnapshot &snapshot,
                              const QString &document, Shared &shared, quint64 generation);

    TRichViewEdit &editor_;
    RecoveryFolder folder_;
    std::function<QString()> documentName_;
    ErrorReporter reportError_;
    QString session_;
    std::unique_ptr<QLockFile> lock_; // null: the folder cannot be written, no copies are kept
    std::shared_ptr<Shared> shared_;
    RvfCapture *capture_;
    RVConnections documentWatch_; // the editor's document's signals to this
    RVDisposal disposal_;         // of the captures of documents no longer shown
    QTimer due_;   // when the next copy is taken
    QTimer slice_; // the next slice of a capture under way
    QElapsedTimer sinceCopy_;
    bool changed_ = false; // changes not in the copy being taken or written
    bool capturing_ = false;
    bool reported_ = false;
    QFutureWatcher<QString> writing_;
};
