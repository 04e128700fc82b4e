/*
 * Builds documents in code, writes them as RTF, and checks both the written text and what reading
 * it back gives. Most tests follow one path: they fill an RVDocument through a QTextCursor, call
 * writeRtf, and search the returned string for control words. They then read it into a fresh
 * document with readBack and compare dumpDocument output, styles or content items.
 * fillRichDocument gathers many kinds of content into one document for the full round trip. Each
 * later test takes one feature: pictures, horizontal lines, the background picture, code pages,
 * run groups, names, styles, the hyperlink and component hooks, or saving, loading and inserting
 * files.
 */
#include "ImageBytes.h"
#include "RVDocument.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"
#include "RtfDocumentDump.h"
#include "RtfFormat.h"
#include "RtfWriter.h"

#include "RvfContent.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Reads a file from the test data directory. A file that cannot be opened gives an empty array and
// no error of its own, so the caller sees only unexpected content.
QByteArray fileBytes(const char *underTestData)
{
    // The argument starts with a slash, so it joins the directory named by TAVLEN_TEST_DATA as a
    // path.
    QFile f(QStringLiteral(TAVLEN_TEST_DATA) + QLatin1String(underTestData));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixturePng()
{
    return fileBytes("/rtf/source/red.png");
}

// Starts a paragraph of style paraNo at the cursor. The document's first block already exists, so
// with first set only its format changes. Every other call inserts a new block, which is why first
// must be true only for the opening paragraph.
void paragraph(QTextCursor &c, const TRVStyle &s, int paraNo, bool first = false)
{
    if (first)
        c.setBlockFormat(s.blockFormat(paraNo));
    else
        c.insertBlock(s.blockFormat(paraNo));
}

// A document with every kind of content the RTF writer knows.
void fillRichDocument(RVDocument &doc)
{
    TRVStyle &s = doc.style();
    RVParaStyle tabs;
    tabs.name = QStringLiteral("Tabs");
    tabs.tabs = {{100, RVTabAlign::Right, RVTabLeader::Dots}, {200, RVTabAlign::Bar, RVTabLeader::None}};
    tabs.lineSpacing = 150;
    tabs.keepLinesTogether = true;
    const int tabsNo = s.addParaStyleIfNeeded(tabs);
    // Starts from text style 0 so every other field matches it; only the fields set below differ,
    // and they are the ones the writer has to carry.
    RVTextStyle fancy = s.TextStyles[0];
    fancy.name = QStringLiteral("Fancy");
    fancy.underline = true;
    fancy.underlineType = RVUnderline::Wavy;
    fancy.caps = RVCaps::AllCaps;
    fancy.charset = 204;
    fancy.charSpacing = 3;
    fancy.charScale = 80;
    const int fancyNo = s.addTextStyleIfNeeded(fancy);
    RVListStyle numbered;
    numbered.name = QStringLiteral("Numbers");
    RVListLevel level;
    level.kind = RVListKind::UpperRoman;
    level.prefix = QStringLiteral("[");
    level.suffix = QStringLiteral("]");
    numbered.levels = {level};
    const int numberedNo = s.addListStyleIfNeeded(numbered);

    QTextCursor c(doc.textDocument());
    paragraph(c, s, 0, true);
    // Along with Cyrillic, this text holds braces and a backslash, which RTF must escape. The next
    // run adds a tab, accented and currency characters, and a character outside the Basic
    // Multilingual Plane (two UTF-16 units).
    c.insertText(QStringLiteral("Привет, "), s.charFormat(0));
    c.insertText(QStringLiteral("Heading {x}\\y"), s.charFormat(1));
    c.insertText(QStringLiteral("\té€ 😀"), s.charFormat(fancyNo));
    paragraph(c, s, 5);
    // The digits take styles 7 and 8 and the rest style 3, so this paragraph has four runs, each
    // with a change of format from the one before it.
    c.insertText(QStringLiteral("framed H"), s.charFormat(3));
    c.insertText(QStringLiteral("2"), s.charFormat(7));
    c.insertText(QStringLiteral("O x"), s.charFormat(3));
    c.insertText(QStringLiteral("2"), s.charFormat(8));
    paragraph(c, s, tabsNo);
    QTextCharFormat link = s.charFormat(4);
    // The link target holds spaces, quotes, an ampersand and a backslash, all of which must
    // survive inside the written HYPERLINK field.
    link.setProperty(rvprop::Tag, QStringLiteral("https://example.com/a b?c=\"d\"&e=\\f"));
    c.insertText(QStringLiteral("a link"), link);
    c.insertText(QStringLiteral(" and "), s.charFormat(5));
    // A PNG shown at 32 by 24 with middle alignment, in the same paragraph as the link.
    insertPicture(c, RVPicture{RVPictureKind::Png, fixturePng(), QSize(32, 24), RVPictureAlign::Middle});
    paragraph(c, s, 0);
    c.insertText(QStringLiteral("bullet one"), s.charFormat(0));
    QTextList *bullets = c.createList(s.listFormat(0, 0));
    paragraph(c, s, 0);
    c.insertText(QStringLiteral("bullet two"), s.charFormat(0));
    paragraph(c, s, 0);
    c.insertText(QStringLiteral("roman one"), s.charFormat(0));
    c.createList(s.listFormat(numberedNo, 0));
    Q_UNUSED(bullets);
    paragraph(c, s, 2);
    // The page break is set after the block is inserted, so it is added to style 2's format for
    // this paragraph only.
    QTextBlockFormat broken = s.blockFormat(2);
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(broken);
    c.insertText(QStringLiteral("after a page break"), s.charFormat(2));
    paragraph(c, s, tabsNo);
    // A horizontal line in its own paragraph of the tabs style, with width 7.
    insertHorizontalLine(c, RVHorizontalLine{rvColor(200, 0, 0), 7});
    paragraph(c, s, 0);

    // No border, collapsed borders, and three fixed column widths of 100, 80 and 60, which the
    // written cell boundaries have to reproduce.
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 80),
                                  QTextLength(QTextLength::FixedLength, 60)});
    QTextTable *t = c.insertTable(3, 3, tf);
    // The first merge makes (0,0) span two columns, and the second makes (1,2) span rows 1 and 2.
    // That is why texts has nullptr at (0,1) and (2,2). (2,1) is also nullptr, but only because it
    // is filled below with text and a nested table.
    t->mergeCells(0, 0, 1, 2);
    t->mergeCells(1, 2, 2, 1);
    const char *texts[3][3] = {{"merged", nullptr, "c"}, {"a2", "b2", "tall"}, {"a3", nullptr, nullptr}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            if (texts[r][col]) {
                QTextCursor in = t->cellAt(r, col).firstCursorPosition();
                in.insertText(QString::fromUtf8(texts[r][col]), s.charFormat(0));
            }
    // Starts from the cell's current format so only background and top border change: yellow fill,
    // and a solid blue top border of width 2.
    QTextTableCellFormat shaded = t->cellAt(1, 0).format().toTableCellFormat();
    shaded.setBackground(QColor(255, 255, 0));
    shaded.setTopBorder(2);
    shaded.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    shaded.setTopBorderBrush(QColor(0, 0, 255));
    t->cellAt(1, 0).setFormat(shaded);
    // Text, then a new block, then the nested 1 by 2 table, so the inner table follows a paragraph
    // instead of opening the cell.
    QTextCursor inB3 = t->cellAt(2, 1).firstCursorPosition();
    inB3.insertText(QStringLiteral("before nested"), s.charFormat(0));
    inB3.insertBlock(s.blockFormat(0));
    QTextTable *inner = inB3.insertTable(1, 2, tf);
    inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("in 1"), s.charFormat(0));
    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("in 2"), s.charFormat(0));

    doc.setBackground(rvColor(250, 240, 230));
    doc.setPageSetup(RVPageSetup{12240, 15840, 1440, 1000, 1200, 800});
}

