#include "RVDocument.h"

#include "RVItemCount.h"
#include "RVObjectDrawing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <utility>

RVDocument::RVDocument(QObject *parent)
    : QObject(parent)
    , doc_(new QTextDocument(this))
{
    doc_->setUndoRedoEnabled(true);
    watchText();
    clear();
}

void RVDocument::watchText()
{
    // Qt makes a layout only for a document that is shown or measured (an editor's, a printout's);
    // whichever it makes has to know how our objects are sized and drawn.
    connect(doc_, &QTextDocument::documentLayoutChanged, this, [this] { registerObjectDrawing(*doc_); });
    connect(doc_, &QTextDocument::contentsChanged, this, [this] { knownItemCount_.reset(); });
}

void RVDocument::swap(RVDocument &other)
{
    doc_->disconnect(this);
    other.doc_->disconnect(&other);
    std::swap(doc_, other.doc_);
    doc_->setParent(this);
    other.doc_->setParent(&other);
    std::swap(style_, other.style_);
    std::swap(layout_, other.layout_);
    std::swap(background_, other.background_);
    std::swap(backgroundPicture_, other.backgroundPicture_);
    std::swap(pageSetup_, other.pageSetup_);
    std::swap(pageParts_, other.pageParts_);
    std::swap(knownItemCount_, other.knownItemCount_);
    watchText();
    other.watchText();
    emit backgroundChanged();
    emit other.backgroundChanged();
}

void RVDocument::setLayout(const RVLayout &layout)
{
    layout_ = layout;
    applyLayout();
}

void RVDocument::setBackground(RVColor color)
{
    if (background_ == color)
        return;
    background_ = color;
    emit backgroundChanged();
}

void RVDocument::setBackgroundPicture(const RVBackgroundPicture &picture)
{
    if (backgroundPicture_ == picture)
        return;
    backgroundPicture_ = picture;
    emit backgroundChanged();
}

void RVDocument::applyLayout()
{
    QTextFrameFormat f = doc_->rootFrame()->frameFormat();
    f.setMargin(0);
    f.setLeftMargin(layout_.leftMargin);
    f.setTopMargin(layout_.topMargin);
    f.setRightMargin(layout_.rightMargin);
    f.setBottomMargin(layout_.bottomMargin);
    doc_->rootFrame()->setFrameFormat(f);
}

const RVEmbeddedContent &RVDocument::pagePartOn(RVPagePart part, int page) const
{
    const RVPagePart first = part == RVPagePart::Header ? RVPagePart::FirstHeader : RVPagePart::FirstFooter;
    return page == 1 && pagePart(first) ? pagePart(first) : pagePart(part);
}

void RVDocument::clear()
{
    const bool undo = doc_->isUndoRedoEnabled();
    doc_->setUndoRedoEnabled(false); // clearing also drops the history
    doc_->clear();
    // An emptied document starts from the defaults: a file read next that has no background, page
    // setup or layout of its own must not inherit the previous document's.
    layout_ = RVLayout{};
    setBackground(rvNoColor);
    setBackgroundPicture({});
    pageSetup_ = RVPageSetup{};
    for (RVEmbeddedContent &part : pageParts_)
        part.reset();
    doc_->setDefaultFont(style_.charFormat(0).font());
    QTextCursor c(doc_);
    c.setBlockFormat(style_.blockFormat(0));
    c.setBlockCharFormat(style_.charFormat(0));
    c.setCharFormat(style_.charFormat(0));
    applyLayout();
    doc_->setUndoRedoEnabled(undo);
    doc_->setModified(false);
}

int RVDocument::itemCount() const
{
    if (knownItemCount_)
        return *knownItemCount_;
    RVItemCount count(*doc_);
    count.countFor(-1);
    return count.count();
}
