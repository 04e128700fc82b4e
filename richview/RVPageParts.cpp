/*
 * Lays out and draws what a printed page shows besides the body text: footnotes under a short
 * rule, endnotes appended at the document's end, and headers and footers with their page fields
 * filled in. init must run before the footnote and part queries, since it records the document and
 * width and lays out every footnote. Footnotes are sorted by the vertical position of the line
 * that holds their mark. footnotesIn picks the notes whose mark lies in [top, bottom) of the
 * strip, and footnotesHeight and drawFootnotes use that same range, so the room reserved matches
 * what is drawn.
 */
#include "RVPageParts.h"

#include "RVObjectDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace {

// Between the text and the footnotes: a rule a third of the text's width, with this much room.
constexpr double kRuleGap = 6;

// A note as printed: its number before its text.
RvfContent numbered(const RvfContent &content, int number)
{
    RvfContent out = content;
    // Content without paragraphs gets one empty paragraph so the number has somewhere to go.
    if (out.blocks.empty())
        out.blocks.emplace_back();
    std::vector<RvfItem> &items = out.blocks.front().paragraph.items;
    RvfItem mark;
    mark.text = QString::number(number) + QLatin1Char(' ');
    // When the note starts with text, the number takes that text's style and the note's leading
    // whitespace is dropped; note 3 reading "  Text" prints as "3 Text". All-whitespace text
    // becomes empty.
    if (!items.empty() && items.front().kind == RvfItem::Text) {
        mark.styleNo = items.front().styleNo;
        // The note's own space after its number, as word processors write it, is the one above.
        items.front().text = items.front().text.mid(
            std::find_if(items.front().text.begin(), items.front().text.end(), [](QChar c) { return !c.isSpace(); })
            - items.front().text.begin());
    }
    items.insert(items.begin(), std::move(mark));
    return out;
}

// A header's or footer's fields as the page shows them.
RvfContent withPageFields(const RvfContent &content, int page, int count)
{
    RvfContent out = content;
    for (RvfBlock &b : out.blocks)
        for (RvfItem &item : b.paragraph.items)
            if (item.kind == RvfItem::PageField) {
                // Each page field becomes plain text: PageCount shows the page count, and any
                // other field shows the page number.
                item.kind = RvfItem::Text;
                item.text = QString::number(item.field == RVPageField::PageCount ? count : page);
            }
    return out;
}

template <class Visit> void forEachNote(const QTextDocument &doc, RVNoteKind kind, Visit visit)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (noteKindOf(frag.charFormat()) != kind)
                continue;
            const RVEmbeddedContent content = embeddedContentOf(frag.charFormat());
            // A fragment holding several note characters with one format gives one visit per
            // character, each with its own position and so its own number. A note without content
            // is visited with empty content.
            for (int i = 0; i < frag.length(); ++i)
                visit(b, frag.position() + i, content ? *content : RvfContent{});
        }
}

} // namespace

