#include "RVDocument.h"
#include "RVHorizontalLine.h"
#include "RVItemCount.h"
#include "RVPicture.h"
#include "RVDocumentUndo.h"
#include "RVStyle.h"
#include "RvfContent.h"

#include <QTextCursor>
#include <QTextTable>
#include <limits>
#include <gtest/gtest.h>

TEST(StyleSheet, ShipsTheStandardStyles)
{
    const TRVStyle s;
    ASSERT_EQ(s.TextStyles.size(), 12u);
    ASSERT_EQ(s.ParaStyles.size(), 8u);
    EXPECT_EQ(s.TextStyles[0].name, "Normal");
    EXPECT_EQ(s.TextStyles[0].fontName, "Times New Roman");
    EXPECT_EQ(s.TextStyles[0].size, 12);
    EXPECT_EQ(s.TextStyles[1].color, rvColor(0, 0, 255));
    EXPECT_EQ(s.TextStyles[5].backColor, rvColor(64, 128, 128));
    EXPECT_EQ(s.TextStyles[5].hoverColor, rvColor(255, 255, 206));
    EXPECT_EQ(s.TextStyles[6].color, rvColor(128, 64, 0));
    EXPECT_EQ(s.TextStyles[11].name, "Unicode");
    EXPECT_EQ(s.ParaStyles[4].firstIndent, 30);
    EXPECT_EQ(s.ParaStyles[6].nextParaNo, 7);
    EXPECT_FALSE(s.ParaStyles[6].border.bottom);
    EXPECT_FALSE(s.ParaStyles[7].border.top);
    ASSERT_EQ(s.ListStyles.size(), 1u);
    EXPECT_EQ(s.ListStyles[0].levels.at(0).leftIndent, 24);
    for (const auto &t : s.TextStyles)
        EXPECT_TRUE(t.standard);
}

TEST(StyleSheet, AddsStylesOnlyWhenNoEqualOneExists)
{
    TRVStyle s;
    RVTextStyle heading = s.TextStyles[1];
    heading.name = QStringLiteral("Imported heading");
    EXPECT_EQ(s.addTextStyleIfNeeded(heading), 1);
    heading.size = 33;
    const int added = s.addTextStyleIfNeeded(heading);
    EXPECT_EQ(added, 12);
    EXPECT_FALSE(s.TextStyles[12].standard);
    EXPECT_EQ(s.addTextStyleIfNeeded(heading), 12);
}

TEST(DocumentModel, CountsItems)
{
    RVDocument doc;
    EXPECT_EQ(doc.itemCount(), 1); // one empty paragraph
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("plain "), doc.style().charFormat(0));
    c.insertText(QStringLiteral("bold"), doc.style().charFormat(1));
    EXPECT_EQ(doc.itemCount(), 2);
    c.insertBlock();
    EXPECT_EQ(doc.itemCount(), 3); // the new empty paragraph is one item
    c.insertTable(2, 2);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("after"));
    EXPECT_EQ(doc.itemCount(), 5); // the table is one item; the paragraph after it another
    // Neighbouring objects of one format are one fragment of Qt's, but each is an item.
    insertHorizontalLine(c, RVHorizontalLine{});
    insertHorizontalLine(c, RVHorizontalLine{});
    const RVPicture box{RVPictureKind::Png, QByteArray("not decodable"), QSize(8, 8)};
    insertPicture(c, box);
    insertPicture(c, box);
    EXPECT_EQ(doc.itemCount(), 9);
    doc.clear();
    EXPECT_EQ(doc.itemCount(), 1);
}

TEST(DocumentModel, ClearingForgetsBackgroundLayoutAndPageSetup)
{
    RVDocument doc;
    doc.setBackground(rvColor(1, 2, 3));
    doc.setBackgroundPicture({{RVPictureKind::Png, QByteArray("png"), {}}, RVBackgroundPosition::Tiled});
    RVLayout wide;
    wide.leftMargin = 40;
    doc.setLayout(wide);
    RVPageSetup landscape;
    landscape.paperWidth = 16838;
    doc.setPageSetup(landscape);
    doc.clear();
    EXPECT_EQ(doc.background(), rvNoColor);
    EXPECT_EQ(doc.backgroundPicture(), RVBackgroundPicture{});
    EXPECT_EQ(doc.layout(), RVLayout{});
    EXPECT_EQ(doc.pageSetup(), RVPageSetup{});
}

// Swapping exchanges the text and everything the model adds to it; the hooks stay with their
// document, and each document follows the changes of the text it holds now.
TEST(DocumentModel, SwappingExchangesTheContentButNotTheHooks)
{
    RVDocument a, b;
    QTextCursor(a.textDocument()).insertText(QStringLiteral("first"));
    RVLayout wide;
    wide.leftMargin = 40;
    b.setLayout(wide);
    b.setBackground(rvColor(1, 2, 3));
    const RVEmbeddedContent firstHeader = std::make_shared<const RvfContent>();
    b.setPagePart(RVPagePart::FirstHeader, firstHeader);
    RVTextStyle added = b.style().TextStyles.front();
    added.name = QStringLiteral("Added");
    b.style().TextStyles.push_back(added);
    a.OnReadWarning = [](const QString &) {};
    QTextDocument *textOfA = a.textDocument(), *textOfB = b.textDocument();

    a.swap(b);
    EXPECT_EQ(a.textDocument(), textOfB);
    EXPECT_EQ(b.textDocument(), textOfA);
    EXPECT_EQ(textOfB->parent(), &a) << "a document owns the text it holds";
    EXPECT_EQ(a.layout(), wide);
    EXPECT_EQ(a.background(), rvColor(1, 2, 3));
    EXPECT_EQ(b.background(), rvNoColor);
    EXPECT_EQ(a.pagePart(RVPagePart::FirstHeader), firstHeader);
    EXPECT_FALSE(b.pagePart(RVPagePart::FirstHeader));
    EXPECT_EQ(a.style().TextStyles.back().name, QStringLiteral("Added"));
    EXPECT_EQ(b.style().TextStyles.size() + 1, a.style().TextStyles.size());
    EXPECT_TRUE(a.OnReadWarning);
    EXPECT_FALSE(b.OnReadWarning);
    // A change of the text held now makes the known item count unknown; a change of the text held
    // before does not.
    a.setKnownItemCount(7);
    QTextCursor(textOfA).insertText(QStringLiteral("x"));
    EXPECT_EQ(a.knownItemCount(), 7);
    QTextCursor(textOfB).insertText(QStringLiteral("x"));
    EXPECT_FALSE(a.knownItemCount());
    b.setKnownItemCount(7);
    QTextCursor(textOfA).insertText(QStringLiteral("y"));
    EXPECT_FALSE(b.knownItemCount());
}

