// The document commands of the main window: New, Open, Save, Save As, Read Only and autosave.

#include "TMainFrm.h"

#include "AppTitle.h"
#include "Errors.h"
#include "FormatDetection.h"
#include "TextFormats.h"
#include "TRichViewEdit.h"

#include <QFileInfo>

using rvformats::DocFormat;

namespace {

// Text files from this size on are read by slices, with a progress bar and Cancel.
constexpr qint64 kLargeFile = qint64(4) << 20;

const QStringList kOpenFilters = {
    QStringLiteral("RTF Files (*.rtf)"), QStringLiteral("XML Files (*.xml)"), QStringLiteral("RVF Files (*.rvf)"),
    QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)"),
};

const QStringList kSaveFilters = {
    QStringLiteral("RTF Files(*.rtf)"),  QStringLiteral("XML Files (*.xml)"),
    QStringLiteral("RVF Files (*.rvf)"), QStringLiteral("Text Files (*.txt)"),
    QStringLiteral("Text Files Unicode (*.txt)"), QStringLiteral("All Files (*)"),
};

// Save As: filter index → the extension the name gets (empty: unchanged) and the format written.
struct SaveAsChoice {
    const char *extension;
    DocFormat format;
};
constexpr SaveAsChoice kSaveAsChoices[] = {
    {".rtf", DocFormat::Rtf},  {".xml", DocFormat::Xml},          {".rvf", DocFormat::Rvf},
    {".txt", DocFormat::Text}, {".txt", DocFormat::UnicodeText}, {"", DocFormat::Text},
};

// Open: filter index → format (the two text filters test for UTF-16).
DocFormat openFormat(int filterIndex, const QString &name)
{
    switch (filterIndex) {
    case 1: return DocFormat::Rtf;
    case 2: return DocFormat::Xml;
    case 3: return DocFormat::Rvf;
    default: return rvformats::isUtf16File(name) ? DocFormat::UnicodeText : DocFormat::Text;
    }
}

QString withExtension(const QString &name, const char *extension)
{
    if (!*extension)
        return name;
    const QString ext = rvformats::extensionOf(name);
    return name.left(name.size() - ext.size()) + QLatin1String(extension);
}

// Save: the extension decides, and anything that is not a rich format is written as 8-bit text.
DocFormat saveFormat(const QString &name)
{
    const DocFormat f = rvformats::formatByExtension(name, false);
    return f == DocFormat::UnicodeText ? DocFormat::Text : f;
}

} // namespace

TMainFrm::LoadReport TMainFrm::LoadByExtension(const QString &name, bool testUtf16)
{
    return loadDocument(name, rvformats::formatByExtension(name, testUtf16));
}

TMainFrm::LoadReport TMainFrm::loadDocument(const QString &name, DocFormat format)
{
    LoadReport report{name, format, rvformats::formatToRead(name, format), true, {}};
    // Large text is read by slices, with a progress bar and Cancel, the window answering meanwhile.
    std::unique_ptr<StatusProgress> progress;
    const bool sliced =
        report.used == DocFormat::Text || report.used == DocFormat::UnicodeText || report.used == DocFormat::Rtf;
    if (sliced && QFileInfo(name).size() >= kLargeFile) {
        show(); // a file named on the command line: the window shows while it is read
        progress = longWork(QStringLiteral("Reading \"%1\"").arg(QFileInfo(name).fileName()));
        progress->advance(0, 1); // the bar shows before the document there is emptied
    }
    // The file read replaces the document there.
    ed->clearDocument(progress.get());
    const int textStyle = ed->curTextStyleNo(), paraStyle = ed->curParaStyleNo();
    const TRVFOptions options = ed->RVFOptions();
    const auto read = [&](RVDocument &doc, RVProgress *watch) {
        report.complete =
            rvformats::loadDocument(doc, name, report.used, textStyle, paraStyle, &report.error, options, watch);
    };
    // Large text is built into a document of its own aside, which then takes the place of this one;
    // RTF calls the window's hooks as it reads, so it is read here, between events. A loaded document
    // opens at its start.
    if (progress && report.used != DocFormat::Rtf)
        ed->replaceDocumentAside(read, progress.get());
    else
        ed->replaceContent([&] { read(ed->rvDocument(), progress.get()); }, QFileInfo(name).size());
    if (progress && !progress->cancelled())
        progress->settle(*ed->document());
    if (progress && progress->cancelled()) {
        ed->clearDocument();
        FileName.clear();
        return {name, format, report.used, true, {}, true};
    }
    if (!report.complete)
        appevException(std::make_exception_ptr(ELoadError(report.error.toStdString())));
    ed->clearUndo();
    return report;
}

void TMainFrm::reportLoad(const LoadReport &report)
{
    if (report.cancelled) {
        incompleteFile_.clear();
        showNotice(QStringLiteral("Reading \"%1\" was cancelled: the document is empty and unnamed.")
                       .arg(QFileInfo(report.name).fileName()));
        return;
    }
    // What was read of a damaged file must not go over it unnoticed: Save asks first.
    incompleteFile_ = report.complete ? QString() : report.name;
    const QString name = QFileInfo(report.name).fileName();
    const QString readAs = report.used == report.asked
                               ? QString()
                               : QStringLiteral("Read as %1: \"%2\" is not an %3 file.")
                                     .arg(rvformats::formatName(report.used), name, rvformats::formatName(report.asked));
    showNotice(report.complete ? readAs : QString()); // no word of an earlier file stays
    if (report.complete)
        return;
    QString text = QStringLiteral("\"%1\" could not be read completely.\n%2\n").arg(name, report.error);
    if (!readAs.isEmpty())
        text += readAs + QLatin1Char('\n');
    text += QStringLiteral("\nThe document shows what could be read. Saving it over \"%1\" will ask first.").arg(name);
    interaction_.message(this, MessageIcon::Warning, AppTitle, text);
}