// Empties doc before reading. Any error text from the reader fails the test even when readRtf
// returns true, while the returned flag is left to the caller to assert.
bool readBack(RVDocument &doc, const std::string &rtf)
{
    doc.clear();
    QString error;
    const bool ok = rvformats::readRtf(doc, rtf, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return ok;
}

// The full round trip: same dump, background and page setup, no extra styles, and a second write
// identical to the first byte for byte.
TEST(RtfRoundTrip, ReadingWhatWeWroteGivesTheSameDocument)
{
    RVDocument original;
    fillRichDocument(original);
    // An empty path, since nothing here needs it; the path only reaches the save component hook,
    // as the control test below shows.
    const std::string rtf = writeRtf(original, QString());
    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    EXPECT_EQ(dumpDocument(copy).toStdString(), dumpDocument(original).toStdString());
    EXPECT_EQ(copy.background(), original.background());
    EXPECT_EQ(copy.pageSetup(), original.pageSetup());
    // The shipped styles were recognised by name, so only the document's own styles were added.
    EXPECT_EQ(copy.style().TextStyles.size(), original.style().TextStyles.size());
    EXPECT_EQ(copy.style().ParaStyles.size(), original.style().ParaStyles.size());

    // Written again, the copy gives the same file.
    EXPECT_EQ(writeRtf(copy, QString()), rtf);
}

// Empty paragraphs at the end of a cell are content: written and read back any number of times, the
// cells keep every paragraph and the file stays the same.
TEST(RtfRoundTrip, EmptyLastParagraphsOfCellsStay)
{
    // Cell (0,0) ends with one empty paragraph and cell (1,0) with two, (1,1) has one paragraph of
    // text, and (0,1) is empty.
    RVDocument original;
    QTextCursor c(original.textDocument());
    QTextTable *t = c.insertTable(2, 2);
    QTextCursor a = t->cellAt(0, 0).firstCursorPosition();
    a.insertText(QStringLiteral("text"));
    a.insertBlock();
    QTextCursor b = t->cellAt(1, 0).firstCursorPosition();
    b.insertText(QStringLiteral("two"));
    b.insertBlock();
    b.insertBlock();
    t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("one"));
    const QString dump = dumpDocument(original);
    std::string rtf = writeRtf(original, QString());
    // Each pass reads the file the previous pass wrote. A paragraph dropped or added on any pass
    // therefore changes the dump against the original, and also changes the file.
    for (int pass = 1; pass <= 3; ++pass) {
        RVDocument copy;
        ASSERT_TRUE(readBack(copy, rtf));
        EXPECT_EQ(dumpDocument(copy).toStdString(), dump.toStdString()) << "pass " << pass;
        EXPECT_EQ(writeRtf(copy, QString()), rtf) << "pass " << pass;
        rtf = writeRtf(copy, QString());
    }
}

