/*
 * Finds the range a link should cover, which is either the selection or the link around the caret.
 * It shows the hyperlink dialog with that range's text and target. It then either links the
 * existing text or replaces it with newly typed linked text, each as one undo step. The
 * constructor also connects the editor's jump signal to goToLink, which opens targets through a
 * replaceable RVLinkOpener.
 */
#include "TrvActionInsertHyperlink.h"

#include "RVDeleteProtection.h"
#include "RVDialogRunner.h"
#include "RVHyperlinkDialog.h"
#include "RVHyperlinks.h"
#include "RVLinkOpener.h"
#include "TRichViewEdit.h"

#include <QIcon>

namespace {

// Longer texts are not typed over in a one-line field.
constexpr qsizetype kLongestTypedText = 1024;

bool typable(const QString &text)
{
    // A text is typable only when it is at most kLongestTypedText long and has no paragraph break,
    // embedded object or line break.
    return text.size() <= kLongestTypedText && !text.contains(QChar::ParagraphSeparator)
           && !text.contains(QChar::ObjectReplacementCharacter) && !text.contains(QChar::LineSeparator);
}

// The text style at `position` as typing there would take it: that of the character after it when
// a range starts there, else the caret's.
int styleAt(const TRichViewEdit &ed, int start, int end)
{
    if (start == end)
        return ed.curTextStyleNo();
    QTextCursor c(ed.document());
    // Reads the format at start + 1 because a cursor's char format is that of the character before
    // its position, here the range's first character.
    c.setPosition(start + 1);
    return textStyleNo(c.charFormat());
}

} // namespace

TrvActionInsertHyperlink::TrvActionInsertHyperlink(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionInsertHyperlink", context, parent)
    , opener_(std::make_unique<RVDesktopOpener>())
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    setIcon(QIcon::fromTheme(QStringLiteral("insert-link")));
    // The command that makes links also follows them when the editor activates one.
    connect(&context.editor, &TRichViewEdit::jump, this, &TrvActionInsertHyperlink::goToLink);
}

TrvActionInsertHyperlink::~TrvActionInsertHyperlink() = default;

void TrvActionInsertHyperlink::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionInsertHyperlink::execute()
{
    TRichViewEdit &ed = editor();
    if (ed.isReadOnly())
        return;
    const QTextCursor caret = ed.textCursor();
    int start = caret.selectionStart(), end = caret.selectionEnd();
    const std::optional<rvlinks::RVLink> link =
        caret.hasSelection() ? std::nullopt : rvlinks::linkAt(*ed.document(), ed.rvStyle(), caret.position());
    if (link) {
        start = link->start;
        end = link->end;
    }
    QTextCursor range(ed.document());
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    const bool typed = typable(text);

    RVHyperlinkDialog dialog(dialogs(), owner());
    dialog.setEditing(link.has_value());
    // A text that is not typable is shown cut to kLongestTypedText characters with paragraph
    // separators turned into spaces, and its field is made read-only.
    dialog.setLinkText(typed ? text : text.left(kLongestTypedText).replace(QChar::ParagraphSeparator, QLatin1Char(' ')));
    dialog.setTextEditable(typed);
    dialog.setTarget(link ? link->target : QString());
    if (!dialogs().runDialog(dialog) || ed.isReadOnly())
        return;
    const QString target = rvlinks::cleanTarget(dialog.target());
    const QString newText = dialog.linkText();
    if (target.trimmed().isEmpty())
        return;
    // The text is retyped when it is typable and either the range is empty or the dialog changed
    // it; an empty new text then cancels.
    const bool retype = typed && (start == end || newText != text);
    if (retype && newText.isEmpty())
        return;
    if (retype && RVDeleteProtection(*ed.document(), ed.rvStyle()).holds(start, end)) {
        dialogs().message(owner(), MessageIcon::Warning, QStringLiteral("Hyperlink"),
                          QStringLiteral("The text holds protected text, which cannot be typed over."));
        return;
    }
    TRVStyle &sheet = ed.rvStyle();
    if (!retype) {
        // The characters keep their text and only gain the link target.
        ed.editAsOneStep(end - start, [&](QTextCursor &edit) { rvlinks::linkText(edit, sheet, start, end, target); });
        return;
    }
    // The new text takes the hyperlink variant of the style that typing at start would use.
    const int style = rvlinks::hyperlinkStyleFor(sheet, styleAt(ed, start, end));
    int after = start;
    ed.editAsOneStep(end - start + newText.size(), [&](QTextCursor &edit) {
        edit.setPosition(start);
        edit.setPosition(end, QTextCursor::KeepAnchor);
        rvlinks::insertLink(edit, sheet, style, newText, target);
        after = edit.position();
    });
    // The caret ends just after the inserted link, where the step's cursor stopped.
    QTextCursor c = ed.textCursor();
    c.setPosition(after);
    ed.setTextCursor(c);
}

void TrvActionInsertHyperlink::goToLink(const QString &target)
{
    if (!openLinkTarget(target, *opener_))
        dialogs().message(owner(), MessageIcon::Warning, QStringLiteral("Error"),
                          QStringLiteral("Cannot navigate to \"%1\"").arg(target));
}

void TrvActionInsertHyperlink::setLinkOpener(std::unique_ptr<RVLinkOpener> opener)
{
    opener_ = std::move(opener);
}
