#include "SpellWords.h"

namespace rvspell {
namespace {

constexpr char16_t kRightQuote = 0x2019, kModifierApostrophe = 0x02BC, kHyphen = 0x2010, kSoftHyphen = 0x00AD,
                   kStressMark = 0x0301;

} // namespace

bool isJoiner(QChar c)
{
    return c == u'\'' || c == kRightQuote || c == kModifierApostrophe || c == u'-' || c == kHyphen;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == kSoftHyphen;
}

std::vector<WordSpan> wordsIn(QStringView text)
{
    std::vector<WordSpan> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // A mark or a soft hyphen does not start a word: it belongs to the character before it.
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n) {
            if (isWordCharacter(text[i]))
                ++i;
            else if (isJoiner(text[i]) && i + 1 < n && text[i + 1].isLetterOrNumber())
                i += 2;
            else
                break;
        }
        words.push_back({int(start), int(i - start)});
    }
    return words;
}

bool hasDigit(QStringView word)
{
    for (const QChar c : word)
        if (c.isDigit())
            return true;
    return false;
}

bool isRomanNumeral(QStringView word)
{
    if (word.isEmpty() || word.size() > 16)
        return false;
    const QString upper = word.toString().toUpper();
    // One case throughout: "Mix" is a word, "MIX" and "mix" may be numbers.
    if (upper != word && word.toString().toLower() != word)
        return false;
    // A number has one numeral: thousands (M up to four times), then for hundreds, tens and units
    // nine (CM), four (CD), or an optional five (D) and up to three ones (C).
    QStringView rest = upper;
    const auto take = [&rest](QChar c) {
        if (!rest.startsWith(c))
            return false;
        rest = rest.mid(1);
        return true;
    };
    for (int m = 0; m < 4 && take(u'M'); ++m) {
    }
    for (const char16_t *decade : {u"CDM", u"XLC", u"IVX"}) {
        const QChar one = decade[0], five = decade[1], ten = decade[2];
        if (rest.size() >= 2 && rest[0] == one && (rest[1] == ten || rest[1] == five)) {
            rest = rest.mid(2);
            continue;
        }
        take(five);
        for (int n = 0; n < 3 && take(one); ++n) {
        }
    }
    return rest.isEmpty();
}

QString dictionaryForm(QStringView word)
{
    QString form;
    form.reserve(word.size());
    for (const QChar c : word) {
        if (c == kSoftHyphen || c == kStressMark)
            continue;
        form += c == kRightQuote || c == kModifierApostrophe ? QChar(u'\'') : c;
    }
    return form;
}

} // namespace rvspell
