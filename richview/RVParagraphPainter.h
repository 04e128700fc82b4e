#pragma once
// What the paragraph styles add to the paragraphs a view shows: their backgrounds under the text and
// their borders over it, and where page breaks are marked. Made for one repaint, from the blocks
// that may show in it only.

#include "RVParagraphDecoration.h"

#include <QRectF>
#include <QTextBlock>
#include <vector>

class QPainter;
class QTextDocument;

class RVParagraphPainter
{
public:
    // `area` is what is repainted, in document coordinates.
    RVParagraphPainter(const QTextDocument &doc, const TRVStyle &sheet, const QRectF &area);
    // The paragraphs given, for whoever knows which are shown (a page of the paginator).
    RVParagraphPainter(const QTextDocument &doc, const TRVStyle &sheet, const std::vector<QTextBlock> &blocks);

    // `scroll` is the document point at the view's top left.
    void paintBackgrounds(QPainter &p, QPointF scroll) const;
    void paintBorders(QPainter &p, QPointF scroll) const;
    // The tops, in document coordinates, of the paragraphs shown that start a new page.
    const std::vector<qreal> &pageBreaks() const { return pageBreaks_; }

private:
    void add(const QTextDocument &doc, const TRVStyle &sheet, const QTextBlock &b, QPointF origin);

    struct Decorated {
        QRectF box;
        const RVParaStyle *style;
        rvdecoration::Joins joins;
    };
    std::vector<Decorated> decorated_;
    std::vector<qreal> pageBreaks_;
};
