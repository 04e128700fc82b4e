#pragma once
// The border and the background a paragraph style gives its paragraphs. Both lie around the box the
// paragraph's lines fill (from its left indent to its right indent, from its first line to its
// last): the background reaches beyond that box by the style's background offsets, the border
// stands off it by the border offsets and is drawn outward from there. The text keeps its place;
// the layout leaves room above and below for what reaches beyond it.

#include "RVStyle.h"

#include <QMargins>
#include <QRectF>
#include <optional>

class QPainter;
class QTextBlock;

namespace rvdecoration {

// How far beyond its box a paragraph's border and background reach on each side, in pixels.
QMargins reach(const RVParaStyle &style);
// The most any style reaches: files may hold any number, drawing holds them to sensible bounds.
constexpr int kMaxReach = 400;

// Whether the style gives its paragraphs anything to draw.
bool decorates(const RVParaStyle &style);

// The box the lines of a laid-out block fill; `origin` is where its layout stands in the document
// (the top left of the document layout's bounding rectangle of the block). Empty when the block is
// not laid out.
QRectF textBox(const QTextBlock &block, QPointF origin);

// Where a paragraph's decoration runs on into that of its neighbour in the same style, as word
// processors join the borders of such paragraphs into one box: the edge is the line halfway
// between the two boxes, and no border is drawn along it.
struct Joins {
    std::optional<qreal> top, bottom;
};

void paintBackground(QPainter &p, const QRectF &box, const RVParaStyle &style, const Joins &joins = {});
void paintBorder(QPainter &p, const QRectF &box, const RVParaStyle &style, const Joins &joins = {});

} // namespace rvdecoration
