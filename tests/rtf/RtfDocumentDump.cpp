/*
 * Turns a document into indented text, with one line per paragraph and one per run, picture or
 * horizontal line in it, so that two documents can be compared as strings. dumpDocument starts at
 * the root frame. dumpFrame sends tables to dumpTable, other frames back to itself and blocks to
 * dumpBlock. dumpTable goes into each cell two levels deeper. Styles are printed by their fields,
 * not by their numbers, so two documents whose style tables are ordered differently still dump
 * alike when their formatting matches.
 */
#include "RtfDocumentDump.h"

#include "RVCheckpoints.h"
#include "RVDocument.h"
#include "RVHorizontalLine.h"
#include "RVListMarkers.h"
#include "RVPicture.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

// Every listed field goes in, in a fixed order, so that styles differing in any of them print
// differently; e.g. Arial 12, bold, underline type 1 gives "Arial/12/BU1/c…".
QString textStyleText(const RVTextStyle &s)
{
    return QStringLiteral("%1/%2/%3%4%5%6%7/c%8/b%9/v%10/j%11/cs%12")
        .arg(s.fontName)
        .arg(s.size)
        .arg(s.bold ? "B" : "")
        .arg(s.italic ? "I" : "")
        .arg(s.underline ? QStringLiteral("U%1").arg(int(s.underlineType)) : QString())
        .arg(s.strikeOut ? "S" : "")
        .arg(s.caps != RVCaps::Normal ? "C" : "")
        .arg(s.color)
        .arg(s.backColor)
        .arg(s.vShift)
        .arg(s.jump)
        .arg(s.charSpacing);
}

QString paraStyleText(const RVParaStyle &p)
{
    // Each tab prints as position:align:leader followed by a comma, so a paragraph without tabs
    // leaves the t field empty.
    QString tabs;
    for (const RVTab &t : p.tabs)
        tabs += QStringLiteral("%1:%2:%3,").arg(t.position).arg(int(t.align)).arg(int(t.leader));
    return QStringLiteral("a%1/i%2,%3,%4/s%5,%6/l%7/t%8/br%9,%10%11%12%13/bg%14/k%15%16%17")
        .arg(int(p.alignment))
        .arg(p.leftIndent)
        .arg(p.rightIndent)
        .arg(p.firstIndent)
        .arg(p.spaceBefore)
        .arg(p.spaceAfter)
        .arg(p.lineSpacing)
        .arg(tabs)
        .arg(int(p.border.style))
        .arg(p.border.left)
        .arg(p.border.top)
        .arg(p.border.right)
        .arg(p.border.bottom)
        .arg(p.backColor)
        .arg(p.keepWithNext)
        .arg(p.keepLinesTogether)
        .arg(p.pageBreakBefore);
}

void dumpFrame(const RVDocument &doc, const QTextFrame *frame, QString &out, int depth);

QString checkpointText(const QTextFormat &f)
{
    const std::optional<RVCheckpoint> checkpoint = checkpointOf(f);
    // Empty when the format has no checkpoint, so the lines of unmarked items end unchanged.
    return checkpoint ? QStringLiteral(" checkpoint '%1'").arg(checkpoint->name) : QString();
}

void dumpBlock(const RVDocument &doc, const QTextBlock &b, QString &out, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    // The paragraph style is looked up by its number in the document's style table, and at()
    // throws if that number is outside it.
    const RVParaStyle &p = doc.style().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat())));
    out += indent + QStringLiteral("P[%1]").arg(paraStyleText(p));
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out += QStringLiteral(" pagebreak");
    if (b.textList()) {
        RVListNumbers numbers(doc.style());
        // A block whose level is not found prints indents 0,0 with its marker.
        const RVListLevel *level = numbers.levelOf(b);
        out += QStringLiteral(" list('%1' i%2,%3)")
                   .arg(numbers.markerOf(b))
                   .arg(level ? level->leftIndent : 0)
                   .arg(level ? level->firstIndent : 0);
    }
    // A block of length 1 holds only its paragraph separator and has no fragment, so an empty
    // paragraph's checkpoint is read from the block's char format and printed on the paragraph
    // line.
    if (b.length() <= 1)
        out += checkpointText(b.charFormat());
    out += QLatin1Char('\n');
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        if (const auto pic = pictureOf(cf)) {
            // Equal pictures next to each other merge into one fragment of several characters, so
            // the line is repeated once per character; two such pictures give two lines.
            out += indent + QStringLiteral("  picture %1 %2x%3 %4 bytes align %5%6\n")
                                .arg(int(pic->kind))
                                .arg(pic->size.width())
                                .arg(pic->size.height())
                                .arg(pic->data.size())
                                .arg(int(pic->align))
                                .arg(checkpointText(cf))
                                .repeated(f.length());
            continue;
        }
        if (const auto line = horizontalLineOf(cf)) {
            out += indent + QStringLiteral("  line %1 %2px\n").arg(line->color).arg(line->width).repeated(f.length());
            continue;
        }
        // A text run prints its text, its style's fields, its tag property and any checkpoint.
        const RVTextStyle &s = doc.style().TextStyles.at(std::size_t(textStyleNo(cf)));
        out += indent + QStringLiteral("  '%1' [%2] tag=%3%4\n")
                            .arg(f.text(), textStyleText(s), cf.stringProperty(rvprop::Tag), checkpointText(cf));
    }
}

void dumpTable(const RVDocument &doc, const QTextTable *t, QString &out, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    out += indent + QStringLiteral("table %1x%2\n").arg(t->rows()).arg(t->columns());
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // cellAt returns a merged cell for every position it covers, so only its top-left
            // position prints it and a 2x1 span appears once.
            if (cell.row() != r || cell.column() != c)
                continue;
            out += indent + QStringLiteral(" cell %1,%2 span %3x%4").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan());
            // The padding of a cell that has any of its own, each side its own or the table's.
            const QTextFormat f = cell.format();
            const QTextFormat::Property sides[] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                                                   QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
            QStringList padding;
            bool own = false;
            for (const QTextFormat::Property side : sides) {
                own = own || f.hasProperty(side);
                // E.g. with a table padding of 4 and a cell that sets only its left side to 2,
                // this gives "2,4,4,4".
                padding << QString::number(f.hasProperty(side) ? f.doubleProperty(side) : t->format().cellPadding());
            }
            // Cells that only take the table's padding print none.
            if (own)
                out += QStringLiteral(" padding ") + padding.join(QLatin1Char(','));
            out += QLatin1Char('\n');
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                // A cell's nested tables and blocks are printed two levels deeper, and any other
                // frame in a cell is skipped.
                if (const auto *nested = qobject_cast<const QTextTable *>(it.currentFrame()))
                    dumpTable(doc, nested, out, depth + 2);
                else if (!it.currentFrame())
                    dumpBlock(doc, it.currentBlock(), out, depth + 2);
            }
        }
}

void dumpFrame(const RVDocument &doc, const QTextFrame *frame, QString &out, int depth)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // A table is itself a frame, so it is tested for first. Other frames recurse at the same
        // depth, so plain frame nesting adds no indent.
        if (const auto *t = qobject_cast<const QTextTable *>(it.currentFrame()))
            dumpTable(doc, t, out, depth);
        else if (const QTextFrame *f = it.currentFrame())
            dumpFrame(doc, f, out, depth);
        else
            dumpBlock(doc, it.currentBlock(), out, depth);
    }
}

} // namespace

QString dumpDocument(const RVDocument &doc)
{
    QString out;
    dumpFrame(doc, doc.textDocument()->rootFrame(), out, 0);
    return out;
}
