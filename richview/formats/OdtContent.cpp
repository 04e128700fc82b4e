/*
 * Builds the content.xml of an ODF text package, plus the picture files it points to, from a
 * document's blocks. BodyWriter walks the blocks (paragraphs, and tables whose cells hold blocks
 * of their own) and writes the body first. While doing so it records which text styles, list
 * styles, paragraph looks, cell looks, fixed-width tables and picture alignments are used. head()
 * then writes automatic styles only for what was recorded, so it must run after the body is
 * complete. Pictures become package files, one per distinct set of source bytes, and are moved out
 * with the result.
 */
#include "OdtContent.h"

#include "OdtStyles.h"
#include "RVDocument.h"
#include "RvfContent.h"

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace rvformats::odt {
namespace {

// The character the text uses for a line break inside a paragraph; text() writes it as
// text:line-break.
constexpr char16_t kLineBreak = 0x2028;

// A character next to which a single blank may stay literal: not a blank, a tab or a line break,
// and accepted by isXmlChar.
bool isPlain(char16_t c)
{
    return c != u' ' && c != u'\t' && c != kLineBreak && isXmlChar(c);
}

struct PictureFile {
    const char *extension, *mediaType;
};

// Dib and Bmp share the bmp file type because pictureFileFor turns DIB bytes into a bitmap file; a
// value outside the switch falls back to PNG.
PictureFile pictureFile(RVPictureKind kind)
{
    switch (kind) {
    case RVPictureKind::Png: return {"png", "image/png"};
    case RVPictureKind::Jpeg: return {"jpg", "image/jpeg"};
    case RVPictureKind::Dib:
    case RVPictureKind::Bmp: return {"bmp", "image/bmp"};
    case RVPictureKind::Gif: return {"gif", "image/gif"};
    case RVPictureKind::Svg: return {"svg", "image/svg+xml"};
    case RVPictureKind::Wmf: return {"wmf", "image/x-wmf"};
    case RVPictureKind::Emf: return {"emf", "image/x-emf"};
    }
    return {"png", "image/png"};
}

// Where a picture stands in its line, as ODF places a frame anchored as a character.
const char *verticalPlace(RVPictureAlign align)
{
    // Baseline, and any value the switch does not name, falls through to the baseline placement
    // below.
    switch (align) {
    case RVPictureAlign::Middle: return "style:vertical-pos=\"middle\" style:vertical-rel=\"text\"";
    case RVPictureAlign::Top: return "style:vertical-pos=\"top\" style:vertical-rel=\"line\"";
    case RVPictureAlign::Bottom: return "style:vertical-pos=\"bottom\" style:vertical-rel=\"line\"";
    case RVPictureAlign::Baseline: break;
    }
    return "style:vertical-pos=\"top\" style:vertical-rel=\"baseline\"";
}

// The key that decides which table cells share one automatic cell style C<n>; cells with equal
// keys get the same style.
struct CellLook {
    RVColor background = rvNoColor;
    RvfCellBorder left, top, right, bottom;
    int padding = 0;
    auto key() const
    {
        // A side's colour counts only when the side has a width, so invisible borders that differ
        // only in colour do not split styles.
        const auto side = [](const RvfCellBorder &b) { return std::pair(b.width, b.width > 0 ? b.color : 0); };
        return std::tuple(background, side(left), side(top), side(right), side(bottom), padding);
    }
    // Orders looks by key() so CellLook can index the std::map of cell styles.
    bool operator<(const CellLook &o) const { return key() < o.key(); }
};

// The lists open where the writer stands: levels 0 … depth-1 of list style listNo, each with an
// item open.
struct OpenLists {
    // -1 means no list is open; it is reset whenever depth drops to 0.
    int listNo = -1;
    int depth = 0;
    // Indexed by list style number; lets a later list of the same style continue the numbering of
    // an earlier one in the same container.
    std::vector<bool> started; // list styles a list of this container was written in
};

// Used once per document: the usage tables it fills while writing the body are read by head(), and
// the pictures are moved out by write().
class BodyWriter
{
public:
    // The body buffer is sized from the document's character count: 5/4 of it plus 4096, so 8000
    // characters give 14096.
    explicit BodyWriter(const RVDocument &doc)
        : sheet_(doc.style()), usedText_(sheet_.TextStyles.size()), usedLists_(sheet_.ListStyles.size()),
          body_(doc.textDocument()->characterCount() * 5 / 4 + 4096)
    {
    }

    // The body is written before the head because head() only emits the styles the body marked as
    // used.
    Content write(const RVDocument &doc)
    {
        // The leading :: selects the global contentOf, which gives the block structure of the text
        // document, not this namespace's contentOf.
        blocks(::contentOf(*doc.textDocument()).blocks);
        Content c;
        c.head = head();
        c.body = body_.take();
        c.tail = "</office:text></office:body></office:document-content>";
        c.pictures = std::move(pictures_);
        return c;
    }

private:
    // One container (the document or a table cell): its lists start and end in it.
    void blocks(const std::vector<RvfBlock> &blocks)
    {
        // Each container has its own open lists, so a list inside a table cell neither continues
        // nor closes a list outside it.
        OpenLists lists;
        lists.started.assign(sheet_.ListStyles.size(), false);
        for (const RvfBlock &b : blocks) {
            if (b.table) {
                // A table is written at container level, outside any list item, so every open list
                // level is closed before it.
                closeLists(lists, 0);
                table(*b.table);
                // Qt's paragraph after a table, when it holds something.
                if (b.paragraph.items.empty())
                    continue;
            }
            paragraph(b.paragraph, lists);
        }
        closeLists(lists, 0);
    }

    // Closes the open levels down to `depth` of them.
    void closeLists(OpenLists &lists, int depth)
    {
        // Each level closed ends both its open item and its list.
        for (; lists.depth > depth; --lists.depth)
            body_.raw("</text:list-item></text:list>");
        if (lists.depth == 0)
            lists.listNo = -1;
    }

    // Opens the list item a paragraph of list style `listNo` at `level` goes into.
    void enterList(OpenLists &lists, int listNo, int level, bool restart)
    {
        // A paragraph of a different list style first closes every level of the current list.
        if (lists.listNo != listNo)
            closeLists(lists, 0);
        // The list at the paragraph's level stays open only when the paragraph goes on numbering it.
        closeLists(lists, std::min(lists.depth, restart ? level : level + 1));
        // Same level, same list: end the previous item and start a sibling.
        if (lists.depth == level + 1) {
            body_.raw("</text:list-item><text:list-item>");
            return;
        }
        // Opens every missing level down to `level`; going from depth 0 to level 2 opens three
        // nested lists, each with an item. Only the outermost list names the style L<listNo>.
        for (; lists.depth <= level; ++lists.depth) {
            if (lists.depth == 0) {
                body_.raw("<text:list text:style-name=\"L").number(listNo).raw("\"");
                // Numbering continues only when this container already had a list of this style
                // and the paragraph does not ask for a restart.
                if (!restart && lists.started[std::size_t(listNo)])
                    body_.raw(" text:continue-numbering=\"true\"");
                body_.raw(">");
                lists.listNo = listNo;
                lists.started[std::size_t(listNo)] = true;
                usedLists_[std::size_t(listNo)] = true;
            } else {
                body_.raw("<text:list>");
            }
            body_.raw("<text:list-item>");
        }
    }

    // A paragraph; each horizontal line in it is a paragraph of its own, with the text before and
    // after it in paragraphs around it.
    void paragraph(const RvfParagraph &p, OpenLists &lists)
    {
        ParagraphLook look;
        // Out-of-range paragraph style numbers are clamped to an existing style, so head() can
        // index ParaStyles with look.paraNo.
        look.paraNo = std::clamp(p.paraNo, 0, int(sheet_.ParaStyles.size()) - 1);
        look.pageBreakBefore = p.pageBreakBefore;
        // listLevels gives no levels for a paragraph outside any list. At most 10 levels are used
        // and the level is clamped into them, so level 15 of a 12-level style becomes 9.
        if (const auto *levels = sheet_.listLevels(p.listNo)) {
            const int last = int(std::min<std::size_t>(levels->size(), 10)) - 1;
            enterList(lists, p.listNo, std::clamp(p.listLevel, 0, last), p.listRestart);
            look.inList = true;
        } else {
            // A paragraph outside any list ends all open lists.
            closeLists(lists, 0);
        }
        const auto &items = p.items;
        std::size_t from = 0;
        bool written = false;
        // Splits the items at horizontal lines. For [text, line, text] this writes a text
        // paragraph, a line paragraph and a text paragraph. [line] writes only the line paragraph,
        // [text, line] writes no empty paragraph after the line, and an empty paragraph is still
        // written once.
        for (;;) {
            std::size_t to = from;
            while (to < items.size() && items[to].kind != RvfItem::HorizontalLine)
                ++to;
            if (to > from || (to == items.size() && !written)) {
                openParagraph(look);
                inlineItems(items, from, to);
                body_.raw("</text:p>");
                written = true;
                // Only the first paragraph written for this source paragraph carries the page
                // break.
                look.pageBreakBefore = false;
            }
            if (to == items.size())
                break;
            ParagraphLook line = look;
            // The line paragraph keeps the list membership and takes its rule from the
            // horizontal-line item.
            line.line = items[to].line;
            openParagraph(line);
            body_.raw("</text:p>");
            written = true;
            look.pageBreakBefore = false;
            from = to + 1;
            if (from == items.size())
                break;
        }
    }

    // Identical looks share one P style, numbered from 1 in the order they are first met.
    void openParagraph(const ParagraphLook &look)
    {
        auto it = paragraphStyles_.find(look);
        if (it == paragraphStyles_.end())
            it = paragraphStyles_.emplace(look, int(paragraphStyles_.size()) + 1).first;
        body_.raw("<text:p text:style-name=\"P").number(it->second).raw("\">");
    }

    // Out-of-range style numbers map to the nearest existing text style.
    int textStyleOf(const RvfItem &item) const
    {
        return std::clamp(item.styleNo, 0, int(sheet_.TextStyles.size()) - 1);
    }

    // Consecutive linked text items with the same target share one text:a. A non-linked item, a
    // picture or a different target closes it first.
    void inlineItems(const std::vector<RvfItem> &items, std::size_t from, std::size_t to)
    {
        const QString *link = nullptr; // the target of the link being written
        for (std::size_t i = from; i < to; ++i) {
            const RvfItem &item = items[i];
            const int styleNo = textStyleOf(item);
            // Only text in a jump style with a non-empty tag becomes a link.
            const bool linked = item.kind == RvfItem::Text && sheet_.TextStyles[std::size_t(styleNo)].jump
                                && !item.tag.isEmpty();
            if (link && (!linked || item.tag != *link)) {
                body_.raw("</text:a>");
                link = nullptr;
            }
            if (linked && !link) {
                body_.raw("<text:a xlink:type=\"simple\"").attribute("xlink:href", item.tag).raw(">");
                link = &item.tag;
            }
            if (item.kind == RvfItem::Text && !item.text.isEmpty()) {
                // Marks the style used so head() writes T<n>; every span in that style names the
                // same T<n>.
                usedText_[std::size_t(styleNo)] = true;
                body_.raw("<text:span text:style-name=\"T").number(styleNo).raw("\">");
                text(item.text);
                body_.raw("</text:span>");
            } else if (item.kind == RvfItem::Picture) {
                picture(item.picture);
            }
            // A form control has no ODF form here: it is left out, as from Markdown.
        }
        if (link)
            body_.raw("</text:a>");
    }

    // ODF collapses blanks as HTML does: a blank stays as it is only between two other characters;
    // the others are counted, and tabs and line breaks are elements of their own.
    void text(QStringView t)
    {
        // Start of the characters not yet written; literal blanks stay inside this pending run.
        qsizetype plainFrom = 0;
        const auto flush = [&](qsizetype to) { body_.text(t.sliced(plainFrom, to - plainFrom)); };
        for (qsizetype i = 0; i < t.size();) {
            const char16_t c = t[i].unicode();
            if (c == u' ') {
                qsizetype end = i;
                while (end < t.size() && t[end] == u' ')
                    ++end;
                // Only a lone blank between two plain characters stays literal. "a b" stays as it
                // is, "a  b" becomes a, text:s c=2, b, and a leading, trailing or tab-adjacent
                // blank becomes text:s.
                if (end - i == 1 && i > 0 && end < t.size() && isPlain(t[i - 1].unicode()) && isPlain(t[end].unicode())) {
                    i = end;
                    continue;
                }
                flush(i);
                if (end - i == 1)
                    body_.raw("<text:s/>");
                else
                    body_.raw("<text:s text:c=\"").number(end - i).raw("\"/>");
                plainFrom = i = end;
            } else if (c == u'\t' || c == kLineBreak) {
                flush(i);
                body_.raw(c == u'\t' ? "<text:tab/>" : "<text:line-break/>");
                plainFrom = ++i;
            } else {
                ++i;
            }
        }
        // Writes whatever plain text remains after the last special character.
        flush(t.size());
    }

    void picture(const RVPicture &pic)
    {
        // The size comes from the picture, else from its declared size, else from the placeholder
        // set by pictureFileFor. It is then capped at kRvfMaxObjectSide per side and kept at 1×1
        // or more.
        QSize size = pic.size.isEmpty() ? declaredSize(pic) : pic.size;
        const QByteArray path = pictureFileFor(pic, size);
        size = size.boundedTo(QSize(kRvfMaxObjectSide, kRvfMaxObjectSide)).expandedTo(QSize(1, 1));
        // Frame styles are named fr<alignment value>, and head() writes only those marked here.
        usedFrames_[std::size_t(pic.align)] = true;
        body_.raw("<draw:frame draw:style-name=\"fr").number(int(pic.align)).raw("\" text:anchor-type=\"as-char\" svg:width=\"");
        appendLength(body_, size.width());
        body_.raw("\" svg:height=\"");
        appendLength(body_, size.height());
        body_.raw("\" draw:z-index=\"0\"><draw:image xlink:href=\"").raw(path);
        body_.raw("\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>");
    }

    // The package file of a picture: its own bytes (a DIB with the file header that makes it a
    // bitmap file), one file for pictures of the same bytes. A picture without usable bytes is
    // shown as the placeholder the editor shows (`size` then becomes its size if it has none).
    QByteArray pictureFileFor(const RVPicture &pic, QSize &size)
    {
        // Pictures are matched by their source bytes, before any DIB conversion, so repeated
        // pictures point to one package file.
        if (const auto it = pictureIndex_.find(pic.data); it != pictureIndex_.end())
            return pictures_[std::size_t(it.value())].path;
        PictureFile file = pictureFile(pic.kind);
        QByteArray bytes = pic.kind == RVPictureKind::Dib ? bmpFromDib(pic.data) : pic.data;
        // No bytes (empty data, or nothing from bmpFromDib) means the editor's placeholder is
        // stored as PNG instead.
        if (bytes.isEmpty()) {
            const QImage placeholder = placeholderImage();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            placeholder.save(&buffer, "PNG");
            file = pictureFile(RVPictureKind::Png);
            if (size.isEmpty())
                size = placeholder.size();
        }
        const int index = int(pictures_.size());
        pictureIndex_.insert(pic.data, index);
        // Files are numbered from 1 in the order first used, with their real type: a third
        // distinct picture that is a JPEG becomes Pictures/3.jpg.
        pictures_.push_back({QByteArray("Pictures/") + QByteArray::number(index + 1) + '.' + file.extension,
                             file.mediaType, std::move(bytes)});
        return pictures_.back().path;
    }

    void table(const RvfTable &t)
    {
        // Negative counts count as 0, and a table without rows or columns writes nothing at all.
        const int rows = std::max(t.rows, 0), columns = std::max(t.columns, 0);
        if (rows == 0 || columns == 0)
            return;
        const int number = ++tables_;
        // Column widths are written only when every column has a positive width. Otherwise a
        // single repeated column without widths is written.
        const bool fixed = int(t.columnWidths.size()) == columns
                           && std::all_of(t.columnWidths.begin(), t.columnWidths.end(), [](int w) { return w > 0; });
        if (fixed)
            fixedTables_.push_back({number, t.columnWidths});
        body_.raw("<table:table table:name=\"Table").number(number).raw("\"");
        if (fixed)
            body_.raw(" table:style-name=\"Tb").number(number).raw("\"");
        body_.raw(">");
        if (fixed)
            for (int c = 0; c < columns; ++c)
                body_.raw("<table:table-column table:style-name=\"Tb").number(number).raw(".").number(c + 1).raw("\"/>");
        else
            body_.raw("<table:table-column table:number-columns-repeated=\"").number(columns).raw("\"/>");

        // Which cell starts where; the places a span covers are covered cells.
        std::vector<const RvfCell *> starts(std::size_t(rows) * std::size_t(columns), nullptr);
        // Cells outside the grid are ignored; a later cell at the same place replaces an earlier
        // one.
        for (const RvfCell &cell : t.cells)
            if (cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns)
                starts[std::size_t(cell.row) * std::size_t(columns) + std::size_t(cell.column)] = &cell;
        for (int r = 0; r < rows; ++r) {
            body_.raw("<table:table-row>");
            for (int c = 0; c < columns; ++c) {
                const RvfCell *cell = starts[std::size_t(r) * std::size_t(columns) + std::size_t(c)];
                // Places no cell starts at, whether covered by a span or not, become covered
                // cells.
                if (!cell) {
                    body_.raw("<table:covered-table-cell/>");
                    continue;
                }
                // Passes the rows and columns left so spans cannot run past the grid: in 3
                // columns, a cell at column 1 spanning 5 is clamped to 2.
                tableCell(t, *cell, rows - r, columns - c);
            }
            body_.raw("</table:table-row>");
        }
        body_.raw("</table:table>");
    }

    void tableCell(const RvfTable &t, const RvfCell &cell, int rowsLeft, int columnsLeft)
    {
        // Negative padding counts as 0.
        CellLook look{cell.background, cell.left, cell.top, cell.right, cell.bottom, std::max(t.cellPadding, 0)};
        const bool ownBorders = cell.left.width > 0 || cell.top.width > 0 || cell.right.width > 0 || cell.bottom.width > 0;
        // The table's border is used only when the cell has no side of its own with a width; it
        // then draws all four sides in black.
        if (!ownBorders && t.border > 0)
            look.left = look.top = look.right = look.bottom = RvfCellBorder{t.border, 0x000000};
        auto it = cellStyles_.find(look);
        if (it == cellStyles_.end())
            it = cellStyles_.emplace(look, int(cellStyles_.size()) + 1).first;
        body_.raw("<table:table-cell table:style-name=\"C").number(it->second).raw("\" office:value-type=\"string\"");
        const int rowSpan = std::clamp(cell.rowSpan, 1, rowsLeft), columnSpan = std::clamp(cell.columnSpan, 1, columnsLeft);
        if (columnSpan > 1)
            body_.raw(" table:number-columns-spanned=\"").number(columnSpan).raw("\"");
        if (rowSpan > 1)
            body_.raw(" table:number-rows-spanned=\"").number(rowSpan).raw("\"");
        body_.raw(">");
        // An empty cell still gets one empty paragraph; otherwise its blocks are written with
        // their own lists.
        if (cell.blocks.empty())
            body_.raw("<text:p/>");
        else
            blocks(cell.blocks);
        body_.raw("</table:table-cell>");
    }

    // Style names use distinct prefixes per family: T text, P paragraph, L list, C cell, Tb table
    // and column, fr frame.
    QByteArray head() const
    {
        XmlBytes out(4096);
        out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content").raw(kNamespaces);
        out.raw("><office:automatic-styles>");
        for (std::size_t no = 0; no < usedText_.size(); ++no)
            if (usedText_[no]) {
                out.raw("<style:style style:name=\"T").number(qint64(no)).raw("\" style:family=\"text\">");
                textProperties(out, sheet_.TextStyles[no]);
                out.raw("</style:style>");
            }
        // Written in map order by look, so P numbers need not appear in ascending order.
        for (const auto &[look, number] : paragraphStyles_) {
            out.raw("<style:style style:name=\"P").number(number).raw("\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">");
            paragraphProperties(out, sheet_.ParaStyles[std::size_t(look.paraNo)], look);
            out.raw("</style:style>");
        }
        for (std::size_t no = 0; no < usedLists_.size(); ++no)
            if (usedLists_[no]) {
                const QByteArray name = "L" + QByteArray::number(qint64(no));
                listStyle(out, std::string_view(name.constData(), std::size_t(name.size())), sheet_.ListStyles[no]);
            }
        for (const auto &[look, number] : cellStyles_) {
            out.raw("<style:style style:name=\"C").number(number).raw("\" style:family=\"table-cell\"><style:table-cell-properties");
            out.raw(" fo:background-color=\"");
            appendColor(out, look.background);
            const std::pair<const char *, const RvfCellBorder *> sides[] = {
                {"fo:border-left", &look.left}, {"fo:border-top", &look.top},
                {"fo:border-right", &look.right}, {"fo:border-bottom", &look.bottom}};
            for (const auto &[name, border] : sides) {
                out.raw("\" ").raw(name).raw("=\"");
                appendBorder(out, border->width, border->color);
            }
            out.raw("\" fo:padding=\"");
            appendLength(out, look.padding);
            out.raw("\"/></style:style>");
        }
        // The table width is the sum of its column widths, so columns of 100 and 200 give 300, and
        // the table is left-aligned.
        for (const auto &[number, widths] : fixedTables_) {
            int total = 0;
            for (const int w : widths)
                total += w;
            out.raw("<style:style style:name=\"Tb").number(number).raw("\" style:family=\"table\"><style:table-properties style:width=\"");
            appendLength(out, total);
            out.raw("\" table:align=\"left\"/></style:style>");
            for (std::size_t c = 0; c < widths.size(); ++c) {
                out.raw("<style:style style:name=\"Tb").number(number).raw(".").number(qint64(c) + 1);
                out.raw("\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"");
                appendLength(out, widths[c]);
                out.raw("\"/></style:style>");
            }
        }
        // Written only for the alignments marked by picture().
        for (std::size_t align = 0; align < usedFrames_.size(); ++align)
            if (usedFrames_[align])
                out.raw("<style:style style:name=\"fr").number(qint64(align)).raw("\" style:family=\"graphic\"><style:graphic-properties ")
                    .raw(verticalPlace(RVPictureAlign(align)))
                    .raw(" fo:border=\"none\" fo:padding=\"0pt\" fo:margin-left=\"0pt\" fo:margin-right=\"0pt\""
                         " fo:margin-top=\"0pt\" fo:margin-bottom=\"0pt\"/></style:style>");
        out.raw("</office:automatic-styles><office:body><office:text>");
        return out.take();
    }

    // A reference to the document's style sheet, which must outlive the writer.
    const TRVStyle &sheet_;
    std::vector<bool> usedText_, usedLists_;
    // Indexed by the RVPictureAlign value.
    std::array<bool, kRVPictureAlignLast + 1> usedFrames_{};
    std::map<ParagraphLook, int> paragraphStyles_;
    std::map<CellLook, int> cellStyles_;
    std::vector<std::pair<int, std::vector<int>>> fixedTables_; // table number, column widths
    int tables_ = 0;
    std::vector<PackagePicture> pictures_;
    // Keyed by source bytes, not by converted bytes.
    QHash<QByteArray, int> pictureIndex_; // picture bytes -> pictures_
    XmlBytes body_;
};

} // namespace

// Each call uses a fresh writer, so no style numbering or picture list carries over between
// documents.
Content contentOf(const RVDocument &doc)
{
    return BodyWriter(doc).write(doc);
}

} // namespace rvformats::odt
