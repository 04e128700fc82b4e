#pragma once
// The layout of a large document: only the paragraphs the view shows (or the caret or a hit test
// asks for) are laid out; the others stand at an estimated height, corrected when they are laid out.
// Placing any paragraph, typing anywhere and jumping to the end so cost what the window shows, not
// what the document holds, and a document nobody looks at costs no work and little memory. Qt's own
// layout, by contrast, lays out every paragraph in the background, and walks every paragraph below an
// edit after each key press.
//
// It serves documents of paragraphs and the objects in their lines (pictures, lines, controls) with
// their paragraph formatting and lists; a document with tables or other frames keeps Qt's layout
// (TRichViewEdit::chooseLayout).

#include "RVHeightIndex.h"

#include <QAbstractTextDocumentLayout>
#include <unordered_map>
#include <vector>

class RVLazyLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit RVLazyLayout(QTextDocument *doc);

    // Documents from this many characters on are large (and get this layout when they hold no tables).
    static constexpr int kLargeDocument = 1 << 20;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // How many paragraphs hold a laid-out line now (the rest have been let go or never laid out).
    int laidOutCount() const { return int(laidOut_.size()); }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Frame {
        qreal left = 0, top = 0, right = 0, bottom = 0, width = 0;
    };
    Frame frame() const;
    bool ready() const { return document()->pageSize().width() > 0; }
    // Every paragraph's height estimated again (a new width, a whole new text).
    void estimateAll() const;
    double estimate(const QTextBlock &block) const;
    // Lays the paragraph out if it is not, puts it where it stands, and brings its height up to date.
    void ensureLaidOut(const QTextBlock &block) const;
    void place(const QTextBlock &block) const;
    // Lets go of the lines of paragraphs far from `keepFrom`..`keepTo` when many are held.
    void releaseDistant(int keepFrom, int keepTo) const;
    void drawListMarker(QPainter *painter, const QTextBlock &block) const;
    void reportSize() const;
    // Repaints everything, with every height estimated again first when `estimateAgain`.
    void redoAll(bool estimateAgain);

    mutable RVHeightIndex heights_;
    mutable std::vector<int> laidOut_; // block numbers, in the order they were laid out
    mutable bool stale_ = true;        // heights to be estimated before the next use
    mutable qreal estimatedWidth_ = 0; // the page width the heights are for
    bool contentChanged_ = false;      // text or formats changed since the last look
    mutable qreal reportedHeight_ = -1;
    mutable qreal estimatedLineHeight_ = 0, estimatedCharWidth_ = 0;
    struct Shape {
        qreal charsPerLine = 1, margins = 0;
    };
    mutable std::unordered_map<int, Shape> shapes_; // by paragraph format, for the estimates
};
