#include "RVDocumentUndo.h"

#include "RVDocument.h"

#include <QAbstractUndoItem>

namespace {

class BackgroundStep : public QAbstractUndoItem
{
public:
    BackgroundStep(RVDocument &doc, RVColor before, RVColor after) : doc_(doc), before_(before), after_(after) {}
    void undo() override { doc_.setBackground(before_); }
    void redo() override { doc_.setBackground(after_); }

private:
    RVDocument &doc_;
    RVColor before_, after_;
};

} // namespace

void setDocumentBackground(RVDocument &doc, RVColor color)
{
    const RVColor before = doc.background();
    if (before == color)
        return;
    doc.setBackground(color);
    doc.textDocument()->appendUndoItem(new BackgroundStep(doc, before, color));
    doc.textDocument()->setModified(true); // Qt counts only its own steps as changes

}
