// What the editor draws under and around its text: the background picture in its position, and the
// borders and backgrounds of paragraphs, checked pixel by pixel on a rendering of the editor.

#include "ImageBytes.h"
#include "EditorFixture.h"
#include "RVParagraphDecoration.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextTable>
#include <gtest/gtest.h>

// Failures name colours.
inline void PrintTo(const QColor &color, std::ostream *out)
{
    *out << color.name().toStdString();
}

namespace {

const QColor kPaper(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 160, 0);

// A picture `size` large, its top half `top`, its bottom half `bottom`.
RVPicture picture(QSize size, QColor top, QColor bottom)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(top);
    QPainter(&image).fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, bottom);
    RVPicture p;
    p.data = imageBytes(image);
    return p;
}

struct PaintFixture {
    TRichViewEdit editor;

    explicit PaintFixture(const QStringList &paragraphs)
    {
        fillParagraphs(editor, paragraphs);
        editor.rvDocument().setBackground(rvColor(255, 255, 255));
        editor.resize(900, 400); // wider than the text, whose width is fixed
        editor.show();
    }

    QImage shown() { return editor.viewport()->grab().toImage(); }
    QColor at(const QImage &image, QPoint p) { return image.pixelColor(p); }

    // A thick blue border 10 pixels off the text, a green background reaching 5 pixels beyond it.
    int framedStyle()
    {
        RVParaStyle framed;
        framed.leftIndent = framed.rightIndent = 60;
        framed.border = {RVBorderStyle::Thick, rvColor(0, 0, 255), 3, true, true, true, true, 10, 10, 10, 10};
        framed.backColor = rvColor(0, 160, 0);
        framed.backOffsetLeft = framed.backOffsetTop = framed.backOffsetRight = framed.backOffsetBottom = 5;
        editor.rvStyle().ParaStyles.push_back(framed);
        return int(editor.rvStyle().ParaStyles.size()) - 1;
    }

    // The box the block's lines fill, in viewport coordinates.
    QRect box(const QTextBlock &block)
    {
        const QRectF bounds = editor.document()->documentLayout()->blockBoundingRect(block);
        return rvdecoration::textBox(block, bounds.topLeft()).translated(0, -editor.verticalScrollBar()->value()).toRect();
    }
};

} // namespace

// Each position, and whether it stays in the window or scrolls with the text: a picture red above
// and blue below, behind empty paragraphs scrolled by 10 pixels.
TEST(BackgroundPaint, ThePictureStandsWhereItsPositionSays)
{
    const QSize size(40, 40);
    const struct {
        RVBackgroundPosition position;
        QPoint red, blue, paper; // points of the viewport, from its corner (negative: from the right or bottom)
    } cases[] = {
        {RVBackgroundPosition::TopLeft, {5, 5}, {5, 30}, {60, 60}},
        {RVBackgroundPosition::TopRight, {-5, 5}, {-5, 30}, {-60, 60}},
        {RVBackgroundPosition::BottomLeft, {5, -35}, {5, -5}, {60, -60}},
        {RVBackgroundPosition::BottomRight, {-5, -35}, {-5, -5}, {-60, -5}},
        {RVBackgroundPosition::Tiled, {45, 15}, {45, 35}, {}},          // tiles from the window's corner
        {RVBackgroundPosition::TiledScrolling, {45, 35}, {45, 15}, {}}, // from the document's, 10 pixels up
        {RVBackgroundPosition::Stretched, {5, 5}, {-5, -5}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.position));
        PaintFixture f(QStringList(200, QString()));
        f.editor.rvDocument().setBackgroundPicture({picture(size, kRed, kBlue), c.position});
        f.editor.verticalScrollBar()->setValue(10);
        const QImage image = f.shown();
        const auto point = [&](QPoint p) {
            return QPoint(p.x() < 0 ? image.width() + p.x() : p.x(), p.y() < 0 ? image.height() + p.y() : p.y());
        };
        EXPECT_EQ(f.at(image, point(c.red)), kRed);
        EXPECT_EQ(f.at(image, point(c.blue)), kBlue);
        if (!c.paper.isNull()) {
            EXPECT_EQ(f.at(image, point(c.paper)), kPaper);
        }
    }
}

