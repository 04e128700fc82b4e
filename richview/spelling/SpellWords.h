#pragma once
// What a word is for spelling: where the words of a paragraph's text lie, and the kinds of word the
// checker leaves alone (words with digits, Roman numerals).

#include <QString>
#include <QStringView>
#include <vector>

namespace rvspell {

struct WordSpan {
    int start = 0, length = 0; // UTF-16 offsets in the text looked at
    bool operator==(const WordSpan &) const = default;
};

// The words of `text`: runs of letters and digits (with the accents and other marks written over
// them), an apostrophe or a hyphen inside a run joining its parts ("don't", "кто-то"). Anything else
// separates words: blanks, punctuation, pictures.
std::vector<WordSpan> wordsIn(QStringView text);

// True for a character a word may hold, its joiners aside.
bool isWordCharacter(QChar c);
// True for an apostrophe or a hyphen, which join the parts of a word when letters stand on both sides.
bool isJoiner(QChar c);

bool hasDigit(QStringView word);

// A Roman numeral from 1 to 4999 in capitals or in small letters ("XIV", "mcmxcix").
bool isRomanNumeral(QStringView word);

// The word as a dictionary spells it: typographic apostrophes become "'", soft hyphens and stress
// marks go.
QString dictionaryForm(QStringView word);

} // namespace rvspell