bool TMainFrm::confirmOverwriteIncomplete()
{
    if (incompleteFile_.isEmpty() || incompleteFile_ != FileName)
        return true;
    const int answer = interaction_.ask(
        this, MessageIcon::Warning, AppTitle,
        QStringLiteral("\"%1\" could not be read completely when it was opened. Saving replaces the whole file with "
                       "what the document holds now.")
            .arg(QFileInfo(FileName).fileName()),
        {QStringLiteral("Save"), QStringLiteral("Save As..."), QStringLiteral("Cancel")});
    if (answer == 0)
        return true;
    if (answer == 1)
        actions_->run(action(QStringLiteral("actSaveAs")));
    return false;
}

bool TMainFrm::writeDocument(const QString &name, DocFormat format)
{
    QString error;
    // A large document is written by slices, with a progress bar and Cancel.
    std::unique_ptr<StatusProgress> progress;
    if (ed->document()->characterCount() >= kLargeFile)
        progress = longWork(QStringLiteral("Saving \"%1\"").arg(QFileInfo(name).fileName()));
    if (rvformats::saveDocument(ed->rvDocument(), name, format, &error, ed->RVFOptions(), progress.get()))
        return true;
    if (progress && progress->cancelled()) {
        showNotice(QStringLiteral("Saving \"%1\" was cancelled: the file is as it was.").arg(QFileInfo(name).fileName()));
        return false;
    }
    interaction_.message(this, MessageIcon::Error, AppTitle,
                         QStringLiteral("The document could not be saved as \"%1\".\n%2").arg(name, error));
    throw ESaveError(error.toStdString());
}

QString TMainFrm::dialogFolder(const FileDialogState &state) const
{
    if (FileName.isEmpty())
        return paths_.programFolder();
    return state.lastFileName.isEmpty() ? QString() : QFileInfo(state.lastFileName).absolutePath();
}

bool TMainFrm::confirmDiscard()
{
    if (!ed->isModified())
        return true;
    const QString name = FileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(FileName).fileName();
    switch (interaction_.askSaveChanges(this, name)) {
    case SaveChangesAnswer::Discard: return true;
    case SaveChangesAnswer::Cancel: return false;
    case SaveChangesAnswer::Save: break;
    }
    actions_->run(action(QStringLiteral("actSave")));
    return !ed->isModified();
}

void TMainFrm::actNewExecute()
{
    if (!confirmDiscard())
        return;
    ed->clearDocument();
    ed->format();
    FileName.clear();
    incompleteFile_.clear();
    setCaptionFromFileName();
    UpdateDocumentStatus();
}

void TMainFrm::actOpenExecute()
{
    if (!confirmDiscard())
        return;
    FileDialogRequest request{kOpenFilters, openDlg_.filterIndex, dialogFolder(openDlg_), {}, QStringLiteral("RTF")};
    const FileDialogResult chosen = interaction_.openFile(this, request);
    if (!chosen.accepted)
        return;
    openDlg_ = {chosen.filterIndex, chosen.fileName};
    FileName = chosen.fileName;
    recordInHistory(FileName);
    const LoadReport report = loadDocument(FileName, openFormat(chosen.filterIndex, FileName));
    ed->format();
    refreshStyleSelectors();
    UpdateDocumentStatus();
    ed->setModified(false);
    setCaptionFromFileName();
    reportLoad(report);
}

void TMainFrm::actSaveExecute()
{
    if (FileName.isEmpty()) {
        actions_->run(action(QStringLiteral("actSaveAs")));
    } else if (confirmOverwriteIncomplete() && writeDocument(FileName, saveFormat(FileName))) {
        incompleteFile_.clear();
        ed->setModified(false);
        recordInHistory(FileName);
    }
    UpdateDocumentStatus();
}

void TMainFrm::actSaveUpdate()
{
    action(QStringLiteral("actSave"))->setEnabled(ed->isModified());
}

void TMainFrm::actSaveAsExecute()
{
    FileDialogRequest request{kSaveFilters, saveDlg_.filterIndex, dialogFolder(saveDlg_), {}, QStringLiteral("RTF")};
    saveDialogOpen_ = true;
    const FileDialogResult chosen = interaction_.saveFile(this, request);
    saveDialogOpen_ = false;
    if (!chosen.accepted)
        return;
    saveDlg_ = {chosen.filterIndex, chosen.fileName};
    const SaveAsChoice &choice = kSaveAsChoices[qBound(1, chosen.filterIndex, 6) - 1];
    const QString name = withExtension(chosen.fileName, choice.extension);
    if (!writeDocument(name, choice.format))
        return;
    FileName = name;
    incompleteFile_.clear();
    setCaptionFromFileName();
    ed->setModified(false);
}

void TMainFrm::actReadOnlyExecute()
{
    ed->setReadOnly(!ed->isReadOnly());
}

void TMainFrm::ASTimerTimer()
{
    // A Save As dialog opened by an earlier tick is still waiting for the user.
    if (saveDialogOpen_)
        return;
    actions_->run(action(QStringLiteral("actSave")));
}
