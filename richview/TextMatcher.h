#pragma once
// Finds a text in a string by the rules of the editor's search: with the case ignored (simple
// Unicode case folding, Russian letters and Ё included; letters outside the Basic Multilingual Plane
// match only in their own case) or matched, and as whole words or anywhere. A match never cuts a
// character in two. Made once for a search, it looks at about one character in as many as the text
// to find has, which on a document of megabytes is what makes Find fast, and never at any
// character more than a few times, whatever the text to find.

#include <QString>
#include <vector>

class TextMatcher
{
public:
    // `needle` must not be empty.
    TextMatcher(QStringView needle, bool matchCase, bool wholeWords);

    qsizetype length() const { return qsizetype(needle_.size()); }
    // The first match starting at or after `from`, or -1.
    qsizetype next(QStringView text, qsizetype from) const;
    // The last match ending at or before `end`, or -1.
    qsizetype last(QStringView text, qsizetype end) const;
    // Whether the characters at `pos` are a match.
    bool matchesAt(QStringView text, qsizetype pos) const;

private:
    char16_t fold(char16_t c) const { return folding_ ? folding_[c] : c; }
    template<typename Take>
    qsizetype scan(QStringView text, qsizetype from, Take take) const;
    qsizetype equalPrefix(const char16_t *at) const;
    bool standsAlone(QStringView text, qsizetype pos) const;

    const char16_t *folding_; // null when the case must match
    bool wholeWords_;
    std::u16string needle_;      // folded
    std::vector<quint16> skip_;  // by character of the text: how far the fast scan moves on
    quint16 afterCandidate_;     // how far it moves on from a place looked at more closely
    std::vector<int> border_;    // by prefix length: its longest proper border, for the sure scan
};
