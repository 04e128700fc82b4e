/*
 * Converts what the RTF reader collected for a footnote, header or footer into RvfContent, and
 * maps destination words and field instructions to the kinds they stand for. contentOf walks each
 * block's paragraph run by run, and hiddenRunsFrom gathers each stretch of hidden runs into one
 * HiddenText item that holds a paragraph of its own.
 */
#include "RtfNotes.h"

namespace rtfnotes {
namespace {

RvfItem itemOf(const RtfRun &run)
{
    // Only the style, the tag and the kind's own payload are copied; a Text run keeps the item's
    // default kind.
    RvfItem item;
    item.styleNo = run.styleNo;
    item.tag = run.tag;
    switch (run.kind) {
    case RtfRun::Text: item.text = run.text; break;
    case RtfRun::Picture:
        item.kind = RvfItem::Picture;
        item.picture = run.picture;
        break;
    case RtfRun::HorizontalLine:
        item.kind = RvfItem::HorizontalLine;
        item.line = run.line;
        break;
    case RtfRun::Note:
        item.kind = RvfItem::Note;
        item.embedded.content = run.note;
        item.noteKind = run.noteKind;
        break;
    case RtfRun::PageField:
        item.kind = RvfItem::PageField;
        item.field = run.field;
        break;
    }
    return item;
}

RvfParagraph shell(const RtfParagraph &p)
{
    // Paragraph style and list settings only, with no items, for the caller to fill.
    RvfParagraph out;
    out.paraNo = p.paraNo;
    out.listNo = p.listNo;
    out.listLevel = p.listLevel;
    out.listRestart = p.listRestart;
    return out;
}

} // namespace

std::optional<Destination> destinationOf(std::string_view word)
{
    // Left, right and first-page variants fold into the four page parts; a word must match
    // exactly.
    static constexpr std::pair<std::string_view, Destination> kWords[] = {
        {"footnote", Destination::Note},   {"header", Destination::Header},       {"headerl", Destination::Header},
        {"headerr", Destination::Header},  {"headerf", Destination::FirstHeader}, {"footer", Destination::Footer},
        {"footerl", Destination::Footer},  {"footerr", Destination::Footer},      {"footerf", Destination::FirstFooter}};
    for (const auto &[name, destination] : kWords)
        if (word == name)
            return destination;
    return std::nullopt;
}

RVPagePart pagePartOf(Destination destination)
{
    switch (destination) {
    case Destination::Footer: return RVPagePart::Footer;
    case Destination::FirstHeader: return RVPagePart::FirstHeader;
    case Destination::FirstFooter: return RVPagePart::FirstFooter;
    // Every other destination, Note included, gives Header.
    default: return RVPagePart::Header;
    }
}

std::optional<RVPageField> pageFieldOf(QStringView instruction)
{
    const QStringView code = instruction.trimmed();
    // Only the first word counts, compared without case: "page \* MERGEFORMAT" gives PageNumber.
    const QStringView name = code.left(code.indexOf(QLatin1Char(' ')));
    if (name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0)
        return RVPageField::PageNumber;
    if (name.compare(QLatin1String("NUMPAGES"), Qt::CaseInsensitive) == 0)
        return RVPageField::PageCount;
    return std::nullopt;
}

RVEmbeddedContent hiddenRunsFrom(const RtfParagraph &paragraph, std::size_t &from)
{
    RvfParagraph p = shell(paragraph);
    // The inner paragraph is not a list item, and `from` ends on the first visible run, so the
    // caller's loop goes on from there.
    p.listNo = -1;
    for (; from < paragraph.runs.size() && paragraph.runs[from].hidden; ++from)
        p.items.push_back(itemOf(paragraph.runs[from]));
    auto content = std::make_shared<RvfContent>();
    content->blocks.emplace_back().paragraph = std::move(p);
    return content;
}

RVEmbeddedContent contentOf(std::vector<RtfBlock> &&blocks)
{
    auto content = std::make_shared<RvfContent>();
    for (const RtfBlock &b : blocks) {
        RvfParagraph p = shell(b.paragraph);
        // Runs [A, hidden B, hidden C, D] become items A, HiddenText{B, C}, D; a paragraph without
        // runs still gets one item.
        for (std::size_t i = 0; i < b.paragraph.runs.size();) {
            if (b.paragraph.runs[i].hidden) {
                RvfItem hidden;
                hidden.kind = RvfItem::HiddenText;
                hidden.embedded.content = hiddenRunsFrom(b.paragraph, i);
                p.items.push_back(std::move(hidden));
            } else {
                p.items.push_back(itemOf(b.paragraph.runs[i++]));
            }
        }
        if (p.items.empty())
            p.items.emplace_back(); // an empty paragraph is one empty text item
        content->blocks.emplace_back().paragraph = std::move(p);
    }
    return content;
}

} // namespace rtfnotes
