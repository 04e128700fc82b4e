/*
 * Builds the one document the format tests use as their reference, and compares two documents'
 * whole models. fillRichDocument appends a text, a paragraph and a list style after those the
 * document already has. It then builds an RvfContent by hand with the text and paragraph helpers,
 * inserts it through a cursor, and sets the checkpoint after the last item and the document-wide
 * properties. RichVersion leaves out what an older file version cannot hold, so the same function
 * yields the expected model for older fixtures. modelDifference checks styles, document
 * properties, then block-by-block content and finally list grouping, and names the first
 * difference it finds.
 */
#include "ImageBytes.h"
#include "RichDocument.h"

#include "FormControls.h"

#include "RvfContent.h"

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <algorithm>

namespace {

// Documents give their controls back only when the classes are registered, as the program
// registers them at start.
[[maybe_unused]] const bool controlsRegistered = (registerFormControls(), true);

// Builds a solid RGB32 image of the given size and colour and encodes it in the named format
// through the imageBytes overload from ImageBytes.h. The default is a red 3 × 2 image.
QByteArray imageBytes(const char *format, QSize size = QSize(3, 2), QColor color = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return imageBytes(image, format);
}

// Qt writes no GIF files; this one is 6 × 4 pixels, blue with a red one at the top left.
QByteArray gifBytes()
{
    // If the file cannot be opened this returns an empty array, so the GIF item is then built with
    // no data instead of failing here.
    QFile f(QStringLiteral(TAVLEN_TEST_DATA "/pictures/red-blue.gif"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every picture built here gets the same displayed size of 9 × 6, whatever its data. Only the
// kind, the bytes and the alignment vary.
RvfItem pictureItem(RVPictureKind kind, QByteArray data, RVPictureAlign align)
{
    RvfItem item;
    item.kind = RvfItem::Picture;
    item.picture = {kind, std::move(data), QSize(9, 6), align};
    return item;
}

} // namespace

// Sets only the text, style number, tag and checkpoint. The style is an index into the document's
// text styles, so it must name one that exists when the content is inserted.
RvfItem text(const QString &t, int style, const QString &tag, std::optional<RVCheckpoint> cp)
{
    RvfItem item;
    item.text = t;
    item.styleNo = style;
    item.tag = tag;
    item.checkpoint = std::move(cp);
    return item;
}

// The paraNo is an index into the paragraph styles. The items are moved in.
RvfBlock paragraph(int paraNo, std::vector<RvfItem> items)
{
    RvfBlock b;
    b.paragraph.paraNo = paraNo;
    b.paragraph.items = std::move(items);
    return b;
}

void fillRichDocument(RVDocument &doc, RichVersion version)
{
    TRVStyle &s = doc.style();
    RVTextStyle t;
    t.name = QStringLiteral("Заголовок \"1\"");
    t.fontName = QStringLiteral("Arial");
    t.size = 14;
    t.bold = t.italic = t.underline = t.strikeOut = t.overline = true;
    t.underlineType = RVUnderline::Wavy;
    t.caps = RVCaps::SmallCaps;
    t.charset = 204;
    t.color = 0x123456;
    t.backColor = 0x00FF00;
    t.hoverColor = 0x0000FF;
    t.hoverBackColor = rvsys::ButtonFace;
    t.vShift = 30;
    t.charSpacing = 2;
    t.charScale = 80;
    t.jump = true;
    t.deleteProtect = true;
    t.noAutoSwitch = true;
    t.unicode = false;
    t.nextStyleNo = 0;
    t.standard = false;
    s.TextStyles.push_back(t);
    // The new style's index is the number of styles already present, so it is derived here rather
    // than fixed. Every later use goes through heading.
    const int heading = int(s.TextStyles.size()) - 1;

    RVParaStyle p;
    p.name = QStringLiteral("Indented");
    p.alignment = RVAlignment::Justify;
    p.leftIndent = 10;
    p.rightIndent = 11;
    p.firstIndent = -12;
    p.spaceBefore = 13;
    p.spaceAfter = 14;
    // The paragraph border is filled by aggregate order from the RVParaStyle border type, and a
    // change in that type's field order changes what these values mean.
    p.border = {RVBorderStyle::Double, 0x808080, 3, false, true, false, true, 1, 2, 3, 4};
    p.backColor = 0xEEEEEE;
    p.backOffsetLeft = 5;
    p.backOffsetTop = 6;
    p.backOffsetRight = 7;
    p.backOffsetBottom = 8;
    p.lineSpacing = 150;
    // Two tab stops, each with an alignment and leader other than the simplest.
    p.tabs = {{100, RVTabAlign::Decimal, RVTabLeader::Dots}, {200, RVTabAlign::Bar, RVTabLeader::Equals}};
    p.keepWithNext = p.keepLinesTogether = p.pageBreakBefore = true;
    p.nextParaNo = 0;
    p.standard = false;
    s.ParaStyles.push_back(p);
    const int indented = int(s.ParaStyles.size()) - 1;

    RVListStyle list;
    list.name = QStringLiteral("Numbers");
    RVListLevel level;
    level.kind = RVListKind::UpperRoman;
    level.leftIndent = 30;
    level.firstIndent = -10;
    level.bulletFont = QStringLiteral("Wingdings");
    level.bulletText = QStringLiteral("*");
    level.startFrom = 3;
    level.prefix = QStringLiteral("(");
    level.suffix = QStringLiteral(")");
    RVListLevel sublevel;
    sublevel.kind = RVListKind::LowerAlpha;
    // Only the Current version gets this level, because files before 1.5 have no per-level number
    // text.
    sublevel.numberText = QStringLiteral("%1.%2%%");
    // Older versions get two levels: level and then a default level. Current inserts the sublevel
    // at index 1, giving three levels. The numbered paragraphs below use level 1, which is the
    // LowerAlpha sublevel in Current and the default level otherwise.
    list.levels = {level, RVListLevel{}};
    if (version == RichVersion::Current)
        list.levels.insert(list.levels.begin() + 1, sublevel);
    s.ListStyles.push_back(list);
    const int listNo = int(s.ListStyles.size()) - 1;

    RvfContent c;
    // The first paragraph holds three runs. The first mixes Cyrillic with a tab. The second is a
    // link in the heading style whose tag contains & and quotes. The third holds U+2028 and CJK
    // text, with a checkpoint whose third field is set; the text form writes that field as
    // event=1.
    c.blocks.push_back(paragraph(0, {text(QStringLiteral("Plain Русский текст\tс табуляцией"), 0),
                                     text(QStringLiteral("link"), heading, QStringLiteral("https://example.org/?a=1&b=\"2\""),
                                          RVCheckpoint{QStringLiteral("cp1"), QStringLiteral("tag1"), false}),
                                     text(QStringLiteral("line\u2028break 中文"), 0, {}, RVCheckpoint{{}, {}, true})}));
    RvfItem picture;
    picture.kind = RvfItem::Picture;
    picture.picture = {RVPictureKind::Png, pngBytes(QSize(3, 2), Qt::red), QSize(30, 20)};
    picture.tag = QStringLiteral("pic");
    picture.checkpoint = RVCheckpoint{QStringLiteral("at picture"), {}, false};
    std::vector<RvfItem> objects{text(QStringLiteral("before "), 0), picture};
    // Six controls, one of each class. Each caption includes CR LF, which the text form must
    // escape.
    for (const char *cls : {"TButton", "TEdit", "TMemo", "TLabel", "TCheckBox", "TRadioButton"}) {
        RvfItem control;
        control.kind = RvfItem::Control;
        control.control = {QLatin1String(cls), QStringLiteral("Caption of %1\r\nsecond").arg(QLatin1String(cls)),
                           QSize(80, 24)};
        objects.push_back(control);
    }
    // Only the last control, the TRadioButton, carries a checkpoint.
    objects.back().checkpoint = RVCheckpoint{QStringLiteral("on control"), QStringLiteral("t"), false};
    objects.push_back(picture); // the same picture twice is stored once
    c.blocks.push_back(paragraph(indented, std::move(objects)));
    // V1_2 gets no horizontal lines and no off-baseline BMP, GIF or SVG pictures. In every other
    // version the document holds five picture items: this picture twice plus the three in the
    // block below.
    if (version != RichVersion::V1_2) {
        RvfItem line;
        line.kind = RvfItem::HorizontalLine;
        line.line = {0x00FF80, 5};
        line.tag = QStringLiteral("rule");
        line.checkpoint = RVCheckpoint{QStringLiteral("at the line"), {}, true};
        RvfItem plainLine;
        plainLine.kind = RvfItem::HorizontalLine;
        // The second line keeps every default, so both a line with all attributes set and a plain
        // line must round-trip.
        c.blocks.push_back(paragraph(0, {line, plainLine}));
        c.blocks.push_back(paragraph(
            0, {pictureItem(RVPictureKind::Gif, gifBytes(), RVPictureAlign::Top),
                pictureItem(RVPictureKind::Bmp, imageBytes("BMP"), RVPictureAlign::Middle),
                pictureItem(RVPictureKind::Svg,
                            QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\"/>"),
                            RVPictureAlign::Bottom)}));
    }
    // Two consecutive paragraphs in the same list at level 1. listRuns later checks that both stay
    // in one list.
    for (const char *item : {"item one", "item two"}) {
        RvfBlock numbered = paragraph(0, {text(QLatin1String(item), 0)});
        numbered.paragraph.listNo = listNo;
        numbered.paragraph.listLevel = 1;
        c.blocks.push_back(numbered);
    }
    // The page break is set on the paragraph itself, on top of a paragraph style that uses 0.
    RvfBlock broken = paragraph(0, {text(QStringLiteral("after a page break"), heading)});
    broken.paragraph.pageBreakBefore = true;
    c.blocks.push_back(broken);
    c.blocks.push_back(paragraph(0, {text({}, heading)})); // an empty paragraph in a style of its own

    // The grid is 2 rows × 3 columns, and each position is covered exactly once. Row 0 holds the
    // merged cell over columns 0 and 1, plus the cell in column 2 that spans both rows. Row 1
    // holds separate cells in columns 0 and 1.
    auto table = std::make_shared<RvfTable>();
    table->rows = 2;
    table->columns = 3;
    table->border = 1;
    table->cellSpacing = 3;
    table->cellPadding = 4;
    table->columnWidths = {100, 0, 50};
    RvfCell merged;
    merged.columnSpan = 2;
    merged.background = 0x00FFFF;
    merged.left = {1, 0x0000FF};
    merged.bottom = {3, 0x00FF00};
    merged.blocks = {paragraph(indented, {text(QStringLiteral("merged"), heading)}),
                     paragraph(0, {text(QStringLiteral("second paragraph"), 0)})};
    table->cells.push_back(merged);
    RvfCell right;
    right.column = 2;
    right.rowSpan = 2;
    right.blocks = {paragraph(0, {text(QStringLiteral("tall"), 0, QStringLiteral("celltag"),
                                       RVCheckpoint{QStringLiteral("in cell"), {}, false})})};
    table->cells.push_back(right);
    for (int col = 0; col < 2; ++col) {
        RvfCell cell;
        cell.row = 1;
        cell.column = col;
        cell.blocks = {paragraph(0, {text(QStringLiteral("c%1").arg(col), 0)})};
        table->cells.push_back(cell);
    }
    // The table and cell attributes added in 1.4 are set only for V1_4 and Current. cells[0] is
    // the merged cell in row 0 and cells[2] is the row-1 cell in column 0, so the two row heights
    // land on different rows.
    if (version == RichVersion::Current || version == RichVersion::V1_4) {
        table->widthType = RVTableWidthType::Percent;
        table->width = 80;
        table->alignment = RVTableAlign::Center;
        table->borderColor = 0x808080;
        table->background = 0xF0F0FF;
        table->cells[0].vAlign = RVCellVAlign::Center;
        table->cells[1].vAlign = RVCellVAlign::Bottom;
        table->cells[0].rowHeight = -40;
        table->cells[2].rowHeight = 30;
    }
    RvfBlock tableBlock;
    tableBlock.table = table;
    c.blocks.push_back(tableBlock);
    // The last paragraph uses the indented style, so the document does not end in the default
    // paragraph style.
    c.blocks.push_back(paragraph(indented, {text(QStringLiteral("the end, in a style of its own"), 0)}));
    c.endCheckpoint = RVCheckpoint{QStringLiteral("after the last item"), QStringLiteral("end"), false};

    // The content goes in through a cursor at the start of the empty document. The checkpoint
    // after the last item is then set by its own call, since insertContent is given the blocks.
    QTextCursor cursor(doc.textDocument());
    insertContent(cursor, doc.style(), c);
    setEndCheckpoint(*doc.textDocument(), c.endCheckpoint);

    doc.setBackground(0xF0E0D0);
    doc.setBackgroundPicture({{RVPictureKind::Png, pngBytes(QSize(4, 4), Qt::blue), {}}, RVBackgroundPosition::Centered});
    // The layout is kept in the root frame's format, which also holds the end checkpoint. Setting
    // it after the checkpoint means every round trip also checks that setting the layout keeps the
    // checkpoint.
    doc.setLayout({5, 6, 7, 8});
    doc.setPageSetup({12240, 15840, 1000, 1100, 1200, 1300});
    doc.textDocument()->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Title «с кавычками»"));
}

namespace {

// For every paragraph, which of the document's lists it belongs to (-1 for none): a list that was
// broken in two numbers its second half from one again although every paragraph keeps its list style.
std::vector<int> listRuns(const QTextDocument &doc)
{
    std::vector<const QTextList *> seen;
    std::vector<int> runs;
    // The first distinct QTextList met gets 0, the next 1, and so on. For paragraphs plain, item
    // one, item two, plain, the result is [-1, 0, 0, -1] when both items share one list, but [-1,
    // 0, 1, -1] when the list was split.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (list && std::find(seen.begin(), seen.end(), list) == seen.end())
            seen.push_back(list);
        runs.push_back(list ? int(std::find(seen.begin(), seen.end(), list) - seen.begin()) : -1);
    }
    return runs;
}

} // namespace

// Checks proceed from styles to document properties to content, and the first mismatch found is
// named. An empty string means the two models are the same.
QString modelDifference(const RVDocument &a, const RVDocument &b)
{
    if (!(a.style().TextStyles == b.style().TextStyles))
        return QStringLiteral("text styles");
    if (!(a.style().ParaStyles == b.style().ParaStyles))
        return QStringLiteral("paragraph styles");
    if (!(a.style().ListStyles == b.style().ListStyles))
        return QStringLiteral("list styles");
    if (a.background() != b.background())
        return QStringLiteral("background");
    if (!(a.backgroundPicture() == b.backgroundPicture()))
        return QStringLiteral("background picture");
    if (!(a.layout() == b.layout()))
        return QStringLiteral("layout");
    if (!(a.pageSetup() == b.pageSetup()))
        return QStringLiteral("page setup");
    if (a.textDocument()->metaInformation(QTextDocument::DocumentTitle)
        != b.textDocument()->metaInformation(QTextDocument::DocumentTitle))
        return QStringLiteral("title");
    // Both contents are extracted with contentOf, so tables and their cells are compared as
    // models, not as Qt frames.
    const RvfContent ca = contentOf(*a.textDocument()), cb = contentOf(*b.textDocument());
    if (ca.endCheckpoint != cb.endCheckpoint)
        return QStringLiteral("checkpoint after the last item");
    // For example, 12 blocks against 11 gives "block count 12 / 11".
    if (ca.blocks.size() != cb.blocks.size())
        return QStringLiteral("block count %1 / %2").arg(ca.blocks.size()).arg(cb.blocks.size());
    for (std::size_t i = 0; i < ca.blocks.size(); ++i)
        if (!(ca.blocks[i] == cb.blocks[i]))
            return QStringLiteral("block %1").arg(i);
    // This is checked last because block equality covers each paragraph's list style, not which
    // QTextList it joined.
    if (listRuns(*a.textDocument()) != listRuns(*b.textDocument()))
        return QStringLiteral("paragraphs are grouped into lists differently");
    return {};
}
