#include "RecoveryWriter.h"

#include "Errors.h"
#include "FileIO.h"
#include "RvfCapture.h"
#include "RvfDocumentIO.h"
#include "TRichViewEdit.h"

#include <QFile>
#include <QMutex>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A slice of a capture: short enough to pass unnoticed between two key presses.
constexpr std::chrono::milliseconds kSlice(5);

bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

std::string_view bytesOf(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

struct RecoveryWriter::Shared {
    QMutex mutex;
    // Raised when the copy is discarded: a copy being written then comes to nothing.
    quint64 generation = 0;
};

RecoveryWriter::RecoveryWriter(TRichViewEdit &editor, RecoveryFolder folder, std::function<QString()> documentName,
                               ErrorReporter reportError, QObject *parent)
    : QObject(parent)
    , editor_(editor)
    , folder_(std::move(folder))
    , documentName_(std::move(documentName))
    , reportError_(std::move(reportError))
    , session_(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , lock_(folder_.lockSession(session_))
    , shared_(std::make_shared<Shared>())
    , capture_(nullptr)
{
    if (!lock_)
        reportOnce(QStringLiteral("Cannot keep recovery copies in \"%1\": the folder cannot be written")
                       .arg(folder_.path()));
    due_.setSingleShot(true);
    slice_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] {
        if (!changed_ || !editor_.isModified())
            return;
        capturing_ = true;
        captureSlice();
    });
    connect(&slice_, &QTimer::timeout, this, &RecoveryWriter::captureSlice);
    connect(&writing_, &QFutureWatcher<QString>::finished, this, &RecoveryWriter::writeFinished);
    watchDocument();
    connect(&editor, &TRichViewEdit::documentReplaced, this, [this] {
        watchDocument();
        // What the copy held went with the document; a modified new one is copied as any change is.
        if (editor_.isModified())
            documentChanged();
        else
            discardCopy();
    });
}

void RecoveryWriter::watchDocument()
{
    due_.stop();
    slice_.stop();
    capturing_ = false;
    renewCapture();
    documentWatch_.drop();
    documentWatch_ << connect(editor_.document(), &QTextDocument::contentsChanged, this, &RecoveryWriter::documentChanged)
                   << connect(editor_.document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
                          if (!modified)
                              discardCopy(); // saved, or taken back to what was saved
                      });
}

RecoveryWriter::~RecoveryWriter()
{
    writing_.waitForFinished();
}

void RecoveryWriter::documentChanged()
{
    changed_ = true;
    scheduleCopy();
}

void RecoveryWriter::scheduleCopy()
{
    if (!lock_ || due_.isActive() || capturing_ || writing_.isRunning())
        return;
    // A copy a minute at most; the first change after a quiet minute is copied at once, with the
    // rest of the words typed with it.
    const qint64 wait = sinceCopy_.isValid() ? std::max<qint64>(kFirstChangeDelayMs, kCopyIntervalMs - sinceCopy_.elapsed())
                                             : kFirstChangeDelayMs;
    due_.start(int(wait));
}

void RecoveryWriter::captureSlice()
{
    if (!capturing_)
        return;
    if (!capture_->advance(kSlice)) {
        slice_.start(0); // the rest after the events that came in meanwhile
        return;
    }
    capturing_ = false;
    startWrite();
}

void RecoveryWriter::startWrite()
{
    // The capture followed every change up to now, so they are all in this copy. What it took is
    // made into the document's content on the writer's thread: that is work in proportion to the
    // document too.
    writing_.setFuture(QtConcurrent::run(
        [folder = folder_, session = session_, snapshot = snapshotOf(editor_.rvDocument(), {}),
         taken = capture_->take(), document = documentName_(), shared = shared_,
         generation = shared_->generation]() mutable {
            snapshot.content = std::move(taken).content();
            return writeFiles(folder, session, snapshot, document, *shared, generation);
        }));
    changed_ = false;
}

QString RecoveryWriter::writeFiles(const RecoveryFolder &folder, const QString &session, const RvfSnapshot &snapshot,
                                   const QString &document, Shared &shared, quint64 generation)
{
    const QString copy = folder.copyFile(session), info = folder.infoFile(session);
    const QString newCopy = copy + QStringLiteral(".new"), newInfo = info + QStringLiteral(".new");
    QString error;
    if (rvformats::writeWholeFile(newCopy, bytesOf(writeRvfBytes(snapshot, TRVFOptions::defaults())), &error)
        && rvformats::writeWholeFile(newInfo, bytesOf(document.toUtf8() + '\n'), &error)) {
        // The two files go into place together, unless the copy was discarded meanwhile.
        const QMutexLocker lock(&shared.mutex);
        if (generation == shared.generation && (!replaceFile(newInfo, info) || !replaceFile(newCopy, copy)))
            error = QStringLiteral("Cannot write file \"%1\": %2").arg(copy, QString::fromLocal8Bit(std::strerror(errno)));
    }
    QFile::remove(newCopy); // left over only when something failed or the copy was discarded
    QFile::remove(newInfo);
    return error;
}

void RecoveryWriter::writeFinished()
{
    if (const QString error = writing_.result(); !error.isEmpty())
        reportOnce(error);
    sinceCopy_.start();
    if (changed_)
        scheduleCopy();
}

void RecoveryWriter::writeNow()
{
    due_.stop();
    slice_.stop();
    capturing_ = false;
    writing_.waitForFinished();
    if (!lock_ || !editor_.isModified())
        return;
    const RvfSnapshot snapshot = snapshotOf(editor_.rvDocument(), capture_->take().content());
    changed_ = false;
    if (const QString error = writeFiles(folder_, session_, snapshot, documentName_(), *shared_, shared_->generation);
        !error.isEmpty())
        reportOnce(error);
    sinceCopy_.start();
}

void RecoveryWriter::renewCapture()
{
    // What was taken may be every paragraph of millions: it is freed aside.
    if (capture_) {
        capture_->setParent(nullptr);
        disposal_.dispose(std::unique_ptr<QObject>(capture_));
    }
    capture_ = new RvfCapture(*editor_.document(), this);
}

void RecoveryWriter::discardCopy()
{
    due_.stop();
    slice_.stop();
    capturing_ = false;
    changed_ = false;
    renewCapture();
    const QMutexLocker lock(&shared_->mutex);
    ++shared_->generation;
    folder_.remove(session_);
}

void RecoveryWriter::adoptCopy(RecoveryFolder::LeftCopy &copy)
{
    if (!lock_)
        return; // it stays where it is, for the next start
    due_.stop();
    changed_ = false;
    {
        const QMutexLocker lock(&shared_->mutex);
        ++shared_->generation;
        if (!folder_.move(copy.session, session_))
            reportOnce(QStringLiteral("Cannot take over the recovery copy \"%1\"").arg(folder_.copyFile(copy.session)));
    }
    copy.claim.reset(); // the gone window's lock goes with it
    sinceCopy_.start();
}

void RecoveryWriter::reportOnce(const QString &what)
{
    if (reported_)
        return;
    reported_ = true;
    reportError_(std::make_exception_ptr(ERecoveryError(what.toStdString())));
}