TEST(RtfRoundTrip, PicturesKeepTheirBytesAndKind)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    // Bytes that only have to come back unchanged; the kind, not the content, decides how they are
    // written.
    const QByteArray jpegLike("\xFF\xD8\xFF\xE0 not really a jpeg", 24);
    insertPicture(c, RVPicture{RVPictureKind::Jpeg, jpegLike, QSize(10, 20)});
    // Two equal pictures side by side must still be written as two pictures, which the count of
    // two \jpegblip words checks.
    insertPicture(c, RVPicture{RVPictureKind::Jpeg, jpegLike, QSize(10, 20)}); // one fragment of Qt's with the first
    insertPicture(c, RVPicture{RVPictureKind::Emf, QByteArray("emf bytes"), QSize(30, 40)});
    // 44 bytes that are all 1, written as a device-independent bitmap (\dibitmap0) and compared
    // only after reading back.
    insertPicture(c, RVPicture{RVPictureKind::Dib, QByteArray(44, '\1'), QSize(5, 6)});
    const std::string rtf = writeRtf(doc, QString());
    EXPECT_EQ(QByteArray::fromStdString(rtf).count("\\jpegblip"), 2);
    EXPECT_NE(rtf.find("\\emfblip"), std::string::npos);
    EXPECT_NE(rtf.find("\\dibitmap0"), std::string::npos);
    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    EXPECT_EQ(dumpDocument(copy), dumpDocument(doc));
}

