// Live spelling in the main window: the checker and its dictionaries, the editor's word check, and
// what the context menu offers over a misspelled word.

#include "TMainFrm.h"

#include "Errors.h"
#include "RVDeleteProtection.h"
#include "RVLiveSpelling.h"
#include "TRichViewEdit.h"

#include <QMenu>
#include <QTextCursor>

namespace {

// The suggestions the context menu offers at most.
constexpr int kSuggestions = 5;
// More dictionary names than scripts anyone writes in are a mistake in the settings.
constexpr qsizetype kMostLanguages = 8;

void logSpellingError(TMainFrm &window, const QString &message)
{
    window.appevException(std::make_exception_ptr(ESpellingError(message.toStdString())));
}

} // namespace

void TMainFrm::createSpelling()
{
    SCheck = std::make_unique<rvspell::HunspellChecker>(
        rvspell::HunspellChecker::Settings{paths_.dictionaryFolders(), {}, paths_.customDictionary()},
        [this](const QString &message) {
            // Told on the spelling thread; the error log is written from the window's.
            QMetaObject::invokeMethod(this, [this, message] { logSpellingError(*this, message); },
                                      Qt::QueuedConnection);
        });
    applySpellLanguages(QStringLiteral("ru_RU,en_US"));
    const std::function<QMenu *()> actionSetMenu = ed->OnContextPopup;
    ed->OnContextPopup = [this, actionSetMenu] {
        QMenu *menu = actionSetMenu ? actionSetMenu() : new QMenu(ed);
        addSpellingEntries(*menu);
        return menu;
    };
}

void TMainFrm::applySpellLanguages(const QString &setting)
{
    QStringList languages;
    for (const QString &name : setting.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty() && !languages.contains(name.trimmed()) && languages.size() < kMostLanguages)
            languages << name.trimmed();
    SCheck->setLanguages(languages);
    // No dictionary named, no checking at all.
    if (languages.isEmpty())
        ed->setOnSpellingCheck({});
    else
        ed->setOnSpellingCheck([this](const QString &AWord, int StyleNo, bool &Misspelled) {
            edSpellingCheck(AWord, StyleNo, Misspelled);
        });
}

void TMainFrm::edSpellingCheck(const QString &AWord, int, bool &Misspelled)
{
    Misspelled = !SCheck->isCorrect(AWord);
}

void TMainFrm::addSpellingEntries(QMenu &menu)
{
    const QTextCursor caret = ed->textCursor();
    const std::optional<rvspell::WordSpan> word =
        caret.hasSelection() ? std::nullopt : ed->liveSpelling().misspelledAt(caret.position());
    if (!word)
        return;
    QTextCursor range(ed->document());
    range.setPosition(word->start);
    range.setPosition(word->start + word->length, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    const bool replaceable = !ed->isReadOnly()
                             && !RVDeleteProtection(*ed->document(), ed->rvStyle()).holds(word->start, word->start + word->length);
    QList<QAction *> entries;
    for (const QString &suggestion : SCheck->suggestions(text, kSuggestions)) {
        QAction *entry = new QAction(QString(suggestion).replace(QLatin1Char('&'), QStringLiteral("&&")), &menu);
        entry->setEnabled(replaceable);
        connect(entry, &QAction::triggered, this, [this, at = *word, text, suggestion] {
            replaceMisspelled(at, text, suggestion);
        });
        entries << entry;
    }
    if (entries.isEmpty()) {
        entries << new QAction(QStringLiteral("(no spelling suggestions)"), &menu);
        entries.back()->setEnabled(false);
    }
    QAction *add = new QAction(QStringLiteral("Add to Dictionary"), &menu);
    connect(add, &QAction::triggered, this, [this, text] { addToDictionary(text); });
    entries << add;
    QAction *before = menu.actions().value(0);
    menu.insertActions(before, entries);
    if (before)
        menu.insertSeparator(before);
}

void TMainFrm::replaceMisspelled(const rvspell::WordSpan &word, const QString &misspelled, const QString &replacement)
{
    int end = -1;
    ed->editAsOneStep(word.length + replacement.size(), [&](QTextCursor &edit) {
        edit.setPosition(word.start);
        edit.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
        if (edit.selectedText() != misspelled) // the document changed since the menu opened
            return;
        // The word keeps the formatting (and the link) of its first letter.
        QTextCursor first(edit);
        first.setPosition(word.start + 1);
        edit.insertText(replacement, first.charFormat());
        end = edit.position();
    });
    if (end < 0)
        return;
    QTextCursor caret = ed->textCursor();
    caret.setPosition(end);
    ed->setTextCursor(caret);
}

void TMainFrm::addToDictionary(const QString &word)
{
    QString error;
    if (!SCheck->addWord(word, &error))
        logSpellingError(*this, error);
    ed->liveSpelling().recheckAll();
}
