#include "HtmlWriter.h"

#include "HtmlStyles.h"
#include "RVDocument.h"
#include "RVListMarkers.h"
#include "RvfContent.h"
#include "XmlBytes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <map>
#include <set>

namespace rvformats {
namespace {

using namespace html;

constexpr char16_t kLineBreak = 0x2028;
// Lists nest no deeper than this in a page, whatever a file says.
constexpr int kMaxListDepth = 10;

// A picture as a browser takes it: the kinds browsers draw as they are, a DIB as a bitmap file,
// and in place of what they cannot draw (metafiles, damaged bitmaps) the editor's placeholder.
struct WebPicture {
    QByteArray bytes;
    const char *mediaType;
    const char *extension;
    QSize size;
};

constexpr struct {
    RVPictureKind kind;
    const char *mediaType, *extension;
} kWebKinds[] = {
    {RVPictureKind::Png, "image/png", "png"},      {RVPictureKind::Jpeg, "image/jpeg", "jpg"},
    {RVPictureKind::Gif, "image/gif", "gif"},      {RVPictureKind::Svg, "image/svg+xml", "svg"},
    {RVPictureKind::Bmp, "image/bmp", "bmp"},      {RVPictureKind::Dib, "image/bmp", "bmp"},
};

WebPicture webPicture(const RVPicture &pic)
{
    WebPicture web{{}, "image/png", "png", pic.size.isEmpty() ? declaredSize(pic) : pic.size};
    for (const auto &k : kWebKinds)
        if (k.kind == pic.kind) {
            web.bytes = pic.kind == RVPictureKind::Dib ? bmpFromDib(pic.data) : pic.data;
            web.mediaType = k.mediaType;
            web.extension = k.extension;
        }
    if (web.bytes.isEmpty()) {
        const QImage placeholder = placeholderImage();
        QBuffer buffer(&web.bytes);
        buffer.open(QIODevice::WriteOnly);
        placeholder.save(&buffer, "PNG");
        web.mediaType = "image/png";
        web.extension = "png";
        if (web.size.isEmpty())
            web.size = placeholder.size();
    }
    web.size = web.size.boundedTo(QSize(kRvfMaxObjectSide, kRvfMaxObjectSide)).expandedTo(QSize(1, 1));
    return web;
}

const char *verticalAlign(RVPictureAlign align)
{
    switch (align) {
    case RVPictureAlign::Middle: return "middle";
    case RVPictureAlign::Top: return "top";
    case RVPictureAlign::Bottom: return "bottom";
    case RVPictureAlign::Baseline: break;
    }
    return "baseline";
}

// A target that a click would run as a script (or open as a page made of the target itself):
// browsers ignore blanks and control characters around and inside the scheme.
bool runsScript(const QString &target)
{
    QString scheme;
    for (const QChar c : target) {
        if (c == u':')
            break;
        if (c.unicode() > 0x20)
            scheme += c.toLower();
    }
    return scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript") || scheme == QLatin1String("data");
}

// The levels of lists open where the writer stands, each with an item open.
struct OpenLists {
    int listNo = -1;
    std::vector<bool> ordered; // per open level: <ol> (or <ul>)
};

// The number each paragraph of a list gets: on from the last paragraph of its list style and
// level in the same container, unless it restarts; levels under a paragraph start afresh.
class ListNumbers
{
public:
    int next(int listNo, int level, bool restart, int startFrom)
    {
        auto it = last_.find({listNo, level});
        const int number = restart || it == last_.end() ? startFrom : it->second + 1;
        last_[{listNo, level}] = number;
        auto deeper = last_.upper_bound({listNo, level});
        while (deeper != last_.end() && deeper->first.first == listNo)
            deeper = last_.erase(deeper);
        return number;
    }

