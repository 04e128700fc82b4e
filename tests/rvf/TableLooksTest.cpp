// Tables as the native format and XML put them into a document: the table is made in the look most
// of its cells share and the other cells are given their own, so every cell must come back with its
// own look, and cells a file leaves out or overlaps must still give a table the writers can write.

#include "RVDocument.h"
#include "RichDocument.h"
#include "RvfContent.h"
#include "RvfDocumentIO.h"
#include "XmlFormat.h"

#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

RvfBlock tableBlock(std::shared_ptr<RvfTable> table)
{
    RvfBlock b;
    b.table = std::move(table);
    return b;
}

struct Styles {
    int heading = 0, indented = 0, numbered = 0;
};

// Adds a text style, a paragraph style and a list style of their own to the document's sheet.
Styles addStyles(RVDocument &doc)
{
    TRVStyle &s = doc.style();
    RVTextStyle heading = s.TextStyles[0];
    heading.name = QStringLiteral("Heading");
    heading.size = 16;
    heading.standard = false;
    s.TextStyles.push_back(heading);
    RVParaStyle indented = s.ParaStyles[0];
    indented.name = QStringLiteral("Indented");
    indented.leftIndent = 20;
    indented.alignment = RVAlignment::Center;
    indented.standard = false;
    s.ParaStyles.push_back(indented);
    RVListStyle list;
    list.name = QStringLiteral("Numbers");
    list.levels = {RVListLevel{}};
    s.ListStyles.push_back(list);
    return {int(s.TextStyles.size()) - 1, int(s.ParaStyles.size()) - 1, int(s.ListStyles.size()) - 1};
}

// Six rows by four columns in the looks tables have: a shaded header row in a style of its own, banded
// rows, a first column of rows with a height, a merged cell whose paragraph differs from the cells it
// takes in, a nested table, a cell that starts with a line, a tagged empty paragraph with a
// checkpoint, and a list item.
RvfContent variedTable(const Styles &st)
{
    auto t = std::make_shared<RvfTable>();
    t->rows = 6;
    t->columns = 4;
    t->border = 1;
    for (int r = 0; r < t->rows; ++r)
        for (int c = 0; c < t->columns; ++c) {
            if ((r == 2 && c == 2) || (r == 1 && c == 3) || (r == 2 && c == 3))
                continue; // taken in by the merged cell at 1,2
            RvfCell cell;
            cell.row = r;
            cell.column = c;
            cell.left = cell.top = cell.right = cell.bottom = {1, 0x000000};
            cell.background = r == 0 ? 0xC0C0C0 : rvNoColor;
            cell.vAlign = r % 2 ? RVCellVAlign::Center : RVCellVAlign::Top;
            cell.rowHeight = c == 0 && r > 0 ? 25 : 0;
            cell.blocks = {r == 0 ? paragraph(st.indented, {text(QStringLiteral("Head %1").arg(c), st.heading)})
                                  : paragraph(0, {text(QStringLiteral("R%1C%2").arg(r).arg(c), 0)})};
            t->cells.push_back(std::move(cell));
        }
    auto at = [&](int row, int column) -> RvfCell & {
        return *std::find_if(t->cells.begin(), t->cells.end(),
                             [&](const RvfCell &c) { return c.row == row && c.column == column; });
    };
    RvfCell &merged = at(1, 2);
    merged.rowSpan = merged.columnSpan = 2;
    merged.background = 0x00FFFF;
    merged.blocks = {paragraph(st.indented, {text(QStringLiteral("merged"), st.heading)}),
                     paragraph(0, {text(QStringLiteral("second"), 0)})};

    auto nested = std::make_shared<RvfTable>();
    nested->rows = 1;
    nested->columns = 2;
    for (int c = 0; c < 2; ++c) {
        RvfCell cell;
        cell.column = c;
        cell.background = 0xFF0000;
        cell.blocks = {paragraph(st.indented, {text(QStringLiteral("inner %1").arg(c), st.heading)})};
        nested->cells.push_back(std::move(cell));
    }
    // Qt keeps a paragraph before a table at the start of a cell.
    at(3, 1).blocks = {paragraph(0, {text({}, 0)}), tableBlock(nested), paragraph(0, {text(QStringLiteral("after inner"), 0)})};

    RvfItem line;
    line.kind = RvfItem::HorizontalLine;
    line.line = {0x0000FF, 2};
    at(4, 1).blocks = {paragraph(0, {line, text(QStringLiteral("after a line"), st.heading)})};

    RvfItem marked = text({}, st.heading);
    marked.tag = QStringLiteral("tag");
    marked.checkpoint = RVCheckpoint{QStringLiteral("cp"), {}, true};
    at(4, 2).blocks = {paragraph(st.indented, {marked})};

    RvfBlock listed = paragraph(0, {text(QStringLiteral("listed"), 0)});
    listed.paragraph.listNo = st.numbered;
    at(5, 3).blocks = {listed, paragraph(0, {text(QStringLiteral("unlisted"), 0)})};

    RvfContent content;
    content.blocks = {paragraph(0, {text(QStringLiteral("before"), 0)}), tableBlock(t),
                      paragraph(0, {text(QStringLiteral("after"), 0)})};
    return content;
}