// A 6 by 4 blue image whose top-left pixel is red, encoded in the given format by the two-argument
// imageBytes. The pixel checks in the test below depend on these exact colours.
QByteArray imageBytes(const char *format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    return imageBytes(image, format);
}

// RTF has no blips for BMP, GIF and SVG files: they go as PNG of the same pixels (what cannot be
// decoded as its placeholder), which every reader shows; their size and place in the line stay.
TEST(RtfRoundTrip, PicturesOfKindsRtfLacksGoAsPng)
{
    // The same picture as an SVG: a 6 by 4 blue rectangle with a red 1 by 1 square in the top-left
    // corner.
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
                         "<rect width=\"6\" height=\"4\" fill=\"#0000ff\"/><rect width=\"1\" height=\"1\" fill=\"#ff0000\"/></svg>");
    // decodes tells whether the data can be turned into pixels. The damaged GIF cannot, so it must
    // come back as the placeholder image.
    const struct {
        RVPictureKind kind;
        QByteArray data;
        bool decodes;
    } cases[] = {
        {RVPictureKind::Bmp, imageBytes("BMP"), true},
        {RVPictureKind::Gif, fileBytes("/pictures/red-blue.gif"), true},
        {RVPictureKind::Svg, svg, true},
        {RVPictureKind::Gif, QByteArray("GIF89a damaged"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(pictureKindName(c.kind).toStdString());
        RVDocument doc;
        QTextCursor cursor(doc.textDocument());
        // The shown size of 12 by 8 differs from the 6 by 4 pixels on purpose, so the checks can
        // tell the kept display size apart from the decoded image size.
        insertPicture(cursor, RVPicture{c.kind, c.data, QSize(12, 8), RVPictureAlign::Top});
        const std::string rtf = writeRtf(doc, QString());
        EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
        RVDocument copy;
        ASSERT_TRUE(readBack(copy, rtf));
        // The picture is the first item of the first block, since nothing else was inserted.
        const RvfItem item = contentOf(*copy.textDocument()).blocks.at(0).paragraph.items.at(0);
        ASSERT_EQ(item.kind, RvfItem::Picture);
        EXPECT_EQ(item.picture.kind, RVPictureKind::Png);
        EXPECT_EQ(item.picture.size, QSize(12, 8));
        EXPECT_EQ(item.picture.align, RVPictureAlign::Top);
        const QImage read = decodePicture(item.picture, 1 << 20);
        if (c.decodes) {
            EXPECT_EQ(read.size(), QSize(6, 4));
            EXPECT_EQ(read.pixelColor(0, 0), QColor(255, 0, 0));
            EXPECT_EQ(read.pixelColor(5, 3), QColor(0, 0, 255));
        } else {
            // The placeholder is converted to the read image's format, so only the pixels are
            // compared, not the storage format.
            EXPECT_EQ(read, placeholderImage().convertToFormat(read.format()));
        }
    }
}

// A horizontal line is a paragraph of its own with a bottom border, which other word processors
// show as a rule; text around a line in one paragraph goes into paragraphs before and after it.
TEST(RtfRoundTrip, HorizontalLinesAreParagraphsWithABottomBorder)
{
    // "before", two lines and "after" share one paragraph, and a last paragraph holds one black
    // line of the widest kind. After reading back they should be five blocks: before, line, line,
    // after, line.
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("before"), doc.style().charFormat(0));
    insertHorizontalLine(c, RVHorizontalLine{rvColor(0, 128, 0), 1});
    insertHorizontalLine(c, RVHorizontalLine{rvColor(0, 128, 0), 1});
    c.insertText(QStringLiteral("after"), doc.style().charFormat(0));
    c.insertBlock(doc.style().blockFormat(0));
    insertHorizontalLine(c, RVHorizontalLine{rvColor(0, 0, 0), RVHorizontalLine::kMaxWidth});
    const std::string rtf = writeRtf(doc, QString());
    // Width 1 is written as a single border of \brdrw15, and the widest line as a thick border of
    // \brdrw75. Each is preceded by the line's own width in a destination other readers skip.
    EXPECT_NE(rtf.find("{\\*\\tavlenhline1}\\brdrb\\brdrs\\brdrw15\\brdrcf"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\tavlenhline10}\\brdrb\\brdrth\\brdrw75\\brdrcf"), std::string::npos) << rtf;

    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    const RvfContent content = contentOf(*copy.textDocument());
    std::vector<QString> shown;
    for (const RvfBlock &b : content.blocks)
        for (const RvfItem &item : b.paragraph.items)
            shown.push_back(item.kind == RvfItem::HorizontalLine
                                ? QStringLiteral("line %1 %2").arg(item.line.color).arg(item.line.width)
                                : item.text);
    const QString green = QString::number(rvColor(0, 128, 0));
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("before"), QStringLiteral("line ") + green + QStringLiteral(" 1"),
                                           QStringLiteral("line ") + green + QStringLiteral(" 1"), QStringLiteral("after"),
                                           QStringLiteral("line 0 10")}));
    EXPECT_EQ(content.blocks.size(), 5u);
    // The border that shows the line to other readers is no border of the paragraph: no style with
    // one was added, every paragraph has the style it had.
    EXPECT_EQ(copy.style().ParaStyles.size(), doc.style().ParaStyles.size());
    // Every block keeps paragraph style 0, so the written bottom border did not become part of any
    // paragraph's style.
    for (const RvfBlock &b : content.blocks)
        EXPECT_EQ(b.paragraph.paraNo, 0);
}

