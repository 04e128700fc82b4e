#pragma once
// A document's content as plain data: paragraphs of items and tables of cells, each item with its
// style number, tag and checkpoint. The native format and the XML form write this and read into it;
// comparing two of these tells whether two documents hold the same thing.

#include "RVCheckpoints.h"
#include "RVControls.h"
#include "RVEmbeddedItems.h"
#include "RVHorizontalLine.h"
#include "RVListTracker.h"
#include "RVPicture.h"
#include "RVTableProperties.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextTable;
class TRVStyle;

// The content a hidden-text or note item owns; equal when what they hold is (none: empty).
struct RvfEmbedded {
    RVEmbeddedContent content;
    bool operator==(const RvfEmbedded &other) const;
};

// A field of a page header or footer, filled in on each printed page.
enum class RVPageField { PageNumber, PageCount };
constexpr int kRVPageFieldLast = int(RVPageField::PageCount);

struct RvfItem {
    enum Kind { Text, Picture, Control, HorizontalLine, HiddenText, Note, PageField };
    Kind kind = Text;
    QString text; // Text: may hold tabs and U+2028 line breaks
    int styleNo = 0; // Text, PageField
    QString tag;
    RVPicture picture;
    RVControl control;
    RVHorizontalLine line;
    RvfEmbedded embedded; // HiddenText, Note
    RVNoteKind noteKind = RVNoteKind::Footnote;
    RVPageField field = RVPageField::PageNumber;
    std::optional<RVCheckpoint> checkpoint;
    bool operator==(const RvfItem &) const = default;
};

struct RvfParagraph {
    int paraNo = 0;
    int listNo = -1, listLevel = 0;
    bool listRestart = false; // numbered afresh rather than on from the list before it
    bool pageBreakBefore = false;
    std::vector<RvfItem> items;
    bool operator==(const RvfParagraph &) const = default;
};

struct RvfTable;

struct RvfBlock {
    RvfParagraph paragraph;
    std::shared_ptr<RvfTable> table; // set for a table
    bool operator==(const RvfBlock &other) const;
};

struct RvfCellBorder {
    int width = 0; // pixels; 0 = none
    RVColor color = 0;
    bool operator==(const RvfCellBorder &) const = default;
};

struct RvfCell {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    RVColor background = rvNoColor;
    RvfCellBorder left, top, right, bottom;
    RVCellVAlign vAlign = RVCellVAlign::Top;
    int rowHeight = 0; // of the row the cell starts in, pixels: above 0 at least, below 0 exactly
    std::vector<RvfBlock> blocks;
    bool operator==(const RvfCell &) const = default;
};

struct RvfTable {
    int rows = 0, columns = 0;
    int border = 0, cellSpacing = 0, cellPadding = 2; // pixels
    RVColor borderColor = 0x000000, background = rvNoColor;
    RVTableWidthType widthType = RVTableWidthType::Auto;
    int width = 0; // pixels or percent
    RVTableAlign alignment = RVTableAlign::Left;
    std::vector<int> columnWidths;                     // pixels, 0 = as wide as the content needs
    std::vector<RvfCell> cells; // cells covered by another cell's span are left out
    bool operator==(const RvfTable &) const = default;
};

struct RvfContent {
    std::vector<RvfBlock> blocks;
    std::optional<RVCheckpoint> endCheckpoint;
    bool operator==(const RvfContent &) const = default;
};

// How deep items that own content may stand in one another: hidden text in a note or in a page
// header is the deepest any writer makes; readers refuse deeper.
constexpr int kMaxEmbeddingDepth = 2;

// Upper bounds the formats hold a file to: a table's cells, and the displayed width and height of a
// picture or control (writers clamp a larger size to it, so that what they write always reads).
constexpr int kRvfMaxTableCells = 100000;
// Tables inside tables: Qt lays out each level about twice over for the one around it, so the time a
// layout takes doubles with every level.
constexpr int kMaxTableNesting = 8;
constexpr int kRvfMaxObjectSide = 8192;

RvfContent contentOf(const QTextDocument &doc);

// The pieces contentOf is made of, for a capture that takes a document a piece at a time: the
// top-level paragraphs and tables go into `blocks` one by one, in document order.
RvfParagraph paragraphOf(const QTextBlock &block);
// Which list a paragraph is shown in, as a number that tells lists apart away from the document
// (0 for none); a paragraph's restart flag follows from the lists of the paragraphs before it.
using RvfListSequence = RVListSequence<int>;
int listIdOf(const QTextBlock &block);
void followList(RvfParagraph &paragraph, int listId, RvfListSequence &lists);
std::shared_ptr<RvfTable> tableOf(const QTextTable &table);
void appendParagraph(std::vector<RvfBlock> &blocks, RvfParagraph paragraph);
void appendTable(std::vector<RvfBlock> &blocks, const QTextTable &table);

// Puts blocks into a document at a cursor, a batch or a paragraph at a time, so that a reader can
// hand over what it has read and let it go: the first paragraph continues the cursor's block (and gives it its
// paragraph style when that block is empty); lists go on across batches. Style numbers must exist
// in `style`, which must not change while the inserter lives.
class RvfContentInserter
{
public:
    RvfContentInserter(QTextCursor &cursor, const TRVStyle &style);
    ~RvfContentInserter();
    RvfContentInserter(const RvfContentInserter &) = delete;
    RvfContentInserter &operator=(const RvfContentInserter &) = delete;

    void insert(const std::vector<RvfBlock> &blocks);
    // A paragraph a piece at a time: its block (with the format of its first item, if known), then
    // its items one by one.
    void beginParagraph(const RvfParagraph &paragraph, const RvfItem *firstItem);
    void insertItem(const RvfItem &item);

private:
    class Builder;
    struct State;
    std::unique_ptr<State> state_;
};

// Inserts the whole content at the cursor, as above.
void insertContent(QTextCursor &cursor, const TRVStyle &style, const RvfContent &content);
