/*
 * Find, Find Next and Replace share the last query kept in the action context's lastSearch. Find
 * and Replace open their dialogs with startingQuery, which is that query with its text swapped for
 * a short one-paragraph selection. Find and Find Next go through search, which records the query
 * before calling the editor's find. The Replace dialog stays open, and each of its buttons records
 * the query and acts through a connected lambda. report turns each non-success status into a
 * message box.
 */
#include "TrvSearchActions.h"

#include "BusyCursor.h"
#include "RVDialogRunner.h"
#include "RVFindDialog.h"
#include "RVReplace.h"
#include "TRichViewEdit.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>

namespace {

// The dialogs open with what was looked for last, or with the selected text when it is a short
// piece of one paragraph.
RVSearchQuery startingQuery(const RVActionContext &context)
{
    // Without an earlier search the dialog starts from a default query; otherwise only the text
    // may change, and the other fields of the last query stay.
    RVSearchQuery q = context.lastSearch.value_or(RVSearchQuery{});
    const QString selected = context.editor.textCursor().selectedText();
    constexpr qsizetype kLongestPreset = 256;
    // QTextCursor::selectedText marks paragraph breaks with U+2029, so a selection spanning
    // paragraphs is not used. A selection over 256 characters is not used either.
    if (!selected.isEmpty() && selected.size() <= kLongestPreset && !selected.contains(QChar::ParagraphSeparator))
        q.text = selected;
    return q;
}

// Says why a search or replacement did not do what was asked; nothing for a success.
void report(RVDialogRunner &dialogs, QWidget *owner, const QString &title, const RVSearchQuery &query,
            RVSearchStatus status)
{
    QString text;
    switch (status) {
    case RVSearchStatus::Found:
    // An empty search text also gives no message.
    case RVSearchStatus::EmptyText: return;
    case RVSearchStatus::NotFound: text = QStringLiteral("Cannot find \"%1\".").arg(query.text); break;
    case RVSearchStatus::TextTooLong:
        text = QStringLiteral("The text to find is too long: at most %L1 characters can be looked for.")
                   .arg(rvsearch::kMaxFindText);
        break;
    case RVSearchStatus::ReadOnly: text = QStringLiteral("The document is read-only: nothing was replaced."); break;
    case RVSearchStatus::Protected:
        text = QStringLiteral("The text found is protected from deletion: it was not replaced.");
        break;
    case RVSearchStatus::TooLarge:
        text = QStringLiteral("Replacing would make the document too large: nothing was replaced.");
        break;
    }
    // A plain failure to find gets the information icon; every refusal gets a warning.
    dialogs.message(owner, status == RVSearchStatus::NotFound ? MessageIcon::Information : MessageIcon::Warning, title,
                    text);
}

void search(RVActionContext &context, const RVSearchQuery &query)
{
    // Recorded before searching, so Find Next repeats the query even when nothing was found.
    context.lastSearch = query;
    report(context.dialogs, context.owner, QStringLiteral("Find"), query, context.editor.find(query));
}

} // namespace

TrvActionFind::TrvActionFind(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionFind", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
}

void TrvActionFind::execute()
{
    RVFindDialog dialog(owner());
    dialog.setQuery(startingQuery(context()));
    if (dialogs().runDialog(dialog))
        search(context(), dialog.query());
}

TrvActionFindNext::TrvActionFindNext(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionFindNext", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("F3")));
    setIcon(QIcon::fromTheme(QStringLiteral("go-down-search")));
}

void TrvActionFindNext::execute()
{
    // Repeats the query last recorded by search or by the Replace dialog; update disables the
    // action until one exists.
    search(context(), *context().lastSearch);
}

void TrvActionFindNext::update()
{
    setEnabled(context().lastSearch.has_value());
}

TrvActionReplace::TrvActionReplace(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionReplace", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    setIcon(QIcon::fromTheme(QStringLiteral("edit-find-replace")));
}

void TrvActionReplace::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionReplace::execute()
{
    RVReplaceDialog dialog(owner());
    dialog.setQuery(startingQuery(context()));
    const QString title = QStringLiteral("Replace");
    // The dialog is each connection's context object, so the connections end with the dialog. The
    // lambdas capture locals by reference, which stay alive while runDialog runs.
    connect(&dialog, &RVReplaceDialog::findNextRequested, &dialog, [&] {
        context().lastSearch = dialog.query();
        // Messages are parented to the Replace dialog, which is still open.
        report(dialogs(), &dialog, title, dialog.query(), editor().find(dialog.query()));
    });
    connect(&dialog, &RVReplaceDialog::replaceRequested, &dialog, [&] {
        context().lastSearch = dialog.query();
        const RVReplaceResult r = editor().replace(dialog.query(), dialog.replacement());
        report(dialogs(), &dialog, title, dialog.query(), r.status);
    });
    connect(&dialog, &RVReplaceDialog::replaceAllRequested, &dialog, [&] {
        context().lastSearch = dialog.query();
        const RVReplaceResult r = [&] {
            // The busy cursor lasts only as long as replaceAll, so it is gone before the message
            // appears.
            const BusyCursor busy;
            return editor().replaceAll(dialog.query(), dialog.replacement());
        }();
        // NotFound also reports a count, so a replace-all with no match says "0 replacements were
        // made."; a count of 1234 is shown in the locale's form, such as "1,234".
        if (r.status == RVSearchStatus::Found || r.status == RVSearchStatus::NotFound)
            dialogs().message(&dialog, MessageIcon::Information, title,
                              r.replaced == 1 ? QStringLiteral("1 replacement was made.")
                                              : QStringLiteral("%L1 replacements were made.").arg(r.replaced));
        else
            report(dialogs(), &dialog, title, dialog.query(), r.status);
    });
    // Its result is not used; all the work happens in the connected lambdas while the dialog is
    // open.
    dialogs().runDialog(dialog);
}
