// Insert > Symbol: the map shows only what the caret's font has, a block of Unicode at a time, and
// the character chosen goes in at the caret in the caret's text style.

#include "EditorFixture.h"
#include "RVSymbolDialog.h"
#include "RVUnicodeBlocks.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QRawFont>
#include <gtest/gtest.h>

namespace {

int blockNamed(const char *name)
{
    const auto blocks = unicodeBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (QLatin1String(blocks[i].name) == QLatin1String(name))
            return int(i);
    return -1;
}

} // namespace

TEST(SymbolDialog, ShowsTheCharactersOfTheFontABlockAtATime)
{
    const QFont font(QStringLiteral("DejaVu Sans"));
    const QRawFont raw = QRawFont::fromFont(font);
    RVSymbolDialog dialog(font, nullptr);
    const int latin = blockNamed("Basic Latin"), cyrillic = blockNamed("Cyrillic"), arrows = blockNamed("Arrows");
    for (const int b : {latin, cyrillic, arrows})
        EXPECT_NE(std::find(dialog.blocks().begin(), dialog.blocks().end(), b), dialog.blocks().end());
    for (const int b : dialog.blocks()) {
        dialog.setBlock(b);
        ASSERT_EQ(dialog.block(), b);
        const std::vector<char32_t> shown = dialog.characters();
        ASSERT_FALSE(shown.empty()) << unicodeBlocks()[std::size_t(b)].name;
        for (const char32_t c : shown) {
            EXPECT_TRUE(raw.supportsCharacter(c)) << uint(c);
            EXPECT_TRUE(c >= unicodeBlocks()[std::size_t(b)].first && c <= unicodeBlocks()[std::size_t(b)].last);
            EXPECT_NE(QChar::category(c), QChar::Other_Control) << uint(c);
        }
    }
    dialog.setBlock(latin);
    EXPECT_EQ(dialog.characters().front(), U' ');
    EXPECT_EQ(dialog.characters().size(), 95u); // DEL is no character to insert

    EXPECT_TRUE(dialog.choose(U'Ж'));
    EXPECT_EQ(dialog.block(), cyrillic);
    EXPECT_EQ(dialog.chosen(), U'Ж');
    EXPECT_EQ(dialog.code(), QStringLiteral("U+0416"));
    EXPECT_FALSE(dialog.choose(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(dialog.chosen(), 0u);
}

// The character goes in where the caret is, in the caret's text style, as one undo step; a
// cancelled map, or one with nothing chosen, changes nothing.
TEST(SymbolDialog, TheChosenCharacterGoesInInTheCaretsStyle)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"ab"});
    const int bold = 1; // the shipped "Heading" style
    select(f.editor, 1, 1);
    f.editor.applyTextStyle(bold);
    f.ui.onDialog = [&](QDialog &d) {
        auto &map = dynamic_cast<RVSymbolDialog &>(d);
        EXPECT_EQ(map.mapFont().family(), charFormatOf(f.editor.rvStyle().TextStyles[bold]).font().family());
        return map.choose(0x2192); // →
    };
    ASSERT_TRUE(f.run("rvActionInsertSymbol1"));
    const std::vector<RvfItem> items = contentOf(*f.editor.document()).blocks.at(0).paragraph.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, QStringLiteral("\u2192"));
    EXPECT_EQ(items[1].styleNo, bold);
    ASSERT_TRUE(f.run("rvActionUndo1"));
    EXPECT_EQ(f.editor.document()->toPlainText(), QStringLiteral("ab"));

    f.ui.onDialog = [](QDialog &) { return true; }; // Insert with nothing chosen
    ASSERT_TRUE(f.run("rvActionInsertSymbol1"));
    f.ui.onDialog = [](QDialog &d) { return !dynamic_cast<RVSymbolDialog &>(d).choose(U'x'); };
    ASSERT_TRUE(f.run("rvActionInsertSymbol1"));
    EXPECT_EQ(f.editor.document()->toPlainText(), QStringLiteral("ab"));
}
