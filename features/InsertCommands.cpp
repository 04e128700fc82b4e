/*
 * Implements the insert commands, each of which computes one text and hands it to insert(), which
 * passes it to the editor. The date and time commands ask for a picture through inputBox and
 * expand it with formatPicture, using the injected clock and regional formats. The file-name
 * commands go through runOd, the only thing that keeps state: the last file chosen. commands()
 * gives every action the same writable test, and its lambdas point back at this object.
 */
#include "InsertCommands.h"

#include "InputBox.h"
#include "RVDialogRunner.h"
#include "TRichViewEdit.h"
#include "uUser.h"

#include <QFileInfo>

InsertCommands::InsertCommands(FeatureContext context, std::function<QString()> currentFileName, Clock clock,
                               RegionalFormats regional)
    : context_(context)
    , currentFileName_(std::move(currentFileName))
    , clock_(std::move(clock))
    , regional_(std::move(regional))
{
}

void InsertCommands::actDateExecute()
{
    insertByPicture(kDatePicture, PictureKind::Date);
}

void InsertCommands::actTimeExecute()
{
    insertByPicture(kTimePicture, PictureKind::Time);
}

void InsertCommands::insertByPicture(const char *initialPicture, PictureKind kind)
{
    // The prompt always starts from the fixed picture; an edited picture is not remembered for the
    // next use.
    const std::optional<QString> picture = inputBox(context_.dialogs, context_.owner, QStringLiteral("Format"),
                                                    QStringLiteral("Enter format:"), QLatin1String(initialPicture));
    if (!picture)
        return;
    // The clock is read only after the prompt closes, so the text shows the moment the user
    // confirmed.
    const std::optional<QString> text = formatPicture(*picture, kind, clock_(), regional_.locale);
    // A picture whose result would pass kMaxPictureResult characters inserts nothing and shows a
    // warning instead.
    if (!text) {
        context_.dialogs.message(context_.owner, MessageIcon::Warning, QStringLiteral("Format"),
                                 QStringLiteral("In this format the %1 would be longer than %2 characters: nothing was inserted.")
                                     .arg(kind == PictureKind::Date ? QStringLiteral("date") : QStringLiteral("time"))
                                     .arg(kMaxPictureResult));
        return;
    }
    insert(*text);
}

void InsertCommands::actDateTimeExecute()
{
    insert(regionalDateTime(clock_(), regional_));
}

std::optional<QString> InsertCommands::runOd()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("All Files (*)")};
    // The dialog reopens on the last accepted file's folder and name; before any choice it gets
    // neither.
    if (!odFileName_.isEmpty()) {
        const QFileInfo last(odFileName_);
        request.folder = last.absolutePath();
        request.fileName = last.fileName();
    }
    const FileDialogResult chosen = context_.dialogs.openFile(context_.owner, request);
    // Cancelling leaves odFileName_ as it was, so the next dialog offers the same file again.
    if (!chosen.accepted)
        return std::nullopt;
    odFileName_ = chosen.fileName;
    return chosen.fileName;
}

void InsertCommands::actFnameExecute()
{
    // Only the name part is inserted: "a.txt" for "/home/u/a.txt".
    if (const std::optional<QString> path = runOd())
        insert(QFileInfo(*path).fileName());
}

void InsertCommands::actFFnameExecute()
{
    if (const std::optional<QString> path = runOd())
        insert(*path);
}

void InsertCommands::actCFnameExecute()
{
    // While the document has no path this gives an empty text, so nothing goes in.
    insert(QFileInfo(currentFileName_()).fileName());
}

void InsertCommands::actFCFnameExecute()
{
    insert(currentFileName_());
}

void InsertCommands::actUserExecute()
{
    TUserFrm dialog(context_.owner);
    if (context_.dialogs.runDialog(dialog))
        insert(dialog.chosenText());
}

void InsertCommands::insert(const QString &text)
{
    // Empty texts and read-only documents are refused by the editor.
    context_.editor.insertUnicode(text);
}

std::vector<FeatureCommand> InsertCommands::commands()
{
    TRichViewEdit &ed = context_.editor;
    const auto writable = [&ed] { return !ed.isReadOnly(); };
    const auto command = [&](const char *name, const char *caption, const char *shortcut, const char *icon,
                             void (InsertCommands::*execute)()) {
        // An empty shortcut string gives an empty QKeySequence, so that command has no default
        // shortcut; "&&" in a caption shows as one ampersand.
        return FeatureCommand{QLatin1String(name), QLatin1String(caption), QKeySequence(QLatin1String(shortcut)),
                              QLatin1String(icon), [this, execute] { (this->*execute)(); }, writable};
    };
    return {
        command("actDate", "Date", "Ctrl+D", "view-calendar-day", &InsertCommands::actDateExecute),
        command("actTime", "Time", "Ctrl+Alt+T", "clock", &InsertCommands::actTimeExecute),
        command("actDateTime", "Date && Time", "", "view-calendar-time-spent", &InsertCommands::actDateTimeExecute),
        command("actFname", "File Name", "Ctrl+Alt+I", "document-open", &InsertCommands::actFnameExecute),
        command("actFFname", "Full File Name", "", "document-open-folder", &InsertCommands::actFFnameExecute),
        command("actCFname", "Current File Name", "", "text-x-generic", &InsertCommands::actCFnameExecute),
        command("actFCFname", "Full Current File Name", "", "edit-copy-path", &InsertCommands::actFCFnameExecute),
        command("actUser", "User", "Ctrl+Alt+U", "user-identity", &InsertCommands::actUserExecute),
    };
}