// Colour and picture change together as one step of the document's undo history, between its edits.
TEST(DocumentModel, TheBackgroundChangesAsOneUndoStep)
{
    RVDocument doc;
    QTextDocument &td = *doc.textDocument();
    QTextCursor(&td).insertText(QStringLiteral("typed"));
    const int steps = td.availableUndoSteps();
    int changes = 0;
    QObject::connect(&doc, &RVDocument::backgroundChanged, [&] { ++changes; });
    const RVBackgroundPicture tiles{{RVPictureKind::Png, QByteArray("png"), {}}, RVBackgroundPosition::Tiled};
    setDocumentBackground(doc, rvColor(1, 2, 3), tiles);
    EXPECT_EQ(td.availableUndoSteps(), steps + 1);
    EXPECT_TRUE(td.isModified());
    EXPECT_GT(changes, 0) << "views repaint";
    setDocumentBackground(doc, rvColor(1, 2, 3), tiles); // no change, no step
    EXPECT_EQ(td.availableUndoSteps(), steps + 1);
    setDocumentBackground(doc, rvColor(4, 5, 6)); // the colour alone keeps the picture
    EXPECT_EQ(doc.backgroundPicture(), tiles);

    td.undo();
    EXPECT_EQ(doc.background(), rvColor(1, 2, 3));
    td.undo();
    EXPECT_EQ(doc.background(), rvNoColor);
    EXPECT_EQ(doc.backgroundPicture(), RVBackgroundPicture{});
    EXPECT_EQ(td.toPlainText(), QStringLiteral("typed")) << "the edit before it stays";
    td.redo();
    EXPECT_EQ(doc.background(), rvColor(1, 2, 3));
    EXPECT_EQ(doc.backgroundPicture(), tiles);
}

// Room is made above and below a paragraph for its border and background reaching beyond the
// text, on top of its spacing, whatever numbers a file gave the style.
TEST(StyleSheet, ParagraphSpacingMakesRoomForBorderAndBackground)
{
    TRVStyle s;
    RVParaStyle p;
    p.spaceBefore = 4;
    p.spaceAfter = 2;
    p.border = {RVBorderStyle::Double, 0, 2, true, true, true, false, 1, 3, 1, 9};
    p.backColor = rvColor(1, 2, 3);
    p.backOffsetTop = 5;
    p.backOffsetBottom = 7;
    s.ParaStyles.push_back(p);
    const QTextBlockFormat framed = s.blockFormat(int(s.ParaStyles.size()) - 1);
    EXPECT_EQ(framed.topMargin(), 4 + 3 + 3 * 2) << "the double border beyond its offset";
    EXPECT_EQ(framed.bottomMargin(), 2 + 7) << "no border below: the background";
    EXPECT_FALSE(framed.hasProperty(QTextFormat::BackgroundBrush)) << "the editor draws it, around the text";

    p.spaceBefore = std::numeric_limits<int>::max();
    s.ParaStyles.push_back(p);
    EXPECT_GT(s.blockFormat(int(s.ParaStyles.size()) - 1).topMargin(), qreal(std::numeric_limits<int>::max()));
}

TEST(StyleSheet, ListFormatOfAListStyleWithoutLevelsIsPlain)
{
    TRVStyle s;
    s.ListStyles = {RVListStyle{QStringLiteral("Empty"), {}}};
    const QTextListFormat f = s.listFormat(0, 3);
    EXPECT_FALSE(f.hasProperty(rvprop::ListStyleNo));
    s.ListStyles.clear();
    EXPECT_FALSE(s.listFormat(5, 0).hasProperty(rvprop::ListStyleNo));
}

// Counted by slices, a large document's items come to what a count at once gives.
TEST(ItemCount, BySlicesAsAtOnce)
{
    RVDocument doc;
    QTextCursor c(doc.textDocument());
    const QTextCharFormat plain = c.charFormat();
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 5000; ++i) {
        c.insertText(QStringLiteral("plain "), plain);
        c.insertText(QStringLiteral("bold"), bold);
        c.insertBlock();
    }
    RVItemCount slices(*doc.textDocument());
    int calls = 1;
    while (!slices.countFor(0))
        ++calls;
    EXPECT_GT(calls, 3);
    EXPECT_EQ(slices.count(), doc.itemCount());
    EXPECT_EQ(doc.itemCount(), 5000 * 2 + 1);
    // A count told by whoever filled the document holds only until the next change.
    doc.setKnownItemCount(7);
    EXPECT_EQ(doc.itemCount(), 7);
    c.insertText(QStringLiteral("more"), bold);
    EXPECT_EQ(doc.knownItemCount(), std::nullopt);
    EXPECT_EQ(doc.itemCount(), 5000 * 2 + 1);
}
