// A table of 1,000 rows by 10 columns in the editor: a row inserted in the middle, 100 rows deleted,
// each change undone, as the Table menu's commands do them; and the table loaded from the native
// format against the same text loaded as paragraphs without a table.

#include "RVDocument.h"
#include "RVTableActions.h"
#include "RVTableEditing.h"
#include "RvfDocumentIO.h"
#include "TRichViewEdit.h"

#include <QCoreApplication>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The table has 10,000 cells; the benchmarks work on the middle row, 500, and the deletes take
// rows 500 to 599.
constexpr int kRows = 1000, kColumns = 10;

// Gives each cell its own text, e.g. row 3, column 7 gives "Row 3, column 7". Both load benchmarks
// use it, so their native files hold the same words.
QString cellText(int row, int column)
{
    return QStringLiteral("Row %1, column %2").arg(row).arg(column);
}

// Builds the table inside one edit block and then clears the undo stack, so the filling is never
// undone. Each benchmark's undo then reverses only its own change. The returned table belongs to
// the editor's document and is valid only until that document is cleared again.
QTextTable *fillTable(TRichViewEdit &ed)
{
    ed.clearDocument();
    QTextCursor c(ed.document());
    c.beginEditBlock();
    QTextTable *t = rvtable::insertTable(c, {kRows, kColumns, 0, 1}, ed.rvStyle().charFormat(0));
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col)
            t->cellAt(r, col).firstCursorPosition().insertText(cellText(r, col));
    c.endEditBlock();
    ed.clearUndo();
    return t;
}

// The editor as a user has it: the table filled and laid out, the caret in the middle row.
struct TableEditor {
    TRichViewEdit editor;
    // This initialiser needs `editor` to be constructed first, which holds only because `editor`
    // is declared above `table`.
    QTextTable *table = fillTable(editor);

    TableEditor()
    {
        // The events a running program handles after the change: the editor picks its layout.
        QCoreApplication::processEvents();
        editor.document()->size(); // lays the table out
    }
    void caretIn(int row)
    {
        editor.setTextCursor(table->cellAt(row, 0).firstCursorPosition());
    }
    void selectRows(int row, int count)
    {
        QTextCursor c = table->cellAt(row, 0).firstCursorPosition();
        // The anchor goes at the first cell of `row` and the position at the start of the last
        // cell of the last row. For row 500 and count 100 that selects cells (500, 0) to (599, 9).
        // `count` must be at least 1 and `row + count` at most kRows.
        c.setPosition(table->cellAt(row + count - 1, kColumns - 1).firstPosition(), QTextCursor::KeepAnchor);
        editor.setTextCursor(c);
    }
};

bool insertRowBelow(QTextCursor &c)
{
    return rvtable::insertRows(c, rvtable::RVSide::After);
}

// Only the insertion is timed. The paused undo puts the 1,000 rows back, and the caret is placed
// anew each time, so every iteration starts from the same table.
void BM_TableInsertRowInTheMiddle(benchmark::State &state)
{
    TableEditor e;
    for (auto _ : state) {
        e.caretIn(kRows / 2);
        rvtableactions::change(e.editor, insertRowBelow);
        state.PauseTiming();
        e.editor.undo();
        state.ResumeTiming();
    }
}

// The reverse of the benchmark above: the insertion runs paused, and only its undo is timed.
void BM_TableInsertRowUndo(benchmark::State &state)
{
    TableEditor e;
    for (auto _ : state) {
        state.PauseTiming();
        e.caretIn(kRows / 2);
        rvtableactions::change(e.editor, insertRowBelow);
        state.ResumeTiming();
        e.editor.undo();
    }
}

// Deletes the 100 selected rows through the Table command; the paused undo restores them before
// the next iteration selects again.
void BM_TableDelete100Rows(benchmark::State &state)
{
    TableEditor e;
    for (auto _ : state) {
        e.selectRows(kRows / 2, 100);
        rvtableactions::change(e.editor, rvtable::deleteRows);
        state.PauseTiming();
        e.editor.undo();
        state.ResumeTiming();
    }
}

void BM_TableDelete100RowsUndo(benchmark::State &state)
{
    TableEditor e;
    for (auto _ : state) {
        state.PauseTiming();
        e.selectRows(kRows / 2, 100);
        rvtableactions::change(e.editor, rvtable::deleteRows);
        state.ResumeTiming();
        e.editor.undo();
    }
}

QByteArray nativeBytes(const RVDocument &doc)
{
    return writeRvfBytes(doc, TRVFOptions::defaults());
}

// The source document is built and written once, outside the loop. Each iteration reads the same
// bytes into a fresh document, and the document's destruction runs paused, so only the read is
// timed. Throughput is counted in bytes of native data.
template <class Fill> void timeLoads(benchmark::State &state, Fill fill)
{
    RVDocument source;
    source.clear();
    fill(source);
    const QByteArray bytes = nativeBytes(source);
    for (auto _ : state) {
        auto doc = std::make_unique<RVDocument>();
        QTextCursor c(doc->textDocument());
        QString error;
        // A failed read skips the benchmark and reports the reader's error text.
        if (!readRvfBytes(*doc, c, bytes, TRVFOptions::defaults(), RvfReadMode::Load, &error))
            state.SkipWithError(qPrintable(error));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_LoadTableNative(benchmark::State &state)
{
    timeLoads(state, [](RVDocument &doc) {
        QTextCursor c(doc.textDocument());
        QTextTable *t = rvtable::insertTable(c, {kRows, kColumns, 0, 1}, doc.style().charFormat(0));
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kColumns; ++col)
                t->cellAt(r, col).firstCursorPosition().insertText(cellText(r, col));
    });
}

void BM_LoadSameTextWithoutTableNative(benchmark::State &state)
{
    timeLoads(state, [](RVDocument &doc) {
        QTextCursor c(doc.textDocument());
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kColumns; ++col) {
                // `r + col` is 0 only for the first cell, so the 10,000 texts become 10,000
                // paragraphs with no empty one in front.
                if (r + col > 0)
                    c.insertBlock();
                c.insertText(cellText(r, col));
            }
    });
}

} // namespace

BENCHMARK(BM_TableInsertRowInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableInsertRowUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDelete100Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDelete100RowsUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableNative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSameTextWithoutTableNative)->Unit(benchmark::kMillisecond);