// The background picture is the fill of the page background's shape: tiles and a stretched picture
// in the words RTF has for them, the other positions in a property of our own beside the nearest fill.
TEST(RtfRoundTrip, TheBackgroundPictureKeepsItsPosition)
{
    // Tiles are fillType 2, with fillShape 0 or 1 for the scrolling kind. Stretched is fillType 3
    // followed directly by the picture. Centered is fillType 3 plus the private position property.
    // The four corners only check the value that property takes.
    const struct {
        RVBackgroundPosition position;
        const char *fill;
    } cases[] = {
        {RVBackgroundPosition::Tiled, "{\\sn fillType}{\\sv 2}}{\\sp{\\sn fillShape}{\\sv 0}}"},
        {RVBackgroundPosition::TiledScrolling, "{\\sn fillType}{\\sv 2}}{\\sp{\\sn fillShape}{\\sv 1}}"},
        {RVBackgroundPosition::Stretched, "{\\sn fillType}{\\sv 3}}{\\sp{\\sn fillBlip}"},
        {RVBackgroundPosition::Centered, "{\\sn fillType}{\\sv 3}}{\\sp{\\sn tavlenBackgroundPosition}{\\sv center}}"},
        {RVBackgroundPosition::TopLeft, "{\\sv topleft}"},
        {RVBackgroundPosition::TopRight, "{\\sv topright}"},
        {RVBackgroundPosition::BottomLeft, "{\\sv bottomleft}"},
        {RVBackgroundPosition::BottomRight, "{\\sv bottomright}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.position));
        RVDocument doc;
        // Some text, so the document has a paragraph beside the background.
        QTextCursor(doc.textDocument()).insertText(QStringLiteral("text"));
        doc.setBackground(rvColor(250, 240, 230));
        // An empty size, so no shown size has to be written or read back for the background
        // picture.
        doc.setBackgroundPicture({{RVPictureKind::Png, fixturePng(), {}}, c.position});
        const std::string rtf = writeRtf(doc, QString());
        EXPECT_NE(rtf.find(c.fill), std::string::npos) << rtf.substr(0, 600);
        // The picture is written inside the shape property's value, as a \pict group.
        EXPECT_NE(rtf.find("{\\sv {\\pict\\pngblip"), std::string::npos);
        RVDocument copy;
        ASSERT_TRUE(readBack(copy, rtf));
        EXPECT_EQ(copy.backgroundPicture(), doc.backgroundPicture());
        EXPECT_EQ(copy.background(), doc.background());
        EXPECT_EQ(dumpDocument(copy), dumpDocument(doc)) << "the picture is no item of the text";
    }
    // A picture that is not shown is not written.
    RVDocument hidden;
    // With position None, nothing mentioning a background appears anywhere in the file.
    hidden.setBackgroundPicture({{RVPictureKind::Png, fixturePng(), {}}, RVBackgroundPosition::None});
    EXPECT_EQ(writeRtf(hidden, QString()).find("background"), std::string::npos);
}

// A character of the run's code page is one byte; \u only for the others, with a '?' for readers
// without Unicode.
TEST(RtfWriter, WritesTheRunsCodePageAsBytesAndUnicodeForTheRest)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("Яé"), doc.style().charFormat(0));
    RVTextStyle central = doc.style().TextStyles[0];
    central.charset = 238; // Eastern European: Windows-1250
    const int centralNo = doc.style().addTextStyleIfNeeded(central);
    c.insertText(QStringLiteral("ąЯ"), doc.style().charFormat(centralNo));
    const std::string rtf = writeRtf(doc, QString());
    EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
    EXPECT_NE(rtf.find(" \\'df\\u233?}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(" \\'b9\\u1071?}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\u1071\\'"), std::string::npos) << rtf;

    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    EXPECT_EQ(copy.textDocument()->toPlainText(), QStringLiteral("ЯéąЯ"));
}

// What other word processors need to keep a run's formatting: every run a group of its own (a
// superscript run before a paragraph mark lost both), a character style's highlight as shading only
// (its \\highlight hid the run's own), and a generator named (a file without one had its runs of
// blanks narrowed).
TEST(RtfWriter, WritesRunsAsOtherWordProcessorsKeepThem)
{
    RVDocument doc;
    RVTextStyle marked = doc.style().TextStyles[0];
    marked.name = QStringLiteral("Marked");
    // A character style with a yellow back colour, to check where the highlight is and is not
    // written.
    marked.backColor = rvColor(255, 255, 0);
    const int markedNo = doc.style().addTextStyleIfNeeded(marked);
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("H"), doc.style().charFormat(0));
    c.insertText(QStringLiteral("2"), doc.style().charFormat(8)); // superscript
    c.insertBlock();
    c.insertText(QStringLiteral("a  b"), doc.style().charFormat(markedNo));
    const std::string rtf = writeRtf(doc, QString());
    // The run in character style 1 opens its own group without \plain, because the paragraph's
    // formatting is already plain.
    EXPECT_NE(rtf.find("{\\cs1\\"), std::string::npos) << rtf; // no \plain: the paragraph's is plain
    // The superscript run closes its group before the paragraph mark.
    EXPECT_NE(rtf.find("\\super 2}\\par"), std::string::npos) << rtf;
    // The run itself carries both highlight and shading, while the style sheet entry for Marked
    // has shading only.
    EXPECT_NE(rtf.find("\\highlight1\\chcbpat1 a  b}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\chcbpat1 Marked;}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\highlight1\\chcbpat1 Marked;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\generator "), std::string::npos);
}

