#pragma once
// The spell checker: Hunspell dictionaries, one for each script the text is written in (a word in
// Cyrillic letters is looked up in the Russian dictionary, one in Latin letters in the English
// one), and the user's own words, kept in a plain word list.
//
// Every function may be called from any thread. Hunspell itself is not thread-safe: one lock covers
// the loading of the dictionaries and every call into them, and is handed out in turn, so the
// window's thread never waits behind the spelling thread for more than one word.

#include "FifoLock.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace rvspell {

class HunspellChecker
{
public:
    struct Settings {
        QStringList folders;          // where dictionaries are looked for, in order
        QStringList languages;        // dictionary names (or language identifiers), one per script
        QString customDictionary;     // the user's word list, one word a line (UTF-8)
    };
    // Told of each dictionary that cannot be used, once, on the thread that first needed it and
    // while the checker is busy: the handler must not call the checker.
    using ErrorHandler = std::function<void(const QString &message)>;

    HunspellChecker(Settings settings, ErrorHandler onError);
    ~HunspellChecker();
    HunspellChecker(const HunspellChecker &) = delete;
    HunspellChecker &operator=(const HunspellChecker &) = delete;

    // Other dictionaries from now on; they too are loaded when first needed.
    void setLanguages(const QStringList &languages);

    // The dictionaries are loaded when the first word is asked about.
    //
    // False for a word the dictionary of its script does not know, and for a word mixing scripts
    // in one part ("Mоscow" with a Cyrillic "о"). Words with digits, Roman numerals, words of a
    // script without a dictionary and the user's own words are correct.
    bool isCorrect(const QString &word);
    // Up to `count` spellings the dictionary offers instead.
    QStringList suggestions(const QString &word, int count);
    // Makes the word correct from now on and adds it to the user's word list. False with the reason
    // when the list cannot be written (the word is correct for this run all the same) or the text
    // is no word.
    bool addWord(const QString &word, QString *error);

    // Longer words are not looked up, and not kept in the word list.
    static constexpr qsizetype kLongestWord = 100;

private:
    struct Dictionary;

    void loadLocked();
    bool correctLocked(const QString &word);
    Dictionary *dictionaryFor(const QString &word);
    void readCustomWords();
    void learnLocked(const QString &word);

    Settings settings_;
    ErrorHandler onError_;
    FifoLock lock_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Dictionary>> dictionaries_;
    QSet<QString> customWords_;
};

} // namespace rvspell
