/*
 * Checks spelling and offers suggestions with Hunspell, one dictionary per language, each tagged
 * with a script so that a word goes only to dictionaries of its own script. Dictionaries and the
 * user's word list are loaded lazily, on the first check, suggestion or added word after
 * construction or setLanguages; setLanguages drops them and marks them unloaded. Every public
 * method takes the FifoLock, and the methods ending in Locked expect it held. Words are turned
 * into each dictionary's own encoding through its QStringEncoder and back through its
 * QStringDecoder.
 */
#include "HunspellChecker.h"

#include "HunspellFiles.h"
#include "SpellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

namespace rvspell {
namespace {

// Far beyond any real dictionary; a larger file is not one.
constexpr qint64 kLargestAffixFile = qint64(16) << 20;
constexpr qint64 kLargestWordFile = qint64(256) << 20;
// The user's list is typed word by word.
constexpr qint64 kLargestCustomList = qint64(4) << 20;
// Words past this many in the user's list are not learned.
constexpr int kMostCustomWords = 100000;

// Script_Unknown for a word without letters; Script_Common for one whose letters are of two scripts.
QChar::Script scriptOf(const QString &word)
{
    // Script_Unknown until the first letter: "123" stays Unknown, while "IT-компания" has Latin
    // and Cyrillic letters and gives Script_Common.
    QChar::Script found = QChar::Script_Unknown;
    for (const QChar c : word) {
        if (!c.isLetter())
            continue;
        if (found == QChar::Script_Unknown)
            found = c.script();
        else if (c.script() != found)
            return QChar::Script_Common;
    }
    return found;
}

bool isWord(const QString &text)
{
    // A word is text of at most kLongestWord units that wordsIn finds as exactly one span covering
    // all of it: "two words" gives two spans, and " word" gives one that does not start at 0.
    if (text.isEmpty() || text.size() > HunspellChecker::kLongestWord)
        return false;
    const std::vector<WordSpan> words = wordsIn(text);
    return words.size() == 1 && words.front() == WordSpan{0, int(text.size())};
}

} // namespace

struct HunspellChecker::Dictionary {
    QChar::Script script;
    std::unique_ptr<Hunspell> engine;
    QStringEncoder encode;
    QStringDecoder decode;