// A font's name is bytes of its character set's code page, and \u for what that has not; a ';' in a
// font's or a style's name is no end of its entry.
TEST(RtfWriter, NamesKeepCharactersBeyondTheirCodePageAndSemicolons)
{
    RVDocument doc;
    RVTextStyle named = doc.style().TextStyles[0];
    // The font name mixes Cyrillic, characters outside code page 1251, and a semicolon. The style
    // name also holds a semicolon.
    named.fontName = QStringLiteral("Шрифт Ωé;1");
    named.name = QStringLiteral("Style; Ω");
    named.charset = 204; // Windows-1251: no Ω, no é
    const int namedNo = doc.style().addTextStyleIfNeeded(named);
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("x"), doc.style().charFormat(namedNo));
    const std::string rtf = writeRtf(doc, QString());
    EXPECT_NE(rtf.find("\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2 \\u937?\\u233?\\'3b1;}"), std::string::npos) << rtf;
    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    // The format of the first fragment of the first block, that is, of the run "x".
    const QTextCharFormat f = copy.textDocument()->begin().begin().fragment().charFormat();
    EXPECT_EQ(copy.style().TextStyles.at(std::size_t(textStyleNo(f))).fontName, named.fontName);
    EXPECT_EQ(copy.style().TextStyles.at(std::size_t(textStyleNo(f))).name, named.name);
}

