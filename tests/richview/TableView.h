#pragma once
// Tables as text for the table tests, and tables made from text. A table reads row by row, " / "
// between rows and "|" between cells; a cell shows its text (";" between paragraphs) and, when merged,
// its span as "[rows x columns]"; the places it covers show "^" below its first row and "<" beside
// its first column. "a[2x1]|b / ^|c" is a 2 × 2 table whose first column is one cell.

#include "RVTableEditing.h"
#include "TRichViewEdit.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

inline QString cellText(const QTextTableCell &cell)
{
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(';'));
}

inline std::string tableView(const QTextTable &t)
{
    QStringList rows;
    for (int r = 0; r < t.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columns(); ++c) {
            const QTextTableCell cell = t.cellAt(r, c);
            if (cell.row() != r) {
                cells << QStringLiteral("^");
            } else if (cell.column() != c) {
                cells << QStringLiteral("<");
            } else {
                QString text = cellText(cell);
                if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                    text += QStringLiteral("[%1x%2]").arg(cell.rowSpan()).arg(cell.columnSpan());
                cells << text;
            }
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / ")).toStdString();
}

// The first table of a document's top level; null when it has none.
inline QTextTable *firstTable(const QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(frame))
            return t;
    return nullptr;
}

inline std::string documentTableView(const QTextDocument &doc)
{
    const QTextTable *t = firstTable(doc);
    return t ? tableView(*t) : "no table";
}

struct Merge {
    int row, column, rows, columns;
};

// An editor holding only a table of single-cell texts, "a|b / c|d", then merged as given; nothing
// to undo.
inline QTextTable *fillTable(TRichViewEdit &ed, const QString &rows, std::initializer_list<Merge> merges = {})
{
    ed.clearDocument();
    const QStringList lines = rows.split(QStringLiteral(" / "));
    const int columns = int(lines.front().count(QLatin1Char('|'))) + 1;
    QTextCursor c(ed.document());
    QTextTable *t = rvtable::insertTable(c, {int(lines.size()), columns, 0, 1}, ed.rvStyle().charFormat(0));
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split(QLatin1Char('|'));
        for (int col = 0; col < columns; ++col)
            t->cellAt(r, col).firstCursorPosition().insertText(cells.value(col));
    }
    for (const Merge &m : merges)
        t->mergeCells(m.row, m.column, m.rows, m.columns);
    ed.clearUndo();
    ed.setModified(false);
    return t;
}

inline void caretInCell(TRichViewEdit &ed, int row, int column)
{
    ed.setTextCursor(firstTable(*ed.document())->cellAt(row, column).firstCursorPosition());
}

// The cells from one to another, as a mouse drag selects them.
inline void selectCells(TRichViewEdit &ed, int row, int column, int lastRow, int lastColumn)
{
    const QTextTable *t = firstTable(*ed.document());
    QTextCursor c = t->cellAt(row, column).firstCursorPosition();
    c.setPosition(t->cellAt(lastRow, lastColumn).firstPosition(), QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
}