void RVPageParts::draw(QPainter &painter, const QTextDocument &text, double y)
{
    painter.save();
    // The part's top lands at y, and its text is painted black whatever the palette says.
    painter.translate(0, y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    text.documentLayout()->draw(&painter, context);
    painter.restore();
}

void RVPageParts::appendEndnotes(RVDocument &doc)
{
    std::vector<RvfContent> notes;
    forEachNote(*doc.textDocument(), RVNoteKind::Endnote, [&](const QTextBlock &, int position, const RvfContent &content) {
        notes.push_back(numbered(content, rvnotes::numberAt(*doc.textDocument(), position)));
    });
    if (notes.empty())
        return;
    QTextCursor end(doc.textDocument());
    end.movePosition(QTextCursor::End);
    // Each endnote gets paragraphs of its own in style 0, after one blank paragraph.
    end.insertBlock(doc.style().blockFormat(0), doc.style().charFormat(0)); // a blank line before them
    for (const RvfContent &note : notes) {
        end.insertBlock(doc.style().blockFormat(0), doc.style().charFormat(0));
        insertContent(end, doc.style(), note);
    }
}

std::unique_ptr<QTextDocument> RVPageParts::laidOut(const RvfContent &content) const
{
    auto text = std::make_unique<QTextDocument>();
    // With no document margin, size() is just the content's height, which is what footnotesHeight
    // adds up and drawFootnotes steps by.
    text->setDocumentMargin(0);
    text->setUseDesignMetrics(true);
    text->setDefaultFont(doc_->textDocument()->defaultFont());
    // Pictures, lines and note marks inside a part are sized and drawn by the same handlers as in
    // the body.
    registerObjectDrawing(*text);
    QTextCursor c(text.get());
    insertContent(c, doc_->style(), content);
    text->setTextWidth(width_);
    return text;
}

void RVPageParts::init(const RVDocument &doc, double width)
{
    doc_ = &doc;
    // At least 1, so the parts are always laid out at a positive width.
    width_ = std::max(1.0, width);
    footnotes_.clear();
    const QTextDocument &text = *doc.textDocument();
    forEachNote(text, RVNoteKind::Footnote, [&](const QTextBlock &b, int position, const RvfContent &content) {
        Footnote note;
        // The note's y is its block's top plus the top of the line holding the mark, so the
        // footnote goes to the page on which that line falls. Without line layout it stays at the
        // block's top.
        note.y = text.documentLayout()->blockBoundingRect(b).top();
        if (const QTextLayout *lines = b.layout(); lines && lines->lineCount() > 0)
            note.y += lines->lineForTextPosition(position - b.position()).y();
        note.text = laidOut(numbered(content, rvnotes::numberAt(text, position)));
        footnotes_.push_back(std::move(note));
    });
    // A stable sort keeps document order for marks that stand on the same line.
    std::stable_sort(footnotes_.begin(), footnotes_.end(), [](const Footnote &a, const Footnote &b) { return a.y < b.y; });
}

std::pair<std::size_t, std::size_t> RVPageParts::footnotesIn(double top, double bottom) const
{
    const auto first = std::lower_bound(footnotes_.begin(), footnotes_.end(), top,
                                        [](const Footnote &n, double y) { return n.y < y; });
    // The range is half-open: a mark exactly at bottom belongs to the next page, not this one.
    const auto last = std::lower_bound(first, footnotes_.end(), bottom, [](const Footnote &n, double y) { return n.y < y; });
    return {std::size_t(first - footnotes_.begin()), std::size_t(last - footnotes_.begin())};
}

double RVPageParts::footnotesHeight(double top, double bottom) const
{
    const auto [first, last] = footnotesIn(top, bottom);
    if (first == last)
        return 0;
    // The height is the room above and below the rule plus each note's laid-out height. A page
    // whose range holds no marks gets 0, so it loses no text height.
    double height = 2 * kRuleGap;
    for (std::size_t i = first; i < last; ++i)
        height += footnotes_[i].text->size().height();
    return height;
}

void RVPageParts::drawFootnotes(QPainter &painter, double top, double bottom, double y) const
{
    const auto [first, last] = footnotesIn(top, bottom);
    if (first == last)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 0.75));
    // The rule runs from the left edge across a third of the width, kRuleGap below y, and the
    // first note starts 2 * kRuleGap below y, matching footnotesHeight.
    painter.drawLine(QPointF(0, y + kRuleGap), QPointF(width_ / 3, y + kRuleGap));
    painter.restore();
    y += 2 * kRuleGap;
    for (std::size_t i = first; i < last; ++i) {
        draw(painter, *footnotes_[i].text, y);
        y += footnotes_[i].text->size().height();
    }
}

std::unique_ptr<QTextDocument> RVPageParts::part(RVPagePart part, int page, int count) const
{
    const RVEmbeddedContent content = doc_ ? doc_->pagePartOn(part, page) : nullptr;
    // Null when no document is set, or when the page has no such part or only an empty one;
    // otherwise a fresh layout with the fields filled in for this page.
    return content && !content->blocks.empty() ? laidOut(withPageFields(*content, page, count)) : nullptr;
}