    // The numbers levels 0 … `level` of the list style stand at (those not met yet at their start).
    std::vector<int> numbers(int listNo, int level, const std::vector<RVListLevel> &levels) const
    {
        std::vector<int> out;
        for (int k = 0; k <= level; ++k) {
            const auto it = last_.find({listNo, k});
            out.push_back(it == last_.end() ? levels[std::size_t(k)].startFrom : it->second);
        }
        return out;
    }

private:
    std::map<std::pair<int, int>, int> last_;
};

class PageWriter
{
public:
    PageWriter(const RVDocument &doc, const QString &path, HtmlPictures pictures)
        : doc_(doc), sheet_(doc.style()), path_(path), pictures_(pictures),
          usedText_(sheet_.TextStyles.size()), usedParas_(sheet_.ParaStyles.size()),
          body_(doc.textDocument()->characterCount() * 5 / 4 + 4096)
    {
        const QFileInfo page(path);
        baseName_ = page.completeBaseName();
        folder_ = baseName_ + QLatin1String("_files");
    }

    HtmlPage write()
    {
        const RvfContent content = contentOf(*doc_.textDocument());
        blocks(content.blocks);
        if (content.endCheckpoint)
            anchor(*content.endCheckpoint);
        HtmlPage page;
        page.html = head();
        page.html += body_.take();
        page.html += "</body></html>";
        page.files = std::move(files_);
        return page;
    }

private:
    // One container (the page or a table cell): its lists start and end in it.
    void blocks(const std::vector<RvfBlock> &blocks)
    {
        OpenLists lists;
        ListNumbers numbers;
        for (const RvfBlock &b : blocks) {
            if (b.table) {
                closeLists(lists, 0);
                table(*b.table);
                // Qt's paragraph after a table, when it holds something.
                if (b.paragraph.items.empty())
                    continue;
            }
            paragraph(b.paragraph, lists, numbers);
        }
        closeLists(lists, 0);
    }

    void closeLists(OpenLists &lists, std::size_t depth)
    {
        while (lists.ordered.size() > depth) {
            body_.raw(lists.ordered.back() ? "</li></ol>" : "</li></ul>");
            lists.ordered.pop_back();
        }
        if (lists.ordered.empty())
            lists.listNo = -1;
    }

    // Opens the list item a paragraph of list style `listNo` at `level` goes into; a `marker` that
    // CSS cannot make goes with the item.
    void enterList(OpenLists &lists, int listNo, int level, bool restart, int number, const QString &marker)
    {
        const auto item = [&] {
            body_.raw("<li");
            if (!marker.isEmpty())
                body_.attribute(kMarkerAttribute, marker);
            body_.raw(">");
        };
        if (lists.listNo != listNo)
            closeLists(lists, 0);
        // The list at the paragraph's level stays open only when the paragraph goes on numbering it.
        const std::size_t depth = std::size_t(level);
        closeLists(lists, std::min(lists.ordered.size(), restart ? depth : depth + 1));
        if (lists.ordered.size() == depth + 1) {
            body_.raw("</li>");
            item();
            return;
        }
        const auto &levels = *sheet_.listLevels(listNo);
        for (std::size_t d = lists.ordered.size(); d <= depth; ++d) {
            const RVListLevel &l = levels[d];
            const bool ordered = l.kind != RVListKind::Bullet;
            usedLevels_.insert({listNo, int(d)});
            body_.raw(ordered ? "<ol" : "<ul").raw(" class=\"").raw(listClass(listNo, int(d))).raw("\"");
            const int start = d == depth ? number : l.startFrom;
            if (ordered && start != 1)
                body_.raw(" start=\"").number(start).raw("\"");
            body_.raw(">");
            if (d == depth)
                item();
            else
                body_.raw("<li>");
            lists.ordered.push_back(ordered);
            lists.listNo = listNo;
        }
    }