void insert(RVDocument &doc, const RvfContent &content)
{
    QTextCursor c(doc.textDocument());
    insertContent(c, doc.style(), content);
}

struct FileFormat {
    const char *name;
    std::function<QByteArray(const RVDocument &)> write;
    std::function<bool(RVDocument &, const QByteArray &, QString *)> read;
};

const FileFormat kFormats[] = {
    {"native",
     [](const RVDocument &d) { return writeRvfBytes(d, TRVFOptions::defaults()); },
     [](RVDocument &d, const QByteArray &bytes, QString *error) {
         QTextCursor c(d.textDocument());
         return readRvfBytes(d, c, bytes, TRVFOptions::defaults(), RvfReadMode::Load, error);
     }},
    {"XML", [](const RVDocument &d) { return rvformats::writeXml(d, TRVFOptions::defaults()); },
     [](RVDocument &d, const QByteArray &bytes, QString *error) {
         return rvformats::readXml(d, bytes, TRVFOptions::defaults(), error);
     }},
};

QTextTable *firstTable(const RVDocument &doc)
{
    for (QTextFrame *frame : doc.textDocument()->rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

} // namespace

TEST(TableLooks, EveryCellKeepsItsOwnLook)
{
    RVDocument doc;
    doc.clear();
    const RvfContent given = variedTable(addStyles(doc));
    insert(doc, given);
    EXPECT_EQ(contentOf(*doc.textDocument()), given);

    for (const FileFormat &format : kFormats) {
        RVDocument copy;
        QString error;
        ASSERT_TRUE(format.read(copy, format.write(doc), &error)) << format.name << ": " << error.toStdString();
        EXPECT_EQ(modelDifference(doc, copy).toStdString(), "") << format.name;
    }
}

// Cells a file leaves out, a cell twice and a span over another cell's start: the table stays a
// rectangle, the merge that would overlap is not made, and the cells left out are plain and empty.
TEST(TableLooks, CellsLeftOutOrOverlappingStillMakeAWritableTable)
{
    auto t = std::make_shared<RvfTable>();
    t->rows = t->columns = 3;
    auto add = [&](int row, int column, int span, RVColor background, const char *s) {
        RvfCell cell;
        cell.row = row;
        cell.column = column;
        cell.rowSpan = cell.columnSpan = span;
        cell.background = background;
        cell.blocks = {paragraph(0, {text(QLatin1String(s), 0)})};
        t->cells.push_back(std::move(cell));
    };
    add(0, 0, 2, 0xFF0000, "big");
    add(1, 1, 2, 0x00FF00, "overlapping"); // starts inside the span before it
    add(2, 0, 1, 0x0000FF, "first");
    add(2, 0, 1, 0x00FFFF, "again");
    RvfSnapshot file;
    file.content.blocks = {tableBlock(t)};

    const FileFormat &native = kFormats[0];
    RVDocument doc;
    QString error;
    ASSERT_TRUE(native.read(doc, writeRvfBytes(file, TRVFOptions::defaults()), &error)) << error.toStdString();
    QTextTable *table = firstTable(doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    const RvfContent read = contentOf(*doc.textDocument());
    const auto tableRead = std::find_if(read.blocks.begin(), read.blocks.end(), [](const RvfBlock &b) { return bool(b.table); });
    ASSERT_NE(tableRead, read.blocks.end());
    int leftOut = 0;
    for (const RvfCell &cell : tableRead->table->cells)
        if (cell.column == 2 || (cell.row == 2 && cell.column == 1)) {
            ++leftOut;
            EXPECT_EQ(cell.background, rvNoColor) << cell.row << "," << cell.column;
            EXPECT_EQ(cell.left.width, 0) << cell.row << "," << cell.column;
            EXPECT_EQ(cell.blocks.front().paragraph.items.front().text, QString()) << cell.row << "," << cell.column;
        }
    EXPECT_EQ(leftOut, 4);

    // What was read goes out and comes back the same, in either format.
    for (const FileFormat &format : kFormats) {
        RVDocument again;
        ASSERT_TRUE(format.read(again, format.write(doc), &error)) << format.name << ": " << error.toStdString();
        EXPECT_EQ(modelDifference(doc, again).toStdString(), "") << format.name;
    }
}
