/*
 * Collects the current fill colour of each target the caret offers and shows them in one dialog
 * with a preselected target. It then applies the chosen colour to the chosen target. Text and
 * paragraphs go through rvformatting, table cells get their cell formats set directly, and the
 * document goes through setDocumentBackground.
 */
#include "TrvActionFillColor.h"

#include "RVDialogRunner.h"
#include "RVDocumentUndo.h"
#include "RVFillColorDialog.h"
#include "RVFormatting.h"
#include "RVTableProperties.h"
#include "TRichViewEdit.h"

#include <QIcon>
#include <QTextTable>
#include <vector>

namespace {

RVColor colorOf(const QBrush &brush)
{
    const QColor c = brush.color();
    // A brush with no style reads as rvNoColor, whatever colour it holds.
    return brush.style() == Qt::NoBrush ? rvNoColor : rvColor(c.red(), c.green(), c.blue());
}

void fillCells(TRichViewEdit &ed, RVColor color)
{
    const std::vector<QTextTableCell> cells = rvtable::selectedCells(ed.textCursor());
    // All selected cells are reformatted inside one editAsOneStep, so a single undo restores every
    // cell.
    ed.editAsOneStep(0, [&](QTextCursor &) {
        for (QTextTableCell cell : cells) {
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            // When toQColor gives an invalid QColor, the cell's background is cleared instead of
            // being set.
            if (const QColor c = toQColor(color); c.isValid())
                f.setBackground(c);
            else
                f.clearBackground();
            cell.setFormat(f);
        }
    });
}

std::vector<RVFillChoice> choicesAt(const TRichViewEdit &ed)
{
    const RVTextAttributes text = rvformatting::selectionTextAttributes(ed);
    const RVParaAttributes paragraphs = rvformatting::selectionParaAttributes(ed);
    // Text and paragraphs show rvNoColor when the selection's attributes do not have a back
    // colour.
    std::vector<RVFillChoice> choices{
        {RVFillTarget::Text, text.has(RVTextProperty::BackColor) ? text.values().backColor : rvNoColor},
        {RVFillTarget::Paragraphs,
         paragraphs.has(RVParaProperty::BackColor) ? paragraphs.values().backColor : rvNoColor},
    };
    // The cell choice is offered only when cells are selected, and it shows the first cell's
    // colour. The document choice is always last.
    if (const std::vector<QTextTableCell> cells = rvtable::selectedCells(ed.textCursor()); !cells.empty())
        choices.push_back({RVFillTarget::Cell, colorOf(cells.front().format().background())});
    choices.push_back({RVFillTarget::Document, ed.rvDocument().background()});
    return choices;
}

} // namespace

TrvActionFillColor::TrvActionFillColor(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionFillColor", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    setIcon(QIcon::fromTheme(QStringLiteral("fill-color")));
}

void TrvActionFillColor::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionFillColor::execute()
{
    TRichViewEdit &ed = editor();
    if (ed.isReadOnly())
        return;
    const QTextCursor caret = ed.textCursor();
    // The dialog opens on Text when there is a selection, on Cell when the caret is in a table,
    // and otherwise on Paragraphs.
    const RVFillTarget first = caret.hasSelection()  ? RVFillTarget::Text
                               : caret.currentTable() ? RVFillTarget::Cell
                                                      : RVFillTarget::Paragraphs;
    RVFillColorDialog dialog(dialogs(), choicesAt(ed), first, owner());
    if (!dialogs().runDialog(dialog))
        return;
    const RVColor color = dialog.color();
    switch (dialog.target()) {
    case RVFillTarget::Text:
        rvformatting::applyTextAttributes(ed, RVTextAttributes().set(&RVTextStyle::backColor, color));
        break;
    case RVFillTarget::Paragraphs:
        rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::backColor, color));
        break;
    case RVFillTarget::Cell:
        fillCells(ed, color);
        break;
    case RVFillTarget::Document:
        setDocumentBackground(ed.rvDocument(), color);
        break;
    }
}
