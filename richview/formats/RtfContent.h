#pragma once
// What the RTF reader makes of a file before it touches a Qt document: paragraphs of runs and
// tables of cells, all styles already numbers in the document's style sheet. Keeping this apart
// lets a table be put together after its last row (RTF describes rows one at a time and nested
// tables inside out) and lets one builder serve loading and inserting at the caret.

#include "RVCheckpoints.h"
#include "RVDocument.h"
#include "RVHorizontalLine.h"
#include "RvfContent.h"
#include "RVPicture.h"
#include "RVTableProperties.h"
#include "RtfCellPadding.h"

#include <QString>
#include <memory>
#include <vector>

struct RtfRun {
    enum Kind { Text, Picture, HorizontalLine, Note, PageField };
    Kind kind = Text;
    QString text;     // Text: may hold tabs and U+2028 line breaks
    int styleNo = 0;
    QString tag;      // hyperlink target
    std::optional<RVCheckpoint> checkpoint; // a bookmark that starts with the run
    bool hidden = false; // Text, Picture: \v
    RVPicture picture;
    RVHorizontalLine line;
    RVEmbeddedContent note; // Note
    RVNoteKind noteKind = RVNoteKind::Footnote;
    RVPageField field = RVPageField::PageNumber; // PageField: only page headers and footers hold one
};

struct RtfTable;

struct RtfParagraph {
    int paraNo = 0;
    int listNo = -1, listLevel = 0;
    bool listRestart = false;     // numbered afresh rather than on from the list before it
    bool pageBreakBefore = false; // a \page before it
    std::vector<RtfRun> runs;
    std::optional<RVCheckpoint> checkpoint; // an empty paragraph's: a bookmark in it
};

// One block of a container: a paragraph or a table.
struct RtfBlock {
    RtfParagraph paragraph;
    std::unique_ptr<RtfTable> table; // set for a table
};

struct RtfCellBorder {
    int width = 0; // pixels; 0 = no border
    RVColor color = 0;
    bool operator==(const RtfCellBorder &) const = default;
};

struct RtfCellFormat {
    int right = 0; // right boundary in twips from the row's left edge
    bool mergeFirst = false, merged = false;   // horizontal merge: \clmgf, \clmrg
    bool vMergeFirst = false, vMerged = false; // vertical merge: \clvmgf, \clvmrg
    RtfCellBorder left, top, rightBorder, bottom;
    RVColor shading = rvNoColor;
    RVCellVAlign vAlign = RVCellVAlign::Top;
    rtfpadding::Padding padding;
};

struct RtfCell {
    RtfCellFormat format;
    std::vector<RtfBlock> blocks;
};

// What a row definition says of the row and of its table (a table takes its first row's).
struct RtfRowFormat {
    RVTableProps table;
    RtfCellBorder tableBorder;
    int widthUnit = 0, width = 0; // \trftsWidth, \trwWidth
    int height = 0;               // pixels; above 0 at least, below 0 exactly
    rtfpadding::Padding padding;  // of its cells that give none
};

struct RtfRow {
    RtfRowFormat format;
    std::vector<RtfCell> cells;
};

struct RtfTable {
    std::vector<RtfRow> rows;
};

struct RtfContent {
    std::vector<RtfBlock> blocks;
};
