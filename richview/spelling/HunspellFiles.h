#pragma once
// Finding a Hunspell dictionary by its name and reading what its affix file says about it. The
// names come from the settings file and the files from the disk: both are checked before use.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace rvspell {

// A dictionary name as the settings give it ("ru_RU"), or a Windows language identifier that stands
// for one ("1031" is de_DE). Empty when the text is neither: a name is letters, digits, "_" and "-"
// only, so it can never lead out of the dictionary folders.
QString dictionaryName(const QString &text);

struct DictionaryFiles {
    QString aff, dic;
};

// The .aff and .dic files of `name` in the first of `folders` that holds both.
std::optional<DictionaryFiles> findDictionary(const QStringList &folders, const QString &name);

// What the affix file's header says: the encoding of its words (SET, ISO8859-1 when there is none,
// as Hunspell reads it) and the script its letters are written in (from the letters it tries in
// suggestions, TRY).
struct AffixHeader {
    QByteArray encoding = "ISO8859-1";
    QChar::Script script = QChar::Script_Unknown;
};

// Reads the header from the start of the file; false when the file cannot be read.
bool readAffixHeader(const QString &affPath, AffixHeader &header, QString *error);

// The name Qt's text converters know the encoding by (Hunspell writes "microsoft-cp1251", "ISO8859-5").
QByteArray converterName(const QByteArray &affixEncoding);

// The script most letters of `text` are written in; Script_Unknown for text without letters.
QChar::Script mainScript(const QString &text);

} // namespace rvspell