TEST(RtfWriter, ListsTheStylesItUsesEachUnderItsOwnNameAndReadsTheNamesBack)
{
    // Readers look styles up by name: two styles of one name would become one style there.
    RVDocument doc;
    RVParaStyle plain;
    plain.name = QStringLiteral("Body");
    // A value no shipped style has, so the style is added instead of matched to an existing one.
    plain.spaceAfter = 7; // unlike every shipped style
    // A second paragraph style named Body, differing only in its indent. A text style of the same
    // name follows.
    RVParaStyle indented = plain;
    indented.leftIndent = 40;
    RVTextStyle bodyText = doc.style().TextStyles[0];
    bodyText.name = QStringLiteral("Body");
    bodyText.size = 17;
    const int plainNo = doc.style().addParaStyleIfNeeded(plain);
    const int indentedNo = doc.style().addParaStyleIfNeeded(indented);
    const int bodyTextNo = doc.style().addTextStyleIfNeeded(bodyText);
    QTextCursor c(doc.textDocument());
    c.setBlockFormat(doc.style().blockFormat(plainNo));
    c.insertText(QStringLiteral("one"), doc.style().charFormat(bodyTextNo));
    c.insertBlock(doc.style().blockFormat(indentedNo));
    c.insertText(QStringLiteral("two"), doc.style().charFormat(0));
    const std::string rtf = writeRtf(doc, QString());
    // Numbered as the text first uses them, paragraph and text styles alike.
    EXPECT_NE(rtf.find("{\\s0\\"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(" Body;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\*\\cs1\\"), std::string::npos);
    EXPECT_NE(rtf.find(" Body 2;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\s2\\"), std::string::npos);
    EXPECT_NE(rtf.find(" Body 3;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\*\\cs3\\"), std::string::npos);
    EXPECT_EQ(rtf.find("\\s4"), std::string::npos);
    EXPECT_EQ(rtf.find(" Justify;}"), std::string::npos); // shipped, not used

    // Read into the document that has these styles, the numbered names find them again.
    const std::size_t paraStyles = doc.style().ParaStyles.size(), textStyles = doc.style().TextStyles.size();
    ASSERT_TRUE(readBack(doc, rtf));
    EXPECT_EQ(doc.style().ParaStyles.size(), paraStyles);
    EXPECT_EQ(doc.style().TextStyles.size(), textStyles);
    EXPECT_EQ(paraStyleNo(doc.textDocument()->firstBlock().blockFormat()), plainNo);
    EXPECT_EQ(paraStyleNo(doc.textDocument()->lastBlock().blockFormat()), indentedNo);
}

TEST(RtfWriter, WritesLinksThroughTheHook)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    // Style 4 with a Tag property is written as a link, with the Tag as its target.
    QTextCharFormat link = doc.style().charFormat(4);
    link.setProperty(rvprop::Tag, QStringLiteral("tag-target"));
    c.insertText(QStringLiteral("x"), doc.style().charFormat(0));
    c.insertText(QStringLiteral("go"), link);
    int itemNo = -1;
    // The hook receives the item number, the format, the save format and the target, and may
    // replace the target. "x" is item 0, so the link "go" is item 1.
    doc.OnWriteHyperlink = [&](int item, const QTextCharFormat &, RVSaveFormat format, QString &target, QString &) {
        EXPECT_EQ(format, RVSaveFormat::RTF);
        EXPECT_EQ(target, QStringLiteral("tag-target"));
        itemNo = item;
        target = QStringLiteral("http://written/");
    };
    const std::string rtf = writeRtf(doc, QString());
    EXPECT_EQ(itemNo, 1);
    // The replaced target, not the Tag, is what the HYPERLINK field holds.
    EXPECT_NE(rtf.find("HYPERLINK \"http://written/\""), std::string::npos) << rtf;
}

