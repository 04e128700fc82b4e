#pragma once
// The formats of a style sheet's styles as the readers put them into a document, each made once:
// making a format from a style is dear next to inserting text in it, and a large file uses a few
// styles many thousand times. The styles must not change while the cache lives (new ones may come).

#include <QTextFormat>
#include <optional>
#include <vector>

class TRVStyle;

class StyleFormatCache
{
public:
    explicit StyleFormatCache(const TRVStyle &style) : style_(style) {}

    // As TRVStyle::charFormat and TRVStyle::blockFormat give them.
    const QTextCharFormat &text(int styleNo);
    const QTextBlockFormat &paragraph(int paraNo);

private:
    const TRVStyle &style_;
    std::vector<std::optional<QTextCharFormat>> text_;
    std::vector<std::optional<QTextBlockFormat>> paragraphs_;
};