    // The word in the dictionary's encoding; nothing when the encoding has no letter for one of its
    // characters (such a word is not in the dictionary).
    std::optional<std::string> bytes(const QString &word)
    {
        // The converters keep state between calls, so each conversion starts from a reset one.
        encode.resetState();
        const QByteArray b = encode(word);
        // A character the encoding cannot hold gives nothing; callers then treat the word as not
        // in this dictionary.
        if (encode.hasError())
            return std::nullopt;
        return b.toStdString();
    }
    QString text(const std::string &bytes)
    {
        decode.resetState();
        return decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
};

HunspellChecker::HunspellChecker(Settings settings, ErrorHandler onError)
    : settings_(std::move(settings))
    , onError_(std::move(onError))
{
}

HunspellChecker::~HunspellChecker() = default;

void HunspellChecker::setLanguages(const QStringList &languages)
{
    const std::lock_guard<FifoLock> guard(lock_);
    settings_.languages = languages;
    dictionaries_.clear();
    customWords_.clear();
    // Custom words go too, as they are learned into each engine; the next load reads the list
    // again.
    loaded_ = false;
}

void HunspellChecker::loadLocked()
{
    if (loaded_)
        return;
    // Set before loading, so a dictionary that fails is reported through onError_ once and
    // skipped, not retried on every word.
    loaded_ = true;
    const auto fail = [this](const QString &message) {
        if (onError_)
            onError_(message);
    };
    for (const QString &language : settings_.languages) {
        const QString name = dictionaryName(language);
        if (name.isEmpty()) {
            fail(QStringLiteral("\"%1\" is not the name of a spelling dictionary").arg(language.left(kLongestWord)));
            continue;
        }
        const std::optional<DictionaryFiles> files = findDictionary(settings_.folders, name);
        if (!files) {
            fail(QStringLiteral("The spelling dictionary \"%1\" was not found in %2")
                     .arg(name, settings_.folders.join(QStringLiteral(", "))));
            continue;
        }
        // Sizes are checked before Hunspell reads the files.
        if (QFileInfo(files->aff).size() > kLargestAffixFile || QFileInfo(files->dic).size() > kLargestWordFile
            || !QFileInfo(files->dic).isReadable()) {
            fail(QStringLiteral("The spelling dictionary \"%1\" cannot be used: %2 is not a dictionary file")
                     .arg(name, QDir::toNativeSeparators(files->dic)));
            continue;
        }
        AffixHeader header;
        QString error;
        if (!readAffixHeader(files->aff, header, &error)) {
            fail(QStringLiteral("The spelling dictionary \"%1\" cannot be read: %2").arg(name, error));
            continue;
        }
        const QByteArray codec = converterName(header.encoding);
        auto dictionary = std::make_unique<Dictionary>(Dictionary{
            header.script == QChar::Script_Unknown ? QChar::Script_Latin : header.script, nullptr,
            QStringEncoder(codec.constData()), QStringDecoder(codec.constData())});
        // A codec name Qt does not know gives an invalid encoder or decoder.
        if (!dictionary->encode.isValid() || !dictionary->decode.isValid()) {
            fail(QStringLiteral("The spelling dictionary \"%1\" is written in the encoding %2, which is not supported")
                     .arg(name, QString::fromLatin1(header.encoding)));
            continue;
        }
        dictionary->engine = std::make_unique<Hunspell>(QFile::encodeName(files->aff).constData(),
                                                        QFile::encodeName(files->dic).constData());
        dictionaries_.push_back(std::move(dictionary));
    }
    // The list is read after the dictionaries, so that each word can be added to the engine of its
    // script.
    readCustomWords();
}

void HunspellChecker::readCustomWords()
{
    QFile file(settings_.customDictionary);
    if (settings_.customDictionary.isEmpty() || !file.exists())
        return;
    if (file.size() > kLargestCustomList || !file.open(QIODevice::ReadOnly)) {
        if (onError_)
            onError_(QStringLiteral("The word list %1 cannot be read").arg(QDir::toNativeSeparators(file.fileName())));
        return;
    }
    int count = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        // `count` grows only for lines that are words; blank or invalid lines are skipped and do
        // not count toward the limit.
        if (isWord(word) && ++count <= kMostCustomWords)
            learnLocked(dictionaryForm(word));
    }
}

void HunspellChecker::learnLocked(const QString &word)
{
    // The word is kept in the set even with no dictionary of its script, so correctLocked accepts
    // it whatever the engines know.
    customWords_.insert(word);
    if (Dictionary *d = dictionaryFor(word))
        if (const std::optional<std::string> bytes = d->bytes(word))
            d->engine->add(*bytes);
}

HunspellChecker::Dictionary *HunspellChecker::dictionaryFor(const QString &word)
{
    const QChar::Script script = mainScript(word);
    // The first dictionary whose script is the word's main script; null when none has it.
    for (const auto &d : dictionaries_)
        if (d->script == script)
            return d.get();
    return nullptr;
}

bool HunspellChecker::correctLocked(const QString &word)
{
    // Accepted outright: empty or overlong text, words with a digit, Roman numerals, and the
    // user's own words.
    if (word.isEmpty() || word.size() > kLongestWord || hasDigit(word) || isRomanNumeral(word)
        || customWords_.contains(word))
        return true;
    const QChar::Script script = scriptOf(word);
    if (script == QChar::Script_Common) {
        // Each part of a compound may be of its own script ("IT-компания"); within a part, letters
        // of two scripts are a typing error.
        const QStringList parts = word.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        // A mixed-script word with no hyphen, such as Latin and Cyrillic letters run together, is
        // wrong whenever any dictionary is loaded.
        if (parts.size() < 2)
            return dictionaries_.empty();
        // Each part is checked on its own: in "IT-компания", "IT" against the Latin dictionaries
        // and "компания" against the Cyrillic ones.
        for (const QString &part : parts)
            if (!correctLocked(part))
                return false;
        return true;
    }
    bool known = false;
    for (const auto &d : dictionaries_) {
        if (d->script != script)
            continue;
        known = true;
        if (const std::optional<std::string> bytes = d->bytes(word); bytes && d->engine->spell(*bytes))
            return true;
    }
    // Correct if any dictionary of the word's script accepts it; a word of a script no dictionary
    // covers, or with no letters, is accepted.
    return !known;
}

bool HunspellChecker::isCorrect(const QString &word)
{
    const std::lock_guard<FifoLock> guard(lock_);
    loadLocked();
    // The same dictionaryForm as the list and addWord use, so the word matches entries in
    // `customWords_`.
    return correctLocked(dictionaryForm(word));
}

QStringList HunspellChecker::suggestions(const QString &word, int count)
{
    const std::lock_guard<FifoLock> guard(lock_);
    loadLocked();
    const QString form = dictionaryForm(word);
    QStringList offered;
    // Overlong words, words of a script no dictionary covers and words the encoding cannot hold
    // get no suggestions; suggestions come only from the first dictionary of the word's script.
    Dictionary *d = form.size() <= kLongestWord ? dictionaryFor(form) : nullptr;
    const std::optional<std::string> bytes = d ? d->bytes(form) : std::nullopt;
    if (!bytes)
        return offered;
    // At most `count` suggestions, each decoded from the dictionary's encoding; a count of zero or
    // less gives none.
    for (const std::string &s : d->engine->suggest(*bytes)) {
        if (offered.size() >= count)
            break;
        offered << d->text(s);
    }
    return offered;
}

bool HunspellChecker::addWord(const QString &word, QString *error)
{
    const QString form = dictionaryForm(word.trimmed());
    // Checked before the lock is taken, so text that is not a word never starts a load.
    if (!isWord(form)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a word").arg(word.left(kLongestWord));
        return false;
    }
    const std::lock_guard<FifoLock> guard(lock_);
    loadLocked();
    // The word is known from now on, even if writing it to the list below fails.
    learnLocked(form);
    if (settings_.customDictionary.isEmpty())
        return true;
    // A list edited by hand may end without a line break: the word must not run on from its last.
    bool endsWithBreak = true;
    // When the list cannot be opened or is empty it counts as ending with a break, and no extra
    // break is written.
    if (QFile list(settings_.customDictionary); list.open(QIODevice::ReadOnly) && list.size() > 0
                                                && list.seek(list.size() - 1))
        endsWithBreak = list.read(1) == "\n";
    // Adding "bar" to a list whose last line is "foo" with no break appends "\nbar\n".
    const QByteArray line = (endsWithBreak ? QByteArray() : QByteArray("\n")) + form.toUtf8() + '\n';
    QFile file(settings_.customDictionary);
    // The flush is checked too, so a write that fails on disk is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush()) {
        if (error)
            *error = QStringLiteral("Cannot add \"%1\" to %2: %3")
                         .arg(form, QDir::toNativeSeparators(file.fileName()), file.errorString());
        return false;
    }
    return true;
}

} // namespace rvspell