// A thick blue border standing off the text, a green background reaching less far: each where it
// belongs, and nothing of them beyond.
TEST(BackgroundPaint, ParagraphBordersAndBackgroundsSurroundTheText)
{
    PaintFixture f({QStringLiteral("above"), QStringLiteral("short"), QStringLiteral("below")});
    selectParagraphs(f.editor, 1, 1);
    f.editor.applyParaStyle(f.framedStyle());
    const QImage image = f.shown();
    const QRect box = f.box(paragraph(f.editor, 1));
    const int midY = box.center().y();
    const struct {
        const char *what;
        QPoint at;
        QColor color;
    } points[] = {
        {"left border", {box.left() - 10 - 3, midY}, kBlue},
        {"right border", {box.right() + 10 + 3, midY}, kBlue},
        {"top border", {box.center().x(), box.top() - 10 - 3}, kBlue},
        {"bottom border", {box.center().x(), box.bottom() + 10 + 3}, kBlue},
        {"background left of the text", {box.left() - 3, midY}, kGreen},
        {"background right of the short text", {box.right() - 3, midY}, kGreen},
        {"between background and border", {box.left() - 8, midY}, kPaper},
        {"beyond the border", {box.left() - 10 - 6 - 3, midY}, kPaper},
        {"above the border", {box.center().x(), box.top() - 10 - 6 - 2}, kPaper},
    };
    for (const auto &p : points)
        EXPECT_EQ(f.at(image, p.at), p.color) << p.what << " at " << p.at.x() << "," << p.at.y();
    // The paragraphs around it are moved apart to make room: the border does not cover their text.
    const QRectF above = f.editor.document()->documentLayout()->blockBoundingRect(paragraph(f.editor, 0));
    EXPECT_LE(above.bottom(), box.top() - 10 - 6);
}

// Paragraphs of one style next to each other share one box, as in word processors: no border between
// them, the background running on through the space between.
TEST(BackgroundPaint, NeighboursInOneStyleShareOneBox)
{
    PaintFixture f({QStringLiteral("plain"), QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("plain")});
    selectParagraphs(f.editor, 1, 2);
    f.editor.applyParaStyle(f.framedStyle());
    const QImage image = f.shown();
    const QRect first = f.box(paragraph(f.editor, 1)), second = f.box(paragraph(f.editor, 2));
    ASSERT_GT(second.top(), first.bottom() + 10) << "room was made for the borders";
    const int between = (first.bottom() + second.top()) / 2, x = first.center().x();
    EXPECT_EQ(f.at(image, {x, between}), kGreen);
    EXPECT_EQ(f.at(image, {x, first.bottom() + 10 + 3}), kGreen) << "no bottom border under the first";
    EXPECT_EQ(f.at(image, {first.left() - 13, between}), kBlue) << "the sides run on";
    EXPECT_EQ(f.at(image, {x, first.top() - 13}), kBlue);
    EXPECT_EQ(f.at(image, {x, second.bottom() + 13}), kBlue);
}

// Paragraphs in table cells are framed too, also deep in a long table shown from its middle.
TEST(BackgroundPaint, ParagraphsInTableCellsAreFramed)
{
    PaintFixture f({QStringLiteral("before the table")});
    const int framed = f.framedStyle();
    QTextCursor c(f.editor.document());
    c.movePosition(QTextCursor::End);
    QTextTableFormat format;
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 400), QTextLength(QTextLength::FixedLength, 300)});
    QTextTable *table = c.insertTable(40, 2, format);
    for (int row = 0; row < 40; ++row)
        table->cellAt(row, 1).firstCursorPosition().insertText(QStringLiteral("row %1").arg(row));
    QTextCursor in = table->cellAt(30, 0).firstCursorPosition();
    in.setBlockFormat(f.editor.rvStyle().blockFormat(framed));
    in.insertText(QStringLiteral("framed in a cell"));
    f.editor.selectAll(); // lays the whole table out
    f.editor.deselect();
    const QTextBlock block = in.block();
    f.editor.verticalScrollBar()->setValue(int(f.editor.document()->documentLayout()->blockBoundingRect(block).top()) - 100);
    const QImage image = f.shown();
    const QRect box = f.box(block);
    ASSERT_GT(box.top(), 0);
    ASSERT_LT(box.bottom(), image.height());
    EXPECT_EQ(f.at(image, {box.left() - 13, box.center().y()}), kBlue);
    EXPECT_EQ(f.at(image, {box.left() - 3, box.center().y()}), kGreen);
}
