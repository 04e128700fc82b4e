#pragma once
// Editors filled with plain paragraphs, and selections in them, for the formatting and list tests.

#include "TRichViewEdit.h"

#include <QStringList>
#include <QTextBlock>
#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Paragraphs of text in text style 0 and paragraph style 0; nothing to undo, nothing modified.
inline void fillParagraphs(TRichViewEdit &ed, const QStringList &paragraphs)
{
    ed.clearDocument();
    ed.insertUnicode(paragraphs.join(QChar::ParagraphSeparator));
    ed.clearUndo();
    ed.setModified(false);
}

// From `from` to `to` (document positions); equal positions put the caret there.
inline void select(TRichViewEdit &ed, int from, int to)
{
    QTextCursor c(ed.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
}

// From the start of paragraph `first` to the end of paragraph `last` (numbered from 0).
inline void selectParagraphs(TRichViewEdit &ed, int first, int last)
{
    const QTextBlock a = ed.document()->findBlockByNumber(first), b = ed.document()->findBlockByNumber(last);
    select(ed, a.position(), b.position() + b.length() - 1);
}

inline QTextBlock paragraph(const TRichViewEdit &ed, int number)
{
    return ed.document()->findBlockByNumber(number);
}
