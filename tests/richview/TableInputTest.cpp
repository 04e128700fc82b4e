// Damaged and hostile tables in the files the editor reads: rows of different lengths, merges that
// overlap or reach out of the table, thousands of cells in a row, tables nested a hundred deep. Each
// is read as a rectangular table or refused with a reason, never crashing, hanging or allocating
// without bound.

#include "RVDocument.h"
#include "RvfContent.h"
#include "RtfFormat.h"
#include "RvfDocumentIO.h"
#include "XmlFormat.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

// Every place of every table (nested ones too) belongs to one cell lying wholly inside its table.
// Returns the deepest nesting met.
int checkTables(const QTextFrame &frame, int depth = 0)
{
    // The result starts at the current depth, so a frame holding no tables reports the depth it
    // was called with.
    int deepest = depth;
    // Every child frame is visited, tables or not, so tables nested inside cells or inside plain
    // frames are reached by the recursion below.
    for (const QTextFrame *child : frame.childFrames()) {
        // qobject_cast yields null for a child frame that is not a table; such a frame is only
        // descended into.
        const auto *t = qobject_cast<const QTextTable *>(child);
        if (t)
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    // cellAt gives the cell covering a place, so a merged cell is met once for
                    // each place it covers. For a cell at row 0 with rowspan 2 in a 2-row table,
                    // checked at r = 1: 0 <= 1, 0 + 2 > 1 and 0 + 2 <= 2 all hold.
                    const QTextTableCell cell = t->cellAt(r, c);
                    EXPECT_TRUE(cell.isValid() && cell.row() <= r && cell.column() <= c
                                && cell.row() + cell.rowSpan() > r && cell.column() + cell.columnSpan() > c
                                && cell.row() + cell.rowSpan() <= t->rows()
                                && cell.column() + cell.columnSpan() <= t->columns())
                        << "cell at " << r << ", " << c;
                }
        // Depth grows by one only when passing through a table, and the deepest level of all
        // children is kept.
        deepest = std::max(deepest, checkTables(*child, depth + (t ? 1 : 0)));
    }
    return deepest;
}

// One hostile input: a label for failure messages, the raw bytes, and the outcome the reader must
// give.
struct Input {
    const char *what;
    std::string bytes;
    bool readable; // false: refused with a reason
};

// Builds a string from `times` pieces, handing each piece its index so generated cells can carry
// their own column or width.
std::string repeat(int times, const std::function<std::string(int)> &part)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part(i);
    return s;
}

// Wraps a body in the smallest RTF group the reader is given here.
std::string rtf(const std::string &body)
{
    return "{\\rtf1\\ansi " + body + "}";
}

// Header line that opens every native-format input below; each input also ends with "ENDF".
const std::string kRvfHead = "TAVLEN-RVF-TEXT 1.3\n";

// Emits one cell record holding one paragraph with one text item, closed by CEND; the given
// position and spans are written as they are, so out-of-range values reach the reader unchanged.
std::string rvfCell(int row, int column, int rowSpan, int columnSpan, const std::string &text)
{
    return "CELL row=" + std::to_string(row) + " column=" + std::to_string(column) + " rowspan="
           + std::to_string(rowSpan) + " columnspan=" + std::to_string(columnSpan)
           + "\nPARA style=0 list=-1 level=0 pagebreak=0 restart=0\nTEXT text=\"" + text
           + "\" style=0 tag=\"\"\nCEND\n";
}

// The declared rows and columns come first, so the reader can check the cells that follow against
// them; an empty `cells` declares a table with no cell records.
std::string rvfTable(int rows, int columns, const std::string &cells)
{
    return "TABL rows=" + std::to_string(rows) + " columns=" + std::to_string(columns) + "\n" + cells + "TEND\n";
}

std::string xml(const std::string &body)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<rvxml version=\"1.3\">" + body + "</rvxml>";
}

// Same cell shape as rvfCell, as XML attributes, with arbitrary content inside.
std::string xmlCell(int row, int column, int rowSpan, int columnSpan, const std::string &content)
{
    return "<cell row=\"" + std::to_string(row) + "\" column=\"" + std::to_string(column) + "\" rowspan=\""
           + std::to_string(rowSpan) + "\" columnspan=\"" + std::to_string(columnSpan) + "\">" + content + "</cell>";
}

