#pragma once
// Documents built run by run for the export, import and hyperlink tests.

#include "RVDocument.h"
#include "RVHyperlinks.h"

#include <QTextCursor>
#include <functional>

// A style of the sheet like text style 0 but for what `change` does to it.
inline int styleLike0(RVDocument &doc, const std::function<void(RVTextStyle &)> &change)
{
    RVTextStyle s = doc.style().TextStyles[0];
    change(s);
    return doc.style().addTextStyleIfNeeded(s);
}

// Appends text in text style `style` to the last paragraph, as a hyperlink when `target` is given.
inline void appendRun(RVDocument &doc, const QString &text, int style = 0, const QString &target = {})
{
    QTextCursor c(doc.textDocument());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f = doc.style().charFormat(style);
    if (!target.isEmpty())
        rvlinks::setLinkTarget(f, target);
    c.insertText(text, f);
}

// Starts a new paragraph (after the first, which every document has).
inline void newParagraph(RVDocument &doc)
{
    QTextCursor c(doc.textDocument());
    c.movePosition(QTextCursor::End);
    c.insertBlock(doc.style().blockFormat(0), doc.style().charFormat(0));
}

// Paragraphs of text in style 0.
inline void appendParagraphs(RVDocument &doc, const QStringList &paragraphs)
{
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0 || !doc.textDocument()->isEmpty())
            newParagraph(doc);
        appendRun(doc, paragraphs[i]);
    }
}