    void paragraph(const RvfParagraph &p, OpenLists &lists, ListNumbers &numbers)
    {
        if (const auto *levels = sheet_.listLevels(p.listNo)) {
            const int last = std::min(int(levels->size()), kMaxListDepth) - 1;
            const int level = std::clamp(p.listLevel, 0, last);
            const RVListLevel &l = (*levels)[std::size_t(level)];
            const int number = numbers.next(p.listNo, level, p.listRestart, l.startFrom);
            const QString marker = l.kind != RVListKind::Bullet && !l.numberText.isEmpty()
                                       ? rvlists::numberedMarker(*levels, level, numbers.numbers(p.listNo, level, *levels))
                                       : QString();
            enterList(lists, p.listNo, level, p.listRestart, number, marker);
        } else {
            closeLists(lists, 0);
        }
        const int paraNo = std::clamp(p.paraNo, 0, int(sheet_.ParaStyles.size()) - 1);
        usedParas_[std::size_t(paraNo)] = true;
        body_.raw("<div class=\"").raw(paraClass(paraNo));
        if (p.pageBreakBefore)
            body_.raw(" ").raw(kPageBreakClass);
        body_.raw("\">");
        bool shown = false, endsWithBreak = false;
        for (const RvfItem &item : p.items)
            inlineItem(item, shown, endsWithBreak);
        // A browser gives an empty block no height, and a line break at a block's end no line.
        if (!shown || endsWithBreak)
            body_.raw("<br>");
        body_.raw("</div>");
    }

    // A page can be entered at one place of a name: the first checkpoint of that name.
    void anchor(const RVCheckpoint &checkpoint)
    {
        if (!checkpoint.name.isEmpty() && anchors_.insert(checkpoint.name).second)
            body_.raw("<a").attribute("name", checkpoint.name).raw("></a>");
    }

    // `shown`: the item puts something on the page; `endsWithBreak`: its last character is a line break.
    void inlineItem(const RvfItem &item, bool &shown, bool &endsWithBreak)
    {
        const int itemNo = itemNo_++;
        if (item.checkpoint)
            anchor(*item.checkpoint);
        switch (item.kind) {
        case RvfItem::Text:
            if (item.text.isEmpty())
                return;
            text(itemNo, item);
            endsWithBreak = item.text.endsWith(QChar(kLineBreak));
            break;
        case RvfItem::Picture: picture(item.picture); break;
        case RvfItem::Control: control(item.control); break;
        case RvfItem::HorizontalLine: horizontalLine(item.line); break;
        case RvfItem::HiddenText:
        case RvfItem::Note:
        case RvfItem::PageField: return; // web pages have no hidden text, notes or pages
        }
        shown = true;
        if (item.kind != RvfItem::Text)
            endsWithBreak = false;
    }

    void text(int itemNo, const RvfItem &item)
    {
        const int styleNo = std::clamp(item.styleNo, 0, int(sheet_.TextStyles.size()) - 1);
        usedText_[std::size_t(styleNo)] = true;
        QString target = item.tag;
        bool link = sheet_.TextStyles[std::size_t(styleNo)].jump && !target.isEmpty();
        if (link && doc_.OnWriteHyperlink) {
            QTextCharFormat f = sheet_.charFormat(styleNo);
            f.setProperty(rvprop::Tag, item.tag);
            QString extras; // attributes a program would add by hand; not taken into the page
            doc_.OnWriteHyperlink(itemNo, f, RVSaveFormat::HTML, target, extras);
        }
        link = link && !runsScript(target);
        if (link)
            body_.raw("<a").attribute("href", target).raw(">");
        body_.raw("<span class=\"").raw(textClass(styleNo)).raw("\">");
        const QStringView t = item.text;
        qsizetype from = 0;
        for (qsizetype at = t.indexOf(QChar(kLineBreak)); at >= 0; at = t.indexOf(QChar(kLineBreak), from)) {
            body_.text(t.sliced(from, at - from)).raw("<br>");
            from = at + 1;
        }
        body_.text(t.sliced(from)).raw("</span>");
        if (link)
            body_.raw("</a>");
    }

    void picture(const RVPicture &pic)
    {
        const WebPicture web = webPicture(pic);
        body_.raw("<img src=\"").raw(pictureUrl(web)).raw("\" width=\"").number(web.size.width());
        body_.raw("\" height=\"").number(web.size.height()).raw("\" alt=\"\" style=\"vertical-align:");
        body_.raw(verticalAlign(pic.align)).raw("\">");
    }

