/*
 * Turns dictionary names from the settings into checked names, finds a dictionary's .aff and .dic
 * pair on disk, and reads what the affix header says about it. A name is accepted only if
 * dictionaryName returns it unchanged, so findDictionary never builds a path from unchecked text.
 * readAffixHeader takes the SET and TRY lines, gets Qt's name for the encoding from converterName,
 * decodes the TRY letters with it, and lets mainScript pick their most common script.
 */
#include "HunspellFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <map>

namespace rvspell {
namespace {

// A header line is short; the header is the start of the file.
constexpr qint64 kLongestLine = 64 * 1024;
// Once this many bytes have been read, no further line is read, even if SET or TRY never appeared.
constexpr qint64 kHeaderBytes = 1 << 20;
// Longer names are refused, and longer SET values are cut to this length.
constexpr qsizetype kLongestName = 64;

// The Windows language identifiers a settings file may still name a language by.
constexpr struct {
    const char *identifier, *name;
} kLanguageIdentifiers[] = {
    {"1031", "de_DE"}, {"1033", "en_US"}, {"1036", "fr_FR"}, {"1040", "it_IT"},
    {"1049", "ru_RU"}, {"1058", "uk_UA"}, {"2057", "en_GB"}, {"3082", "es_ES"},
};

bool isNameCharacter(QChar c)
{
    // Only ASCII letters, digits, "_" and "-" are allowed, so "../x" or "a/b" can never become
    // part of a path.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

// The value of a header line "KEY value", or nothing for another line.
std::optional<QByteArray> valueOf(const QByteArray &line, const char *key)
{
    const QByteArray k(key);
    // The key must be followed by a space or tab, so "SETTINGS" does not match "SET". A bare
    // "SET\n" gives nothing, because readLine keeps the newline.
    if (!line.startsWith(k) || line.size() <= k.size() || (line[k.size()] != ' ' && line[k.size()] != '\t'))
        return std::nullopt;
    // Trimming also removes the newline that readLine leaves at the end.
    return line.mid(k.size()).trimmed();
}

} // namespace

QString dictionaryName(const QString &text)
{
    const QString name = text.trimmed();
    for (const auto &id : kLanguageIdentifiers)
        if (name == QLatin1String(id.identifier))
            return QLatin1String(id.name);
    // A leading "-" is refused even though "-" is allowed later in a name.
    if (name.isEmpty() || name.size() > kLongestName || name.front() == u'-')
        return {};
    for (const QChar c : name)
        if (!isNameCharacter(c))
            return {};
    return name;
}

std::optional<DictionaryFiles> findDictionary(const QStringList &folders, const QString &name)
{
    // Text that dictionaryName would change, such as " ru_RU" or "1031", is refused, so callers
    // must pass the name already mapped.
    if (dictionaryName(name) != name)
        return std::nullopt;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const DictionaryFiles files{dir.filePath(name + QStringLiteral(".aff")), dir.filePath(name + QStringLiteral(".dic"))};
        // Both files must be in the same folder; a folder holding only one of them is skipped.
        if (QFileInfo(files.aff).isFile() && QFileInfo(files.dic).isFile())
            return files;
    }
    return std::nullopt;
}

bool readAffixHeader(const QString &affPath, AffixHeader &header, QString *error)
{
    QFile file(affPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // On success the header starts from its defaults; when the open fails, the header is left as
    // the caller passed it.
    header = AffixHeader();
    QByteArray tryLetters;
    bool haveEncoding = false;
    // Reading stops at the end of the file, at the byte limit, or as soon as a SET and a non-empty
    // TRY have both been seen. A later line of the same key replaces an earlier one.
    while (!file.atEnd() && file.pos() < kHeaderBytes && !(haveEncoding && !tryLetters.isEmpty())) {
        QByteArray line = file.readLine(kLongestLine);
        if (line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        // An empty SET value is ignored, so the default encoding stays.
        if (const auto set = valueOf(line, "SET"); set && !set->isEmpty()) {
            header.encoding = set->left(kLongestName);
            haveEncoding = true;
        } else if (const auto letters = valueOf(line, "TRY")) {
            tryLetters = *letters;
        }
    }
    // If Qt knows no converter by that name, the script stays Script_Unknown.
    QStringDecoder decode(converterName(header.encoding).constData());
    if (decode.isValid())
        header.script = mainScript(decode(tryLetters));
    return true;
}

QByteArray converterName(const QByteArray &affixEncoding)
{
    // The match ignores case, but an unmatched name is returned as it was written.
    const QByteArray e = affixEncoding.toUpper();
    if (e == "MICROSOFT-CP1251")
        return "windows-1251";
    // For example, "ISO8859-5" becomes "ISO-8859-5".
    if (e.startsWith("ISO8859-"))
        return "ISO-8859-" + e.mid(8);
    return affixEncoding;
}

QChar::Script mainScript(const QString &text)
{
    std::map<int, int> letters;
    for (const QChar c : text)
        if (c.isLetter())
            ++letters[c.script()];
    QChar::Script main = QChar::Script_Unknown;
    int most = 0;
    for (const auto &[script, count] : letters)
        if (count > most) {
            most = count;
            main = QChar::Script(script);
        }
    return main;
}

} // namespace rvspell
