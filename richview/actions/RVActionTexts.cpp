/*
 * Holds the English caption and hint for each action role and finds them by role-class name. Each
 * row pairs a role-class string with a menu caption and a two-part hint.
 * RVActionSet::applyLanguage splits that hint at '|' into tool tip and status tip. The lookup is a
 * plain scan over a few dozen rows, made once per action each time the language is applied.
 */
#include "RVActionTexts.h"

#include <cstring>

namespace {

// Each row is role class, caption, hint. In a caption, the character after '&' is the mnemonic Qt
// underlines, as the t of "Cu&t". Hints are "Short|Long". Several captions repeat, such as
// "&Table", "&Columns" and "&Rows" for the delete and select commands. Only the hint's short part,
// "Delete Table" against "Select Table", tells those apart in a tool tip. A role gets texts only
// through a row whose first field equals, character for character, the string its action's
// roleClass() gives.
const RVActionText kEnglish[] = {
    {"TrvActionUndo", "&Undo", "Undo|Takes back the last change"},
    {"TrvActionRedo", "&Redo", "Redo|Makes the change taken back again"},
    {"TrvActionCopy", "&Copy", "Copy|Copies the selection to the clipboard"},
    {"TrvActionCut", "Cu&t", "Cut|Moves the selection to the clipboard"},
    {"TrvActionPaste", "&Paste", "Paste|Inserts what the clipboard holds"},
    {"TrvActionPasteSpecial", "Paste &Special...", "Paste Special|Inserts the clipboard's content in a format you choose"},
    {"TrvActionSelectAll", "Select &All", "Select All|Selects the whole document"},
    {"TrvActionFind", "&Find...", "Find|Finds text in the document"},
    {"TrvActionFindNext", "Find &Next", "Find Next|Finds the next place of the text last searched for"},
    {"TrvActionReplace", "&Replace...", "Replace|Finds text and replaces it with other text"},
    {"TrvActionFontEx", "&Font...", "Font|Changes the font of the selected text"},
    {"TrvActionFontBold", "&Bold", "Bold|Makes the selected text bold"},
    {"TrvActionFontItalic", "&Italic", "Italic|Makes the selected text italic"},
    {"TrvActionFontUnderline", "&Underline", "Underline|Underlines the selected text"},
    {"TrvActionFontStrikeout", "&Strikeout", "Strikeout|Strikes the selected text out"},
    {"TrvActionFontColor", "Text &Color", "Text Color|Changes the colour of the selected text"},
    {"TrvActionFontBackColor", "Text Bac&kground Color", "Text Background Color|Changes the background of the selected text"},
    {"TrvActionAlignLeft", "Align &Left", "Align Left|Aligns the selected paragraphs to the left"},
    {"TrvActionAlignCenter", "&Center", "Center|Centres the selected paragraphs"},
    {"TrvActionAlignRight", "Align &Right", "Align Right|Aligns the selected paragraphs to the right"},
    {"TrvActionAlignJustify", "&Justify", "Justify|Aligns the selected paragraphs to both sides"},
    {"TrvActionIndentDec", "&Decrease Indent", "Decrease Indent|Moves the selected paragraphs to the left"},
    {"TrvActionIndentInc", "&Increase Indent", "Increase Indent|Moves the selected paragraphs to the right"},
    {"TrvActionParagraph", "&Paragraph...", "Paragraph|Changes the alignment, indents and spacing of paragraphs"},
    {"TrvActionParaBorder", "Paragraph &Borders and Background...",
     "Paragraph Borders and Background|Changes the borders and the background of paragraphs"},
    {"TrvActionBackground", "Document Bac&kground...", "Document Background|Changes the document's background colour and picture"},
    {"TrvActionFillColor", "Fill &Color...", "Fill Color|Fills text, paragraphs, a table cell or the document with a colour"},
    {"TrvActionColor", "&Background Color", "Background Color|Changes the document's background colour"},
    {"TrvActionParaColor", "Paragraph Bac&kground Color", "Paragraph Background Color|Changes the background colour of paragraphs"},
    {"TrvActionWordWrap", "&Word Wrap", "Word Wrap|Wraps the selected paragraphs at the right margin or not"},
    {"TrvActionParaBullets", "&Bullets", "Bullets|Makes the selected paragraphs a bulleted list, or no list"},
    {"TrvActionParaNumbering", "&Numbering", "Numbering|Makes the selected paragraphs a numbered list, or no list"},
    {"TrvActionParaList", "Bullets and &Numbering...", "Bullets and Numbering|Chooses the kind of list for the selected paragraphs"},
    {"TrvActionInsertPageBreak", "Page &Break", "Page Break|Starts a new page at the caret"},
    {"TrvActionRemovePageBreak", "&Remove Page Break", "Remove Page Break|Removes the page break before the current paragraph"},
    {"TrvActionInsertPicture", "&Picture...", "Picture|Inserts a picture from a file"},
    {"TrvActionInsertHLine", "&Horizontal Line", "Horizontal Line|Inserts a horizontal line"},
    {"TrvActionInsertSymbol", "&Symbol...", "Symbol|Inserts a character of the current font"},
    {"TrvActionItemProperties", "Object P&roperties...",
     "Object Properties|Changes the size or look of the selected picture, line or control"},
    {"TrvActionInsertHyperlink", "&Hyperlink...", "Hyperlink|Inserts a hyperlink, or changes the one at the caret"},
    {"TrvActionInsertFile", "&Import...", "Import|Inserts a file at the caret"},
    {"TrvActionExport", "&Export...", "Export|Saves the document in another format, keeping its name"},
    {"TrvActionInsertTable", "&Table...", "Insert Table|Inserts a table at the caret"},
    {"TrvActionTableInsertColLeft", "Column &Left", "Insert Column Left|Inserts a column to the left of the caret's cell"},
    {"TrvActionTableInsertColRight", "Column &Right", "Insert Column Right|Inserts a column to the right of the caret's cell"},
    {"TrvActionTableInsertRowsAbove", "Rows &Above", "Insert Rows Above|Inserts as many rows as are selected above them"},
    {"TrvActionTableInsertRowsBelow", "Rows &Below", "Insert Rows Below|Inserts as many rows as are selected below them"},
    {"TrvActionTableDeleteCols", "&Columns", "Delete Columns|Deletes the selected columns"},
    {"TrvActionTableDeleteRows", "&Rows", "Delete Rows|Deletes the selected rows"},
    {"TrvActionTableDeleteTable", "&Table", "Delete Table|Deletes the table at the caret"},
    {"TrvActionTableSelectTable", "&Table", "Select Table|Selects the table at the caret"},
    {"TrvActionTableSelectCols", "&Columns", "Select Columns|Selects the columns of the selected cells"},
    {"TrvActionTableSelectRows", "&Rows", "Select Rows|Selects the rows of the selected cells"},
    {"TrvActionTableSelectCell", "C&ell", "Select Cell|Selects the cell at the caret"},
    {"TrvActionTableSplitCells", "&Split Cells...", "Split Cells|Splits the cell at the caret into several"},
    {"TrvActionTableMergeCells", "&Merge Cells", "Merge Cells|Merges the selected cells into one"},
    {"TrvActionTableProperties", "Table &Properties...",
     "Table Properties|Changes the table's size, borders and background, and those of its rows and cells"},
};

} // namespace

// The pointer returned points into a table of static storage, so it stays valid for the program's
// whole run and the caller never frees it.
const RVActionText *englishText(const char *roleClass)
{
    // Compares by content with strcmp, not by pointer, so any string with the same characters
    // finds the row. The first matching row is returned, so a repeated role class would hide every
    // later row with that name.
    for (const RVActionText &t : kEnglish)
        if (std::strcmp(t.roleClass, roleClass) == 0)
            return &t;
    // Null for a role without a row; applyLanguage then skips that action and leaves its caption
    // and hints as they were.
    return nullptr;
}