// One paragraph holding the text "x", used as every XML cell's content.
const std::string kXmlText = "<p style=\"0\" list=\"-1\" level=\"0\" pagebreak=\"0\" restart=\"0\"/><t style=\"0\">x</t>";

// The reader is passed in as a callback so that one check serves all three formats; `maxDepth`
// bounds the nesting allowed in whatever was read.
void expectReadAsTables(const Input &in, const std::function<bool(RVDocument &, const std::string &, QString *)> &read,
                        int maxDepth)
{
    RVDocument doc;
    doc.clear();
    QString error;
    // The reader's result and its error text are both kept: the result is compared with the
    // expectation, and the text is printed when they differ.
    const bool read_ = read(doc, in.bytes, &error);
    EXPECT_EQ(read_, in.readable) << in.what << ": " << error.toStdString();
    if (!read_) {
        // A refused input must come with a non-empty message.
        EXPECT_FALSE(error.isEmpty()) << in.what << ": a refusal says why";
    }
    // The table shape is checked whether the read succeeded or not, so anything left in the
    // document after a refusal must still be rectangular.
    EXPECT_LE(checkTables(*doc.textDocument()->rootFrame()), maxDepth) << in.what;
    // Asking for the size lays the document out; a crash or hang in layout fails the test here.
    doc.textDocument()->size(); // and the result can be laid out
}

} // namespace

// Every RTF input is expected to be accepted, so the RTF reader has to repair each shape rather
// than refuse it.
TEST(TableInputTest, RtfTablesOfAnyShapeAreReadRectangular)
{
    const Input inputs[] = {
        {"rows of different lengths",
         rtf("\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
             "\\trowd\\cellx1500\\intbl d\\cell\\row"
             "\\trowd\\cellx500\\cellx900\\cellx2000\\cellx2500\\cellx4000\\intbl e\\cell f\\cell g\\cell h\\cell i\\cell\\row"),
         true},
        {"merges without a first cell, and overlapping",
         rtf("\\trowd\\clvmrg\\cellx1000\\clmrg\\cellx2000\\clmgf\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
             "\\trowd\\clvmgf\\clmrg\\cellx1000\\clvmrg\\cellx2000\\clvmrg\\cellx3000\\intbl d\\cell e\\cell f\\cell\\row"
             "\\trowd\\clvmrg\\cellx2000\\clvmrg\\cellx3000\\intbl g\\cell h\\cell\\row"),
         true},
        {"10,000 cells in a row",
         rtf("\\trowd" + repeat(10000, [](int i) { return "\\cellx" + std::to_string((i + 1) * 10); }) + "\\intbl "
             + repeat(10000, [](int) { return std::string("x\\cell "); }) + "\\row"),
         true},
        {"a row of cells without widths", rtf("\\trowd\\intbl a\\cell b\\cell\\row"), true},
        {"tables nested 100 deep",
         rtf(repeat(100, [](int i) { return "\\pard\\intbl\\itap" + std::to_string(i + 1) + " x"; })
             + repeat(100, [](int i) {
                   // The closing pieces run from the innermost level outwards: i = 0 closes depth
                   // 100, and i = 99 closes depth 1.
                   const int depth = 100 - i;
                   // Inner levels close with a nested cell and nested row properties; only the
                   // outermost level closes with a plain cell and row.
                   return std::string(depth > 1 ? "\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
                                                : "\\cell\\trowd\\cellx1000\\row");
               })),
         true},
    };
    for (const Input &in : inputs)
        expectReadAsTables(in,
                           [](RVDocument &doc, const std::string &bytes, QString *error) {
                               return rvformats::readRtf(doc, bytes, error);
                           },
                           kMaxTableNesting);
}

