// The main window's hyperlink hooks: a link's target is kept in the document as its item's tag,
// on one line, and written back from it.

#include "TMainFrm.h"

#include "RVHyperlinks.h"
#include "TRichViewEdit.h"

void TMainFrm::edReadHyperlink(const QString &Target, const QString &, RVLinkFormat DocFormat, int &StyleNo,
                               QString &ItemTag)
{
    // A web address dropped or pasted becomes a link in the style Insert Hyperlink would give it
    // at the caret.
    if (DocFormat == RVLinkFormat::URL)
        StyleNo = rvlinks::hyperlinkStyleFor(ed->rvStyle(), ed->curTextStyleNo());
    ItemTag = rvlinks::cleanTarget(Target);
}

void TMainFrm::edWriteHyperlink(int, const QTextCharFormat &Item, RVSaveFormat, QString &Target, QString &)
{
    // A tag that came in some other way than through edReadHyperlink (a native file) is written on
    // one line too: a line break would end the target in the formats that are read by lines.
    Target = rvlinks::cleanTarget(Item.stringProperty(rvprop::Tag));
}