    // A data address, or the address of a file beside the page (one file for pictures of the same
    // bytes). Either is safe in an attribute and in a CSS string as it stands.
    QByteArray pictureUrl(const WebPicture &web)
    {
        if (pictures_ == HtmlPictures::Inline)
            return QByteArray("data:") + web.mediaType + ";base64," + web.bytes.toBase64();
        auto it = fileIndex_.find(web.bytes);
        if (it == fileIndex_.end()) {
            const QString name = QStringLiteral("image%1.%2").arg(files_.size() + 1).arg(QLatin1String(web.extension));
            files_.push_back({folder_ + u'/' + name, web.bytes});
            it = fileIndex_.insert(web.bytes, QUrl::toPercentEncoding(folder_) + '/' + name.toLatin1());
        }
        return it.value();
    }

    void control(const RVControl &control)
    {
        QString out;
        if (doc_.OnSaveComponentToFile)
            doc_.OnSaveComponentToFile(path_, controlFormat(control), RVSaveFormat::HTML, out);
        body_.raw(out.toUtf8());
    }

    void horizontalLine(const RVHorizontalLine &line)
    {
        body_.raw("<hr style=\"height:")
            .number(std::clamp(line.width, RVHorizontalLine::kMinWidth, RVHorizontalLine::kMaxWidth))
            .raw("px;background-color:");
        appendColor(body_, line.color);
        body_.raw("\">");
    }

    void table(const RvfTable &t)
    {
        ++itemNo_;
        const int rows = std::max(t.rows, 0), columns = std::max(t.columns, 0);
        if (rows == 0 || columns == 0)
            return;
        const bool collapse = t.cellSpacing <= 0;
        body_.raw("<table style=\"");
        if (collapse)
            body_.raw("border-collapse:collapse;");
        else
            body_.raw("border-spacing:").number(t.cellSpacing).raw("px;");
        if (t.border > 0) {
            body_.raw("border:").number(t.border).raw("px solid ");
            appendColor(body_, t.borderColor);
            body_.raw(";");
        }
        if (t.background != rvNoColor) {
            body_.raw("background-color:");
            appendColor(body_, t.background);
            body_.raw(";");
        }
        if (t.widthType != RVTableWidthType::Auto && t.width > 0)
            body_.raw("width:").number(t.width).raw(t.widthType == RVTableWidthType::Percent ? "%;" : "px;");
        if (t.alignment == RVTableAlign::Center)
            body_.raw("margin-left:auto;margin-right:auto;");
        else if (t.alignment == RVTableAlign::Right)
            body_.raw("margin-left:auto;margin-right:0;");
        body_.raw("\">");
        if (int(t.columnWidths.size()) == columns
            && std::any_of(t.columnWidths.begin(), t.columnWidths.end(), [](int w) { return w > 0; })) {
            body_.raw("<colgroup>");
            for (const int w : t.columnWidths) {
                body_.raw("<col");
                if (w > 0)
                    body_.raw(" style=\"width:").number(w).raw("px\"");
                body_.raw(">");
            }
            body_.raw("</colgroup>");
        }
        // Which cell starts where; a browser leaves out the places a span covers by itself.
        std::vector<const RvfCell *> starts(std::size_t(rows) * std::size_t(columns), nullptr);
        for (const RvfCell &cell : t.cells)
            if (cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns)
                starts[std::size_t(cell.row) * std::size_t(columns) + std::size_t(cell.column)] = &cell;
        for (int r = 0; r < rows; ++r) {
            body_.raw("<tr>");
            for (int c = 0; c < columns; ++c)
                if (const RvfCell *cell = starts[std::size_t(r) * std::size_t(columns) + std::size_t(c)])
                    tableCell(t, *cell, rows - r, columns - c, collapse);
            body_.raw("</tr>");
        }
        body_.raw("</table>");
    }

