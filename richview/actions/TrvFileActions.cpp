/*
 * Import inserts a chosen file at the caret, and Export saves the whole document in a chosen
 * format. Both build the file dialog from the kChoices filter table with requestFor. They map the
 * 1-based filter index the dialog returns back to a table entry with choiceAt. Each action keeps
 * the last filter index and file name in its own members, so the next dialog reopens in the same
 * folder with the same filter. Import adds a catch-all filter and takes the format from the file
 * name when that filter is used. Export adds the filter's extension to a name typed without one.
 */
#include "TrvFileActions.h"

#include "DocumentFormats.h"
#include "BusyCursor.h"
#include "RVDialogRunner.h"
#include "RVFileInsertion.h"
#include "TRichViewEdit.h"

#include <QFileInfo>
#include <QIcon>
#include <span>

using rvformats::DocFormat;

namespace {

// A filter of the file dialogs and the format it stands for.
struct FileChoice {
    // The text shown in the file dialog's filter list.
    const char *filter;
    // Added to an export name that has no extension of its own.
    const char *extension;
    DocFormat format;
};

// Import offers the formats read; Export all of them and those written only, after them.
constexpr FileChoice kChoices[] = {
    {"RTF Files (*.rtf)", ".rtf", DocFormat::Rtf},
    {"XML Files (*.xml)", ".xml", DocFormat::Xml},
    {"RVF Files (*.rvf)", ".rvf", DocFormat::Rvf},
    {"Text Files (*.txt)", ".txt", DocFormat::Text},
    {"Text Files Unicode (*.txt)", ".txt", DocFormat::UnicodeText},
    {"ODF Text Documents (*.odt)", ".odt", DocFormat::Odt},
    {"Markdown Files (*.md)", ".md", DocFormat::Markdown},
    {"Web Pages (*.html)", ".html", DocFormat::Html},
    {"Web Pages, Pictures in a Folder (*.html)", ".html", DocFormat::HtmlPictureFiles},
};
// The first five entries: RTF, XML, RVF, plain text and Unicode text; the order of kChoices
// decides which formats Import offers.
constexpr std::span<const FileChoice> kImportChoices = std::span(kChoices).first(5);
// All nine entries, so Export's filter indices match the table's order.
constexpr std::span<const FileChoice> kExportChoices = kChoices;
// Import's last filter: any file, read in the format its name and content show.
const char kAllFiles[] = "All Files (*)";

QStringList filtersOf(std::span<const FileChoice> choices)
{
    QStringList filters;
    for (const FileChoice &c : choices)
        filters << QLatin1String(c.filter);
    return filters;
}

FileDialogRequest requestFor(const QStringList &filters, int filterIndex, const QString &lastFile)
{
    FileDialogRequest r;
    r.filters = filters;
    r.filterIndex = filterIndex;
    // Without a previous file the dialog opens with no folder or name preset.
    if (!lastFile.isEmpty()) {
        const QFileInfo last(lastFile);
        r.folder = last.absolutePath();
        r.fileName = last.fileName();
    }
    return r;
}

const FileChoice *choiceAt(std::span<const FileChoice> choices, int filterIndex)
{
    // Filter indices start at 1, so index 1 is kChoices[0]. An index of 0 or past the end gives
    // null; for Import, index 6 is the catch-all filter added after the five entries.
    return filterIndex >= 1 && std::size_t(filterIndex) <= choices.size() ? &choices[std::size_t(filterIndex - 1)]
                                                                        : nullptr;
}

} // namespace

TrvActionInsertFile::TrvActionInsertFile(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionInsertFile", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    setIcon(QIcon::fromTheme(QStringLiteral("document-import")));
}

void TrvActionInsertFile::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionInsertFile::execute()
{
    // The catch-all filter comes last, so its index is one past kImportChoices.
    const QStringList filters = filtersOf(kImportChoices) << QLatin1String(kAllFiles);
    const FileDialogResult chosen = dialogs().openFile(owner(), requestFor(filters, filterIndex_, lastFile_));
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    // Remembered before inserting, so a file that fails to insert is still offered next time.
    filterIndex_ = chosen.filterIndex;
    lastFile_ = chosen.fileName;
    const FileChoice *choice = choiceAt(kImportChoices, chosen.filterIndex);
    // A null choice means the catch-all filter, and the format comes from the file's name.
    const DocFormat format = choice ? choice->format : rvformats::formatByExtension(chosen.fileName, true);
    QString error;
    // The message names only the file's name, without its folder, followed by the reason
    // insertFileAtCaret gave.
    if (!insertFileAtCaret(editor(), chosen.fileName, format, &error))
        dialogs().message(owner(), MessageIcon::Error, QStringLiteral("Import"),
                          QStringLiteral("\"%1\" could not be inserted.\n%2")
                              .arg(QFileInfo(chosen.fileName).fileName(), error));
}

TrvActionExport::TrvActionExport(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionExport", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    setIcon(QIcon::fromTheme(QStringLiteral("document-export")));
}

void TrvActionExport::execute()
{
    const FileDialogResult chosen =
        dialogs().saveFile(owner(), requestFor(filtersOf(kExportChoices), filterIndex_, lastFile_));
    const FileChoice *choice = choiceAt(kExportChoices, chosen.filterIndex);
    // Export has no catch-all filter, so a null choice also ends the command.
    if (!chosen.accepted || chosen.fileName.isEmpty() || !choice)
        return;
    filterIndex_ = chosen.filterIndex;
    // A name typed without an extension gets the filter's; one typed with any extension is kept.
    QString name = chosen.fileName;
    // With the Markdown filter, "report" is saved as "report.md" and "report.txt" stays as typed.
    if (rvformats::extensionOf(name).isEmpty())
        name += QLatin1String(choice->extension);
    lastFile_ = name;
    const RVDocument &doc = editor().rvDocument();
    // The cursor object is given the document's character count and lasts until the save returns.
    const BusyCursor busy(doc.textDocument()->characterCount());
    QString error;
    // The editor's RVF options go along with every format saved.
    if (!rvformats::saveDocument(doc, name, choice->format, &error, editor().RVFOptions()))
        dialogs().message(owner(), MessageIcon::Error, QStringLiteral("Export"),
                          QStringLiteral("The document could not be exported to \"%1\".\n%2").arg(name, error));
}