// Unlike RTF, the native reader refuses cells and merges outside the declared bounds, too many
// cell records, an oversized declared table and nesting past its limit, while it repairs overlaps
// and duplicates.
TEST(TableInputTest, NativeTablesOutsideTheirBoundsAreRefusedAndOverlapsRepaired)
{
    // Opens `depth` one-cell tables, each inside the cell of the one before, then closes every one
    // of them; nested(8) must be read and nested(9) refused.
    const auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "TABL rows=1 columns=1\nCELL row=0 column=0 rowspan=1 columnspan=1\n";
        for (int i = 0; i < depth; ++i)
            s += "CEND\nTEND\n";
        return s;
    };
    const Input inputs[] = {
        {"overlapping merges",
         kRvfHead
             + rvfTable(3, 3, rvfCell(0, 0, 2, 2, "a") + rvfCell(1, 1, 2, 2, "b") + rvfCell(0, 2, 3, 1, "c")
                                  + rvfCell(2, 0, 1, 1, "d"))
             + "ENDF\n",
         true},
        {"the same cell twice", kRvfHead + rvfTable(1, 2, rvfCell(0, 0, 1, 1, "a") + rvfCell(0, 0, 1, 1, "b")) + "ENDF\n",
         true},
        {"a merge reaching out of the table", kRvfHead + rvfTable(2, 2, rvfCell(1, 1, 2, 1, "a")) + "ENDF\n", false},
        {"a cell outside the table", kRvfHead + rvfTable(2, 2, rvfCell(2, 0, 1, 1, "a")) + "ENDF\n", false},
        {"more cells than the table holds",
         kRvfHead + rvfTable(1, 1, rvfCell(0, 0, 1, 1, "a") + rvfCell(0, 0, 1, 1, "b")) + "ENDF\n", false},
        {"10,000 cells in a row",
         kRvfHead + rvfTable(1, 10000, repeat(10000, [](int i) { return rvfCell(0, i, 1, 1, "x"); })) + "ENDF\n", true},
        {"a table of a million cells", kRvfHead + rvfTable(1000, 1000, "") + "ENDF\n", false},
        {"tables nested as deep as they may be", kRvfHead + nested(8) + "ENDF\n", true},
        {"tables nested a level deeper", kRvfHead + nested(9) + "ENDF\n", false},
        {"tables nested 100 deep", kRvfHead + nested(100) + "ENDF\n", false},
    };
    for (const Input &in : inputs)
        expectReadAsTables(in,
                           [](RVDocument &doc, const std::string &bytes, QString *error) {
                               // A cursor at the start of the emptied document marks where the
                               // loaded content goes.
                               QTextCursor c(doc.textDocument());
                               return readRvfBytes(doc, c, QByteArray::fromStdString(bytes), TRVFOptions::defaults(),
                                                   RvfReadMode::Load, error);
                           },
                           kMaxTableNesting);
}

TEST(TableInputTest, XmlTablesOutsideTheirBoundsAreRefusedAndOverlapsRepaired)
{
    // The XML counterpart of the native nesting builder: `depth` one-cell tables, each opened
    // inside the cell of the previous one.
    const auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<table rows=\"1\" columns=\"1\"><cell row=\"0\" column=\"0\" rowspan=\"1\" columnspan=\"1\">";
        for (int i = 0; i < depth; ++i)
            s += "</cell></table>";
        return s;
    };
    // A span of five columns starting at column 1 of a two-column table reaches past the edge and
    // must be refused, while an overlapping cell is repaired.
    const Input inputs[] = {
        {"overlapping merges",
         xml("<table rows=\"2\" columns=\"2\">" + xmlCell(0, 0, 2, 2, kXmlText) + xmlCell(1, 1, 1, 1, kXmlText)
             + "</table>"),
         true},
        {"a merge reaching out of the table", xml("<table rows=\"2\" columns=\"2\">" + xmlCell(0, 1, 1, 5, kXmlText) + "</table>"),
         false},
        {"10,000 cells in a row",
         xml("<table rows=\"1\" columns=\"10000\">" + repeat(10000, [](int i) { return xmlCell(0, i, 1, 1, kXmlText); })
             + "</table>"),
         true},
        {"tables nested 100 deep", xml(nested(100)), false},
    };
    for (const Input &in : inputs)
        expectReadAsTables(in,
                           [](RVDocument &doc, const std::string &bytes, QString *error) {
                               // The XML reader takes raw bytes, with the encoding given by the
                               // declaration that xml() writes.
                               return rvformats::readXml(doc, QByteArray::fromStdString(bytes), TRVFOptions::defaults(),
                                                         error);
                           },
                           kMaxTableNesting);
}
