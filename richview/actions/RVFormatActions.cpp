/*
 * Builds the table of dialog-free formatting commands, mostly from two factories. textFlag makes a
 * checkable toggle for one bool member of RVTextStyle, and alignment makes a checkable setter for
 * one RVAlignment value. Each run applies its change through rvformatting. Each update enables the
 * command in a writable document and, for checkable ones, reads the caret's style so the check
 * mark follows the caret.
 */
#include "RVFormatActions.h"

#include "RVFormatting.h"
#include "TRichViewEdit.h"

namespace {

using namespace rvformatting;

bool writable(const TRichViewEdit &e)
{
    return !e.isReadOnly();
}

// The member pointer is captured by value, so one factory serves bold, italic, underline and
// strikeout; the check mark is that flag's value in the caret's text style.
TrvCommand textFlag(const char *role, const char *shortcut, const char *icon, bool RVTextStyle::*flag)
{
    return {role, shortcut, icon, true, [flag](TRichViewEdit &e) { toggleTextFlag(e, flag); },
            [flag](TRichViewEdit &e, QAction &a) {
                a.setEnabled(writable(e));
                a.setChecked(caretTextStyle(e).*flag);
            }};
}

// Running sets only the alignment attribute, so the paragraphs' other properties stay as they are;
// the action is checked when the caret's paragraph already has this value.
TrvCommand alignment(const char *role, const char *shortcut, const char *icon, RVAlignment value)
{
    return {role, shortcut, icon, true,
            [value](TRichViewEdit &e) { applyParaAttributes(e, RVParaAttributes().set(&RVParaStyle::alignment, value)); },
            [value](TRichViewEdit &e, QAction &a) {
                a.setEnabled(writable(e));
                a.setChecked(caretParaStyle(e).alignment == value);
            }};
}

void enableWhenWritable(TRichViewEdit &e, QAction &a)
{
    a.setEnabled(writable(e));
}

const TrvCommand kFormatCommands[] = {
    textFlag("TrvActionFontBold", "Ctrl+B", "format-text-bold", &RVTextStyle::bold),
    textFlag("TrvActionFontItalic", "Ctrl+I", "format-text-italic", &RVTextStyle::italic),
    textFlag("TrvActionFontUnderline", "Ctrl+U", "format-text-underline", &RVTextStyle::underline),
    textFlag("TrvActionFontStrikeout", "", "format-text-strikethrough", &RVTextStyle::strikeOut),
    alignment("TrvActionAlignLeft", "Ctrl+L", "format-justify-left", RVAlignment::Left),
    alignment("TrvActionAlignCenter", "Ctrl+E", "format-justify-center", RVAlignment::Center),
    alignment("TrvActionAlignRight", "Ctrl+R", "format-justify-right", RVAlignment::Right),
    alignment("TrvActionAlignJustify", "Ctrl+J", "format-justify-fill", RVAlignment::Justify),
    {"TrvActionIndentDec", "", "format-indent-less", false, decreaseIndent, enableWhenWritable},
    {"TrvActionIndentInc", "", "format-indent-more", false, increaseIndent, enableWhenWritable},
    // Checked while the caret's paragraph wraps at the right margin.
    {"TrvActionWordWrap", "", "text-wrap", true,
     [](TRichViewEdit &e) {
         // The new value is the inverse of the caret paragraph's noWrap, applied as that single
         // attribute, so paragraphs whose setting differed from the caret's all end with the same
         // one.
         applyParaAttributes(e, RVParaAttributes().set(&RVParaStyle::noWrap, !caretParaStyle(e).noWrap));
     },
     [](TRichViewEdit &e, QAction &a) {
         a.setEnabled(writable(e));
         a.setChecked(!caretParaStyle(e).noWrap);
     }},
};

} // namespace

std::span<const TrvCommand> formatCommands()
{
    return kFormatCommands;
}
