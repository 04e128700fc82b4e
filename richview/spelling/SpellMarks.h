#pragma once
// The misspelled words of a paragraph, kept with the paragraph as Qt's per-block user data: they are
// part of neither the text nor its formats, so they are never saved, copied or undone, and they go
// with their paragraph when it is deleted.

#include "SpellWords.h"

#include <QRectF>
#include <QTextBlock>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

namespace rvspell {

// The paragraph's marks, by offset in the paragraph, in order; empty when it has none.
const std::vector<WordSpan> &marksOf(const QTextBlock &block);

// Puts `words` in place of the marks that start from offset `from` up to `to`. True when that changed
// anything.
bool setMarks(QTextBlock block, int from, int to, const std::vector<WordSpan> &words);

// Keeps the marks in step with a change inside the paragraph: at `offset`, `removed` characters gave
// way to `added` ones. Marks after the change move; those it touched go until the words are checked
// again.
void followChange(QTextBlock block, int offset, int removed, int added);

void clearMarks(QTextBlock block);

// The marked word at `offset` of the paragraph, the caret standing in it or at its end.
std::optional<WordSpan> markAt(const QTextBlock &block, int offset);

// Draws a red wavy line under every marked word of the paragraphs shown in `area` (document
// coordinates); `scroll` is the document point at the painter's origin.
void paintMarks(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll);

} // namespace rvspell
