/*
 * Applies a new background colour and picture to a document and records the change as an item in
 * the Qt text document's own undo history, so it is undone and redone in turn with the text edits.
 * The item keeps the background before and after and reapplies one of them.
 */
#include "RVDocumentUndo.h"

#include "RVDocument.h"

#include <QAbstractUndoItem>

namespace {

struct Background {
    RVColor color;
    RVBackgroundPicture picture;
    bool operator==(const Background &) const = default;
};

Background backgroundOf(const RVDocument &doc)
{
    return {doc.background(), doc.backgroundPicture()};
}

void apply(RVDocument &doc, const Background &b)
{
    doc.setBackground(b.color);
    doc.setBackgroundPicture(b.picture);
}

class BackgroundStep : public QAbstractUndoItem
{
public:
    BackgroundStep(RVDocument &doc, Background before, Background after)
        : doc_(doc), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { apply(doc_, before_); }
    void redo() override { apply(doc_, after_); }

private:
    RVDocument &doc_;
    Background before_, after_;
};

} // namespace

void setDocumentBackground(RVDocument &doc, RVColor color)
{
    setDocumentBackground(doc, color, doc.backgroundPicture());
}

void setDocumentBackground(RVDocument &doc, RVColor color, const RVBackgroundPicture &picture)
{
    Background before = backgroundOf(doc), after{color, picture};
    // Nothing is recorded for an unchanged background, so Undo never meets a step that does
    // nothing.
    if (before == after)
        return;
    apply(doc, after);
    doc.textDocument()->appendUndoItem(new BackgroundStep(doc, std::move(before), std::move(after)));
    doc.textDocument()->setModified(true); // Qt counts only its own steps as changes
}
