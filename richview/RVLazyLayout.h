#pragma once
// The layout of a large document: only the paragraphs the view shows (or the caret or a hit test
// asks for) are laid out; the others stand at an estimated height, corrected when they are laid out.
// Placing any paragraph, typing anywhere and jumping to the end so cost what the window shows, not
// what the document holds, and a document nobody looks at costs no work and little memory. Qt's own
// layout, by contrast, lays out every paragraph in the background, and walks every paragraph below an
// edit after each key press.
//
// It serves documents of paragraphs and the objects in their lines (pictures, lines, controls) with
// their paragraph formatting and lists, and tables (RVTableLayout), whose rows are laid out as lazily
// as paragraphs. The paragraphs of a table of the top level count as nothing in the height index
// but its last one, which stands for the whole table, so finding what is at a height stays one look
// in the index. A document with frames other than tables keeps Qt's layout
// (TRichViewEdit::chooseLayout).

#include "RVHeightIndex.h"
#include "RVTableLayout.h"

#include <QAbstractTextDocumentLayout>
#include <memory>
#include <unordered_map>
#include <vector>

class RVLazyLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit RVLazyLayout(QTextDocument *doc);

    // Documents from this many characters on are large (and get this layout).
    static constexpr int kLargeDocument = 1 << 20;
    // Tables from this many cells on are large (and bring this layout to any document): Qt's layout
    // lays every cell of a table out again after any change in it.
    static constexpr int kLargeTable = 1000;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // How many paragraphs hold a laid-out line now (the rest have been let go or never laid out).
    int laidOutCount() const { return int(laidOut_.size()); }
    // How many table rows of the top level have been laid out, counting each time a row is.
    int tableRowLayouts() const;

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
    // The table of the top level that holds the position; null outside tables.
    QTextTable *outerTable(int position) const;
    bool inTable(const QTextBlock &block) const;
    // Whether the document's top level holds tables (or other frames): without, no paragraph needs
    // asking whether it stands in one.
    bool hasFrames() const;
    // An empty paragraph right before a table, or right after one, takes no room: Qt's layout hides
    // it in the table's edge, and a document looks the same under both layouts.
    enum class Hidden { No, BeforeTable, AfterTable };
    Hidden hidden(const QTextBlock &block) const;
    RVTableLayout &tableLayout(QTextTable *table) const;
    // The table's height into the height index, on its last paragraph.
    void syncHeight(QTextTable *table) const;
    // A table (of any depth) and the top left of its box in the document; no layout for a frame
    // that is not a table.
    struct Placed {
        RVTableLayout *layout = nullptr;
        QPointF origin;
    };
    Placed placeTable(QTextFrame *frame) const;
    void tablesChanged(int from, int charsAdded);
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
    mutable std::unordered_map<const QTextFrame *, std::unique_ptr<RVTableLayout>> tables_; // of the top level
};