TEST(RtfWriter, WritesControlsThroughTheSaveComponentHook)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    // An embedded control, stored as an object replacement character with a class and a caption.
    QTextCharFormat control;
    control.setObjectType(rvobject::Control);
    control.setProperty(rvobject::ControlClass, QStringLiteral("TButton"));
    control.setProperty(rvobject::ControlCaption, QStringLiteral("OK"));
    c.insertText(QStringLiteral("a"), doc.style().charFormat(0));
    c.insertText(QString(QChar::ObjectReplacementCharacter), control);
    c.insertText(QStringLiteral("b"), doc.style().charFormat(0));

    std::string rtf = writeRtf(doc, QString());
    // With no hook, the control is written as its class name in parentheses, bold, in its own
    // group. The caption does not appear, and reading back gives the name as plain text.
    EXPECT_NE(rtf.find("{\\plain\\b (TButton)}"), std::string::npos) << rtf;
    RVDocument copy;
    ASSERT_TRUE(readBack(copy, rtf));
    EXPECT_EQ(copy.textDocument()->toPlainText(), QStringLiteral("a(TButton)b"));

    QString seenPath;
    // The hook receives the path given to writeRtf and the control's format. Its output is written
    // inside a group of its own in place of the default text.
    doc.OnSaveComponentToFile = [&](const QString &path, const QTextFormat &saveMe, RVSaveFormat format, QString &out) {
        EXPECT_EQ(format, RVSaveFormat::RTF);
        EXPECT_EQ(saveMe.stringProperty(rvobject::ControlClass), QStringLiteral("TButton"));
        seenPath = path;
        out = QStringLiteral("\\plain\\i custom");
    };
    rtf = writeRtf(doc, QStringLiteral("/out.rtf"));
    EXPECT_EQ(seenPath, QStringLiteral("/out.rtf"));
    EXPECT_NE(rtf.find("{\\plain\\i custom}"), std::string::npos);
}

TEST(RtfFiles, SaveLoadAndImportAtTheCaret)
{
    // A temporary directory, removed with dir at the end of the test, holds the saved file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.rtf"));
    RVDocument part;
    QTextCursor pc(part.textDocument());
    pc.insertText(QStringLiteral("inserted"), part.style().charFormat(1));
    part.setBackground(rvColor(1, 2, 3));
    QString error;
    ASSERT_TRUE(rvformats::saveRtf(part, path, &error)) << error.toStdString();

    RVDocument loaded;
    ASSERT_TRUE(rvformats::loadRtf(loaded, path, 0, 0, &error)) << error.toStdString();
    EXPECT_EQ(loaded.textDocument()->toPlainText(), QStringLiteral("inserted"));
    // Loading a file leaves nothing to undo.
    EXPECT_FALSE(loaded.textDocument()->isUndoAvailable());

    RVDocument doc;
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("ab"), doc.style().charFormat(0));
    // Position 1 lies between "a" and "b", so the file's text lands there.
    c.setPosition(1);
    ASSERT_TRUE(rvformats::insertRtfFile(doc, c, path, &error)) << error.toStdString();
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("ainsertedb"));
    EXPECT_EQ(doc.background(), rvNoColor); // the inserted file's background is not the document's
    // The insertion is a single undo step: one undo restores "ab".
    doc.textDocument()->undo();
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("ab"));
}

} // namespace