    void cellBorder(const char *side, const RvfCellBorder &own, const RvfTable &t, bool anyOwn, bool collapse)
    {
        body_.raw("border-").raw(side).raw(":");
        // Without borders of its own a cell is ruled as the table is: hairlines between collapsed
        // cells, the table's width around separate ones.
        const RvfCellBorder b = anyOwn || t.border <= 0 ? own : RvfCellBorder{collapse ? 1 : t.border, t.borderColor};
        if (b.width > 0) {
            body_.number(b.width).raw("px solid ");
            appendColor(body_, b.color);
        } else {
            body_.raw("none");
        }
        body_.raw(";");
    }

    void tableCell(const RvfTable &t, const RvfCell &cell, int rowsLeft, int columnsLeft, bool collapse)
    {
        body_.raw("<td");
        const int rowSpan = std::clamp(cell.rowSpan, 1, rowsLeft), columnSpan = std::clamp(cell.columnSpan, 1, columnsLeft);
        if (columnSpan > 1)
            body_.raw(" colspan=\"").number(columnSpan).raw("\"");
        if (rowSpan > 1)
            body_.raw(" rowspan=\"").number(rowSpan).raw("\"");
        body_.raw(" style=\"padding:").number(std::max(t.cellPadding, 0)).raw("px;");
        const bool anyOwn = cell.left.width > 0 || cell.top.width > 0 || cell.right.width > 0 || cell.bottom.width > 0;
        cellBorder("left", cell.left, t, anyOwn, collapse);
        cellBorder("top", cell.top, t, anyOwn, collapse);
        cellBorder("right", cell.right, t, anyOwn, collapse);
        cellBorder("bottom", cell.bottom, t, anyOwn, collapse);
        if (cell.background != rvNoColor) {
            body_.raw("background-color:");
            appendColor(body_, cell.background);
            body_.raw(";");
        }
        body_.raw(cell.vAlign == RVCellVAlign::Center   ? "vertical-align:middle;"
                  : cell.vAlign == RVCellVAlign::Bottom ? "vertical-align:bottom;"
                                                        : "vertical-align:top;");
        if (cell.rowHeight != 0)
            body_.raw("height:").number(std::min(std::abs(cell.rowHeight), kRvfMaxObjectSide)).raw("px;");
        body_.raw("\">");
        blocks(cell.blocks);
        body_.raw("</td>");
    }

    QByteArray head()
    {
        XmlBytes out(4096);
        QString title = doc_.textDocument()->metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty())
            title = baseName_;
        out.raw("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>").text(title).raw("</title><style>");
        baseRules(out);
        const RVBackgroundPicture &background = doc_.backgroundPicture();
        bodyRule(out, doc_, background.shown() ? pictureUrl(webPicture(background.picture)) : QByteArray());
        for (std::size_t no = 0; no < usedText_.size(); ++no)
            if (usedText_[no])
                textStyleRule(out, int(no), sheet_.TextStyles[no]);
        for (std::size_t no = 0; no < usedParas_.size(); ++no)
            if (usedParas_[no])
                paraStyleRule(out, int(no), sheet_.ParaStyles[no]);
        for (const auto &[listNo, level] : usedLevels_)
            listLevelRule(out, listNo, level, sheet_.ListStyles[std::size_t(listNo)].levels[std::size_t(level)]);
        out.raw("</style></head><body>");
        return out.take();
    }

    const RVDocument &doc_;
    const TRVStyle &sheet_;
    QString path_, baseName_, folder_;
    HtmlPictures pictures_;
    std::vector<bool> usedText_, usedParas_;
    std::set<std::pair<int, int>> usedLevels_;
    std::set<QString> anchors_;
    int itemNo_ = 0;
    std::vector<HtmlPage::File> files_;
    QHash<QByteArray, QByteArray> fileIndex_; // picture bytes -> their address
    XmlBytes body_;
};

} // namespace

HtmlPage writeHtml(const RVDocument &doc, const QString &path, HtmlPictures pictures)
{
    return PageWriter(doc, path, pictures).write();
}

} // namespace rvformats
