#include "RtfWriter.h"

#include "RVProgress.h"

#include "RVCheckpointItems.h"
#include "RVDocument.h"
#include "RVEmbeddedItems.h"
#include "RVHorizontalLine.h"
#include "RVListMarkers.h"
#include "RVListTracker.h"
#include "RVPicture.h"
#include "RVTableProperties.h"
#include "RtfBackground.h"
#include "RtfCellPadding.h"
#include "RtfCodePages.h"
#include "RtfHorizontalLine.h"
#include "RtfLists.h"
#include "RtfPictureAlign.h"
#include "RtfStyleNames.h"
#include "RtfStyleLook.h"
#include "RvfContent.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <map>

namespace {

constexpr int kTwipsPerPixel = 15;
// The document's code page, that of the text of fonts of the default character set.
constexpr int kFallbackCodePage = 1251;

RVColor resolved(RVColor color)
{
    const QColor c = toQColor(color);
    return c.isValid() ? rvColor(c.red(), c.green(), c.blue()) : 0;
}

RVListKind listKindOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal: return RVListKind::Decimal;
    case QTextListFormat::ListLowerAlpha: return RVListKind::LowerAlpha;
    case QTextListFormat::ListUpperAlpha: return RVListKind::UpperAlpha;
    case QTextListFormat::ListLowerRoman: return RVListKind::LowerRoman;
    case QTextListFormat::ListUpperRoman: return RVListKind::UpperRoman;
    default: return RVListKind::Bullet;
    }
}

// RTF has blips for PNG, JPEG, DIBs and metafiles only; other pictures go as PNG made of their pixels
// (of the placeholder shown for them when they cannot be decoded), so that every reader shows them.
RVPicture withRtfBlip(const RVPicture &picture)
{
    switch (picture.kind) {
    case RVPictureKind::Png:
    case RVPictureKind::Jpeg:
    case RVPictureKind::Dib:
    case RVPictureKind::Wmf:
    case RVPictureKind::Emf: return picture;
    case RVPictureKind::Bmp:
    case RVPictureKind::Gif:
    case RVPictureKind::Svg: break;
    }
    QImage image = decodePicture(picture, kMaxPictureDecodedBytes);
    if (image.isNull())
        image = placeholderImage();
    RVPicture png = picture;
    png.kind = RVPictureKind::Png;
    png.data.clear();
    QBuffer buffer(&png.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (png.size.isEmpty())
        png.size = image.size();
    return png;
}

constexpr int kNoNumber = 255; // \levelnfc of a level without a marker

int levelFormatNumber(RVListKind kind)
{
    switch (kind) {
    case RVListKind::Decimal: return 0;
    case RVListKind::UpperRoman: return 1;
    case RVListKind::LowerRoman: return 2;
    case RVListKind::UpperAlpha: return 3;
    case RVListKind::LowerAlpha: return 4;
    case RVListKind::Bullet: break;
    }
    return 23;
}

class Writer
{
public:
    Writer(const RVDocument &doc, const QString &path, RVProgress *progress)
        : doc_(doc), style_(doc.style()), path_(path), lists_(doc.style().ListStyles), progress_(progress)
    {
        const QList<QTextFormat> formats = doc.textDocument()->allFormats();
        anyCheckpoints_ = std::any_of(formats.begin(), formats.end(),
                                      [](const QTextFormat &f) { return f.hasProperty(rvprop::CheckpointName); });
    }

    std::string run()
    {
        // Fonts, colours and styles are numbered as the body meets them, so the body is written first,
        // and a document read from the file numbers them alike when it is written again.
        std::string body;
        out_ = &body;
        frame(doc_.textDocument()->rootFrame(), 0);
        if (stopped_)
            return {};
        if (const std::optional<RVCheckpoint> end = endCheckpoint(*doc_.textDocument()))
            bookmarkEnd(bookmarkStart(*end));
        // The header and footer follow the page setup, but their styles are numbered after the body's.
        std::string parts;
        out_ = &parts;
        pageParts();
        if (fonts_.empty()) // \deff names a font even where no text does
            fontIndex(style_.TextStyles.front().fontName, style_.TextStyles.front().charset);

        std::string head = "{\\rtf1\\ansi\\ansicpg" + std::to_string(kFallbackCodePage) + "\\deff0\\uc1\r\n";
        std::string sheet;
        out_ = &sheet;
        styleSheet();
        std::string listTable;
        out_ = &listTable;
        listTables();
        // Some readers take a file without a generator for one of an old word processor's, whose
        // runs of blanks they narrow.
        listTable += "{\\*\\generator Tavlen;}\r\n";
        std::string doc;
        out_ = &doc;
        documentFormat();

        std::string fonts = "{\\fonttbl";
        out_ = &fonts;
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            put("{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(fonts_[i].second) + " ");
            escaped(fonts_[i].first, codePageOf(fonts_[i].second), Escape::Name);
            put(";}");
        }
        put("}\r\n");
        std::string colors = "{\\colortbl;";
        for (const RVColor c : colors_)
            colors += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue"
                      + std::to_string((c >> 16) & 0xFF) + ";";
        colors += "}\r\n";
        return head + fonts + colors + sheet + listTable + doc + parts + body + "}\r\n";
    }

private:
    void put(std::string_view s) { out_->append(s); }
    void put(int n) { out_->append(std::to_string(n)); }
    void word(std::string_view name, int n)
    {
        out_->push_back('\\');
        out_->append(name);
        out_->append(std::to_string(n));
    }

    static int codePageOf(int charset)
    {
        const int cp = rtfcp::codePageOfCharset(charset);
        return cp ? cp : kFallbackCodePage;
    }

    int fontIndex(const QString &name, int charset)
    {
        const auto key = std::make_pair(name, charset);
        const auto it = std::find(fonts_.begin(), fonts_.end(), key);
        if (it != fonts_.end())
            return int(it - fonts_.begin());
        fonts_.push_back(key);
        return int(fonts_.size() - 1);
    }

    // Colour table index (1-based; 0 is the reader's automatic colour).
    int colorIndex(RVColor color)
    {
        const RVColor c = resolved(color);
        const auto it = std::find(colors_.begin(), colors_.end(), c);
        if (it != colors_.end())
            return int(it - colors_.begin()) + 1;
        colors_.push_back(c);
        return int(colors_.size());
    }

    // Text with RTF's escapes. Characters beyond ASCII go as bytes of `codePage`, the one a reader
    // decodes them with, and as \u where it has none (or where `codePage` is 0: no code page applies).
    // A name (of a font, a style, a bookmark) or a field's instruction has none of the text's special
    // characters, and its ';' is a byte, as a ';' of its own ends a table's entry.
    enum class Escape { Text, Name };
    void escaped(QStringView text, int codePage, Escape kind = Escape::Text)
    {
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            switch (c) {
            case u'\\': put("\\\\"); continue;
            case u'{': put("\\{"); continue;
            case u'}': put("\\}"); continue;
            default: break;
            }
            if (kind == Escape::Name) {
                if (c == u';')
                    put("\\'3b");
                else if (c >= 0x20 && c < 0x80)
                    out_->push_back(char(c));
                else if (c >= 0x80)
                    nonAscii(c, codePage);
                continue;
            }
            switch (c) {
            case u'\t': put("\\tab "); continue;
            case 0x2028: put("\\line "); continue;
            case 0x00A0: put("\\~"); continue;
            case 0x00AD: put("\\-"); continue;
            case 0x2011: put("\\_"); continue;
            default: break;
            }
            if (c < 0x20)
                continue;
            if (c < 0x80)
                out_->push_back(char(c));
            else
                nonAscii(c, codePage);
        }
    }

    void nonAscii(char16_t c, int codePage)
    {
        char byte = '?';
        if (codePage != 0 && rtfcp::fromUnicode(codePage, c, byte)) {
            static const char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(byte);
            put("\\'");
            out_->push_back(hex[b >> 4]);
            out_->push_back(hex[b & 15]);
        } else {
            word("u", c > 0x7FFF ? int(c) - 0x10000 : int(c));
            out_->push_back('?'); // what readers without Unicode show (\uc1)
        }
    }

    // `ofStyle`: in the style sheet, whose highlight some readers let no run's own highlight override.
    void charProps(const RVTextStyle &s, bool ofStyle = false)
    {
        word("f", fontIndex(s.fontName, s.charset));
        word("fs", s.size * 2);
        if (s.bold) put("\\b");
        if (s.italic) put("\\i");
        if (s.underline) {
            switch (s.underlineType) {
            case RVUnderline::Single: put("\\ul"); break;
            case RVUnderline::Double: put("\\uldb"); break;
            case RVUnderline::Thick: put("\\ulth"); break;
            case RVUnderline::Dotted: put("\\uld"); break;
            case RVUnderline::Dashed: put("\\uldash"); break;
            case RVUnderline::DashDotted: put("\\uldashd"); break;
            case RVUnderline::Wavy: put("\\ulwave"); break;
            case RVUnderline::Words: put("\\ulw"); break;
            }
        }
        if (s.strikeOut) put("\\strike");
        if (s.caps == RVCaps::AllCaps) put("\\caps");
        if (s.caps == RVCaps::SmallCaps) put("\\scaps");
        if (resolved(s.color) != 0)
            word("cf", colorIndex(s.color));
        if (s.backColor != rvNoColor) {
            const int back = colorIndex(s.backColor);
            if (!ofStyle)
                word("highlight", back);
            word("chcbpat", back);
        }
        if (s.vShift == 50) put("\\super");
        else if (s.vShift == -50) put("\\sub");
        else if (s.vShift != 0) // in half-points, to the nearest, but never none
            word(s.vShift > 0 ? "up" : "dn", std::max(1, (std::abs(s.vShift) * s.size * 2 + 50) / 100));
        if (s.charSpacing != 0) word("expndtw", s.charSpacing * kTwipsPerPixel);
        if (s.charScale != 100) word("charscalex", s.charScale);
        put(" ");
    }

    void paraProps(const RVParaStyle &p)
    {
        switch (p.alignment) {
        case RVAlignment::Left: put("\\ql"); break;
        case RVAlignment::Right: put("\\qr"); break;
        case RVAlignment::Center: put("\\qc"); break;
        case RVAlignment::Justify: put("\\qj"); break;
        }
        word("li", p.leftIndent * kTwipsPerPixel);
        word("ri", p.rightIndent * kTwipsPerPixel);
        word("fi", p.firstIndent * kTwipsPerPixel);
        word("sb", p.spaceBefore * kTwipsPerPixel);
        word("sa", p.spaceAfter * kTwipsPerPixel);
        if (p.lineSpacing != 100) {
            word("sl", (p.lineSpacing * 240 + 99) / 100); // up: read back, the percentage is the same
            put("\\slmult1");
        }
        for (const RVTab &t : p.tabs) {
            switch (t.align) {
            case RVTabAlign::Center: put("\\tqc"); break;
            case RVTabAlign::Right: put("\\tqr"); break;
            case RVTabAlign::Decimal: put("\\tqdec"); break;
            case RVTabAlign::Left:
            case RVTabAlign::Bar: break;
            }
            switch (t.leader) {
            case RVTabLeader::Dots: put("\\tldot"); break;
            case RVTabLeader::Hyphens: put("\\tlhyph"); break;
            case RVTabLeader::Underline: put("\\tlul"); break;
            case RVTabLeader::Thick: put("\\tlth"); break;
            case RVTabLeader::Equals: put("\\tleq"); break;
            case RVTabLeader::None: break;
            }
            word(t.align == RVTabAlign::Bar ? "tb" : "tx", t.position * kTwipsPerPixel);
        }
        const RVBorder &b = p.border;
        if (b.style != RVBorderStyle::None) {
            const char *kind = b.style == RVBorderStyle::Double ? "\\brdrdb" : b.style == RVBorderStyle::Thick ? "\\brdrth" : "\\brdrs";
            const std::pair<bool, std::pair<const char *, int>> sides[] = {
                {b.top, {"\\brdrt", b.offsetTop}}, {b.left, {"\\brdrl", b.offsetLeft}},
                {b.bottom, {"\\brdrb", b.offsetBottom}}, {b.right, {"\\brdrr", b.offsetRight}}};
            for (const auto &[drawn, side] : sides) {
                if (!drawn)
                    continue;
                put(side.first);
                put(kind);
                word("brdrw", b.width * kTwipsPerPixel);
                word("brdrcf", colorIndex(b.color));
                word("brsp", side.second * kTwipsPerPixel);
            }
        }
        if (p.backColor != rvNoColor)
            word("cbpat", colorIndex(p.backColor));
        if (p.keepWithNext) put("\\keepn");
        if (p.keepLinesTogether) put("\\keep");
        if (p.pageBreakBefore) put("\\pagebb");
        put(" ");
    }

    // Text of a link style written without a link reads back in a style of its look that is no
    // link's: the first such of the sheet, else the first style of that look, so that all the text
    // of one look reads back in one style, as it is written again.
    int linklessStyle(int no)
    {
        if (!style_.TextStyles[std::size_t(no)].jump)
            return no;
        if (linklessStyles_.empty())
            linklessStyles_.assign(style_.TextStyles.size(), -1);
        int &found = linklessStyles_[std::size_t(no)];
        if (found >= 0)
            return found;
        const RVTextStyle &link = style_.TextStyles[std::size_t(no)];
        for (std::size_t i = 0; i < style_.TextStyles.size(); ++i) {
            const RVTextStyle &other = style_.TextStyles[i];
            if (!rvformats::sameLookInRtf(other, link))
                continue;
            if (found < 0)
                found = int(i);
            if (!other.jump) {
                found = int(i);
                break;
            }
        }
        return found;
    }

    // The number of a style in the file. The style sheet lists the styles the body uses, numbered as
    // it first uses them: a document read from the file numbers them alike when it is written again.
    int styleNumber(bool text, int no)
    {
        std::vector<int> &numbers = text ? textNumbers_ : paraNumbers_;
        if (numbers.empty())
            numbers.assign(text ? style_.TextStyles.size() : style_.ParaStyles.size(), -1);
        int &number = numbers[std::size_t(no)];
        if (number < 0) {
            number = int(listed_.size());
            listed_.push_back({text, no});
        }
        return number;
    }

    void styleSheet()
    {
        const rvformats::RtfStyleNames names = rvformats::rtfStyleNames(style_, listed_);
        put("{\\stylesheet");
        for (std::size_t i = 0; i < listed_.size(); ++i) {
            const rvformats::RtfStyleRef &ref = listed_[i];
            if (ref.text) {
                put("{\\*");
                word("cs", int(i));
                put("\\additive");
                charProps(style_.TextStyles[std::size_t(ref.no)], true);
            } else {
                put("{");
                word("s", int(i));
                paraProps(style_.ParaStyles[std::size_t(ref.no)]);
            }
            escaped((ref.text ? names.text : names.paragraph)[std::size_t(ref.no)], 0, Escape::Name);
            put(";}");
        }
        put("}\r\n");
    }

    // The list style a Qt list shows; lists made in the editor without one get one here.
    int listStyleOf(const QTextList *list)
    {
        const QTextListFormat f = list->format();
        if (f.hasProperty(rvprop::ListStyleNo)) {
            const int no = f.intProperty(rvprop::ListStyleNo);
            if (no >= 0 && std::size_t(no) < lists_.size())
                return no;
        }
        RVListStyle made;
        made.name = QStringLiteral("List");
        RVListLevel level;
        level.kind = listKindOf(f.style());
        level.prefix = f.numberPrefix();
        level.suffix = f.numberSuffix().isEmpty() && level.kind != RVListKind::Bullet ? QStringLiteral(".") : f.numberSuffix();
        made.levels.push_back(level);
        for (std::size_t i = 0; i < lists_.size(); ++i)
            if (lists_[i].levels == made.levels)
                return int(i);
        lists_.push_back(made);
        return int(lists_.size() - 1);
    }

    int listTableIndex(int listStyleNo)
    {
        const auto it = std::find(usedLists_.begin(), usedLists_.end(), listStyleNo);
        if (it != usedLists_.end())
            return int(it - usedLists_.begin()) + 1;
        usedLists_.push_back(listStyleNo);
        return int(usedLists_.size());
    }

    // The \ls number of a paragraph's list. Paragraphs of a list style share one override; a list
    // that numbers afresh where a reader would go on gets one of its own that says where it starts.
    int listOverride(const QTextList *list, const RVListPlace &place, bool restarts)
    {
        if (restarts && !restartOverrides_.count(list)) {
            overrides_.push_back({listTableIndex(place.listNo), place.level});
            restartOverrides_[list] = int(overrides_.size());
        }
        if (const auto it = restartOverrides_.find(list); it != restartOverrides_.end())
            return it->second;
        if (const auto it = baseOverrides_.find(place.listNo); it != baseOverrides_.end())
            return it->second;
        overrides_.push_back({listTableIndex(place.listNo), -1});
        return baseOverrides_[place.listNo] = int(overrides_.size());
    }

    void listTables()
    {
        if (usedLists_.empty())
            return;
        put("{\\*\\listtable");
        for (std::size_t i = 0; i < usedLists_.size(); ++i) {
            const RVListStyle &list = lists_[std::size_t(usedLists_[i])];
            put("{\\list");
            word("listtemplateid", int(i) + 1);
            for (std::size_t n = 0; n < list.levels.size(); ++n) {
                const RVListLevel &l = list.levels[n];
                const bool bullet = l.kind == RVListKind::Bullet;
                const int nfc = bullet && rtflists::bulletLevelText(l).isEmpty() ? kNoNumber : levelFormatNumber(l.kind);
                put("{\\listlevel");
                word("levelnfc", nfc);
                word("levelnfcn", nfc);
                put("\\leveljc0");
                word("levelstartat", bullet ? 1 : l.startFrom);
                const rtflists::LevelText text =
                    bullet ? rtflists::LevelText{rtflists::bulletLevelText(l), {}} : rtflists::numberedLevelText(l, int(n));
                put("{\\leveltext");
                const auto hexByte = [this](int v) {
                    static const char hex[] = "0123456789abcdef";
                    put("\\'");
                    out_->push_back(hex[(v >> 4) & 15]);
                    out_->push_back(hex[v & 15]);
                };
                hexByte(int(std::min<qsizetype>(text.text.size(), 255)));
                for (const QChar c : text.text) {
                    if (c.unicode() < 0x20) // the level placeholders, and what no name may hold
                        hexByte(c.unicode());
                    else
                        escaped(QStringView(&c, 1), 0, Escape::Name);
                }
                put(";}{\\levelnumbers");
                for (const char at : text.numbers)
                    hexByte(static_cast<unsigned char>(at));
                put(";}");
                if (l.kind == RVListKind::Bullet)
                    word("f", fontIndex(l.bulletFont, rvDefaultCharset));
                word("fi", l.firstIndent * kTwipsPerPixel);
                word("li", l.leftIndent * kTwipsPerPixel);
                put("}");
            }
            word("listid", int(i) + 1);
            put("}");
        }
        put("}\r\n{\\*\\listoverridetable");
        for (std::size_t i = 0; i < overrides_.size(); ++i) {
            const ListOverride &o = overrides_[i];
            put("{\\listoverride");
            word("listid", o.listId);
            if (o.restartLevel < 0) {
                put("\\listoverridecount0");
            } else {
                // Readers take one or nine levels; those before the restarted one stay as they are.
                const int count = o.restartLevel == 0 ? 1 : 9;
                const RVListStyle &list = lists_[std::size_t(usedLists_[std::size_t(o.listId - 1)])];
                const int start = o.restartLevel < int(list.levels.size()) ? list.levels[std::size_t(o.restartLevel)].startFrom : 1;
                word("listoverridecount", count);
                for (int level = 0; level < count; ++level) {
                    put("{\\lfolevel");
                    if (level == o.restartLevel) {
                        put("\\listoverridestartat");
                        word("levelstartat", start);
                    }
                    put("}");
                }
            }
            word("ls", int(i) + 1);
            put("}");
        }
        put("}\r\n");
    }

    void documentFormat()
    {
        const RVPageSetup &p = doc_.pageSetup();
        word("paperw", p.paperWidth);
        word("paperh", p.paperHeight);
        word("margl", p.leftMargin);
        word("margr", p.rightMargin);
        word("margt", p.topMargin);
        word("margb", p.bottomMargin);
        background();
        put("\r\n");
    }

    // A first page of its own (\titlepg) has both its parts, as RTF knows no first page that keeps
    // the other pages' footer: one it takes from them is written as its own. One without paragraphs
    // is no group, so that a reader shows none.
    void pageParts()
    {
        const bool titlePage = doc_.pagePart(RVPagePart::FirstHeader) || doc_.pagePart(RVPagePart::FirstFooter);
        if (titlePage) // a section property, before the section's parts
            put("\\titlepg\r\n");
        using Group = std::pair<RVPagePart, std::string_view>;
        for (const auto &[part, name] : {Group{RVPagePart::Header, "{\\header"}, Group{RVPagePart::Footer, "{\\footer"}})
            if (const RVEmbeddedContent &content = doc_.pagePart(part))
                pagePart(name, *content);
        if (!titlePage)
            return;
        for (const auto &[part, name] : {Group{RVPagePart::Header, "{\\headerf"}, Group{RVPagePart::Footer, "{\\footerf"}})
            if (const RVEmbeddedContent &content = doc_.pagePartOn(part, 1); content && !content->blocks.empty())
                pagePart(name, *content);
    }

    void pagePart(std::string_view group, const RvfContent &content)
    {
        put(group);
        embeddedParagraphs(content, false);
        put("}\r\n");
    }

    // The page background is a shape filled with the colour, or with the picture over the colour.
    void background()
    {
        const RVBackgroundPicture &picture = doc_.backgroundPicture();
        const bool hasPicture = picture.shown();
        if (doc_.background() == rvNoColor && !hasPicture)
            return;
        put("{\\*\\background{\\shp{\\*\\shpinst");
        if (doc_.background() != rvNoColor)
            shapeProperty("fillColor", std::to_string(resolved(doc_.background())));
        if (hasPicture) {
            const rtfbackground::Fill fill = rtfbackground::fillOf(picture.position);
            shapeProperty("fillType", std::to_string(fill.type));
            if (fill.type == rtfbackground::kFillTexture)
                shapeProperty("fillShape", fill.tilesMoveWithPage ? "1" : "0");
            if (fill.ownPosition)
                shapeProperty(rtfbackground::kPositionProperty, fill.ownPosition);
            put("{\\sp{\\sn fillBlip}{\\sv ");
            RVPicture shown = picture.picture;
            shown.size = declaredSize(shown); // a background is drawn at its own size
            pictureGroup(shown);
            put("}}");
        }
        put("}}}\\viewbksp1");
    }

    void shapeProperty(std::string_view name, std::string_view value)
    {
        put("{\\sp{\\sn ");
        put(name);
        put("}{\\sv ");
        put(value);
        put("}}");
    }

    static bool metafile(const RVPicture &p) { return p.kind == RVPictureKind::Wmf || p.kind == RVPictureKind::Emf; }

    // ------------------------------------------------------------------------------------------

    // Qt keeps a paragraph before every table, also where a table opens the document or a cell. Left
    // empty and plain there, it is no paragraph of the text, which other readers would show; unless
    // a file read had an empty paragraph of its own there.
    static bool onlyOpensTable(const QTextBlock &b, const QTextFrame *next)
    {
        const QTextBlockFormat format = b.blockFormat();
        return qobject_cast<const QTextTable *>(next) && b.length() <= 1 && !b.textList()
               && !(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
               && !format.boolProperty(rvprop::OwnParagraphBeforeTable) && !checkpointOf(b.charFormat());
    }

    void frame(const QTextFrame *f, int depth)
    {
        RVListTracker lists;
        const qint64 total = doc_.textDocument()->characterCount();
        int sinceReport = 0;
        auto it = f->begin();
        if (!it.atEnd() && !it.currentFrame()) {
            auto next = it;
            if (!(++next).atEnd() && onlyOpensTable(it.currentBlock(), next.currentFrame()))
                it = next;
        }
        for (; !it.atEnd(); ++it) {
            if (f == doc_.textDocument()->rootFrame() && ++sinceReport == kBlocksPerReport) {
                sinceReport = 0;
                stopped_ = !keepGoing(progress_, it.currentBlock().isValid() ? it.currentBlock().position() : 0, total);
                if (stopped_)
                    return;
            }
            if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
                this->table(table, depth + 1);
            } else if (const QTextFrame *child = it.currentFrame()) {
                frame(child, depth);
            } else {
                block(it.currentBlock(), depth, "\\par", lists);
            }
        }
    }

    void paragraphStart(int depth, int paraNo)
    {
        put("\\pard\\plain");
        if (depth > 0) {
            put("\\intbl");
            word("itap", depth);
        }
        word("s", styleNumber(false, paraNo));
        paraProps(style_.ParaStyles[std::size_t(paraNo)]);
    }

    // A paragraph is one RTF paragraph, but for its horizontal lines: each is a paragraph of its own
    // (see RtfHorizontalLine.h), and the text around one goes into paragraphs before and after it.
    // The last of them ends with `end`.
    void block(const QTextBlock &b, int depth, std::string_view end, RVListTracker &lists)
    {
        const QTextBlockFormat bf = b.blockFormat();
        const int paraNo = std::clamp(paraStyleNo(bf), 0, int(style_.ParaStyles.size()) - 1);
        const RVParaStyle &p = style_.ParaStyles[std::size_t(paraNo)];
        if ((bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && !p.pageBreakBefore)
            put("\\page\r\n");
        checkpointStarts_.clear();
        if (anyCheckpoints_)
            checkpointStarts_ = rvcheckpoints::startsIn(b);
        bool open = false; // a paragraph of text is being written
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            any = true;
            const std::optional<RVHorizontalLine> line = horizontalLineOf(frag.charFormat());
            if (!line) {
                if (!open)
                    textParagraphStart(b, depth, paraNo, lists);
                open = true;
                fragment(frag);
                continue;
            }
            for (int i = 0; i < frag.length(); ++i) {
                closeRun();
                if (open)
                    put("\\par\r\n");
                open = false;
                horizontalLine(*line, depth, paraNo, frag.position() + i, frag.charFormat());
                ++itemNo_;
                auto next = it;
                const bool last = i + 1 == frag.length() && (++next).atEnd();
                put(last ? end : std::string_view("\\par"));
                put("\r\n");
            }
        }
        closeRun();
        if (any && !open)
            return; // the last line ended the paragraph
        if (!any) {
            textParagraphStart(b, depth, paraNo, lists);
            bookmarkEnd(bookmarkAt(b.position(), b.charFormat()));
            ++itemNo_; // an empty paragraph is one empty text item
        }
        put(end);
        put("\r\n");
    }

    // A checkpoint is a bookmark round the first piece of its item (a run split by formatting is
    // written as runs; the reader ends the item where the bookmark ends).
    std::optional<RVCheckpoint> bookmarkStart(const RVCheckpoint &checkpoint)
    {
        bookmarkEdge("bkmkstart", checkpoint);
        return checkpoint;
    }
    void bookmarkEnd(const std::optional<RVCheckpoint> &checkpoint)
    {
        if (checkpoint)
            bookmarkEdge("bkmkend", *checkpoint);
    }
    void bookmarkEdge(const char *edge, const RVCheckpoint &checkpoint)
    {
        put("{\\*\\");
        put(edge);
        put(" ");
        escaped(checkpoint.name, 0, Escape::Name);
        put("}");
    }

    // The start of the bookmark of the checkpoint whose item starts at `position` of the paragraph
    // being written; its checkpoint, whose end the caller writes after the item's piece.
    std::optional<RVCheckpoint> bookmarkAt(int position, const QTextFormat &format)
    {
        if (std::find(checkpointStarts_.begin(), checkpointStarts_.end(), position) == checkpointStarts_.end())
            return std::nullopt;
        const std::optional<RVCheckpoint> checkpoint = checkpointOf(format);
        return checkpoint ? bookmarkStart(*checkpoint) : std::nullopt;
    }

    void horizontalLine(const RVHorizontalLine &line, int depth, int paraNo, int position, const QTextFormat &format)
    {
        paragraphStart(depth, paraNo);
        const std::optional<RVCheckpoint> checkpoint = bookmarkAt(position, format);
        put("{\\*");
        word(rtfhline::kMarker, line.width);
        put("}\\brdrb");
        const rtfhline::Border border = rtfhline::borderOf(line.width);
        put(border.thick ? "\\brdrth" : "\\brdrs");
        word("brdrw", border.twips);
        word("brdrcf", colorIndex(line.color));
        put(" ");
        bookmarkEnd(checkpoint);
    }

    // The start of a paragraph of text: its formatting, its list and its list marker.
    void textParagraphStart(const QTextBlock &b, int depth, int paraNo, RVListTracker &lists)
    {
        paragraphStart(depth, paraNo);
        if (QTextList *list = b.textList()) {
            const int level = list->format().hasProperty(rvprop::ListLevel) ? list->format().intProperty(rvprop::ListLevel) : 0;
            const int listNo = listStyleOf(list);
            const RVListPlace place{listNo, level};
            word("ls", listOverride(list, place, lists.restarts(place, list)));
            lists.pass(place, list);
            word("ilvl", level);
            // The marker as text, for readers without lists.
            const auto &levels = lists_[std::size_t(listNo)].levels;
            const RVListLevel *l = levels.empty() ? nullptr : &levels[std::size_t(std::clamp(level, 0, int(levels.size()) - 1))];
            const bool bullet = l && l->kind == RVListKind::Bullet;
            const QString marker = bullet ? rtflists::bulletLevelText(*l) : listNumbers_.markerOf(b);
            if (marker.isEmpty())
                return;
            put("{\\listtext\\plain ");
            if (bullet) {
                word("f", fontIndex(l->bulletFont, rvDefaultCharset));
                put(" ");
            }
            escaped(marker, bullet ? kFallbackCodePage : 0);
            put("\\tab}");
        }
    }

    void closeRun()
    {
        if (openRun_)
            put(openRun_->link.isEmpty() ? "}" : "}}}");
        openRun_.reset();
    }

    // A fragment's text as written: what is no text (control characters, the object character of no
    // object) has no place there.
    static QString textOf(QString text)
    {
        text.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter; });
        return text;
    }

    void fragment(const QTextFragment &frag)
    {
        const QTextCharFormat f = frag.charFormat();
        if (f.objectType() != QTextFormat::NoObject) {
            // Hidden text ends the run before it only where it writes a run of its own: written as
            // nothing, the text on both sides reads back as one run, and next to hidden text it
            // reads back as one piece with it.
            if (!isHiddenText(f) || checkpointOf(f))
                closeRun();
            // Qt joins neighbouring objects of one format into one fragment; each is an item.
            for (int i = 0; i < frag.length(); ++i) {
                ++itemNo_;
                const std::optional<RVCheckpoint> checkpoint = bookmarkAt(frag.position() + i, f);
                object(f);
                bookmarkEnd(checkpoint);
            }
            return;
        }
        textRun(f, textOf(frag.text()), frag.position());
    }

    // A run of text; `position` is where it starts in the paragraph being written, for its bookmark,
    // or -1 for text in a note, a page part or hidden text, which has none.
    void textRun(const QTextCharFormat &f, const QString &text, int position, bool hidden = false)
    {
        const int itemNo = itemNo_++;
        if (text.isEmpty())
            return;
        const bool bookmarked = position >= 0
                                && std::find(checkpointStarts_.begin(), checkpointStarts_.end(), position)
                                       != checkpointStarts_.end();
        if (bookmarked)
            closeRun();
        const std::optional<RVCheckpoint> checkpoint = bookmarked ? bookmarkAt(position, f) : std::nullopt;
        int no = std::clamp(textStyleNo(f), 0, int(style_.TextStyles.size()) - 1);
        QString target = f.stringProperty(rvprop::Tag);
        if (style_.TextStyles[std::size_t(no)].jump && !target.isEmpty()) {
            QString extras;
            if (doc_.OnWriteHyperlink)
                doc_.OnWriteHyperlink(itemNo, f, RVSaveFormat::RTF, target, extras);
        } else {
            target.clear();
        }
        // A field instruction holds no control characters: a target of nothing else is no link.
        target.removeIf([](QChar c) { return c.unicode() < 0x20; });
        if (target.isEmpty())
            no = linklessStyle(no);
        const RVTextStyle &s = style_.TextStyles[std::size_t(no)];
        if (!openRun_ || openRun_->style != no || openRun_->link != target || openRun_->hidden != hidden) {
            closeRun();
            if (!target.isEmpty()) {
                QString inst = target;
                inst.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
                put("{\\field{\\*\\fldinst HYPERLINK \"");
                escaped(inst, 0, Escape::Name);
                put("\"}{\\fldrslt ");
            }
            // Each run is a group: readers that keep a run's formatting to the paragraph's end, and
            // lose the paragraph mark with a superscript one, see it end with its text.
            put("{");
            word("cs", styleNumber(true, no));
            charProps(s);
            if (hidden)
                put("\\v ");
            openRun_ = OpenRun{no, target, hidden};
        }
        escaped(text, codePageOf(s.charset));
        if (checkpoint) {
            closeRun();
            bookmarkEnd(checkpoint);
        }
    }

    // The content of a note or a page part: its paragraphs, the last without a paragraph mark of its
    // own (the group's end ends it). A note's first paragraph starts with the note's number, for
    // readers that show it there.
    void embeddedParagraphs(const RvfContent &content, bool noteNumber)
    {
        const int itemNoOfBody = itemNo_; // the body's items are numbered without the notes'
        bool first = true;
        for (const RvfBlock &b : content.blocks) {
            closeRun();
            if (!first)
                put("\\par\r\n");
            paragraphStart(0, std::clamp(b.paragraph.paraNo, 0, int(style_.ParaStyles.size()) - 1));
            if (first && noteNumber)
                put("{\\super\\chftn}");
            first = false;
            embeddedItems(b.paragraph.items, false);
        }
        closeRun();
        // The group's end ends only a paragraph with something written in it: an empty last one
        // needs its mark.
        if (!content.blocks.empty()
            && std::all_of(content.blocks.back().paragraph.items.begin(), content.blocks.back().paragraph.items.end(),
                           [](const RvfItem &item) { return writtenAsNothing(item, false); }))
            put("\\par");
        itemNo_ = itemNoOfBody;
    }

    // Whether embeddedItems writes nothing of an item (`hidden`: one of hidden text).
    static bool writtenAsNothing(const RvfItem &item, bool hidden)
    {
        switch (item.kind) {
        case RvfItem::Text:
            return textOf(item.text).isEmpty();
        case RvfItem::Picture:
        case RvfItem::PageField:
            return false;
        case RvfItem::HiddenText:
            return hidden || !item.embedded.content
                   || std::all_of(item.embedded.content->blocks.begin(), item.embedded.content->blocks.end(),
                                  [](const RvfBlock &b) {
                                      return std::all_of(b.paragraph.items.begin(), b.paragraph.items.end(),
                                                         [](const RvfItem &inner) { return writtenAsNothing(inner, true); });
                                  });
        case RvfItem::Control:
        case RvfItem::HorizontalLine:
        case RvfItem::Note:
            return true;
        }
        return true;
    }

    void embeddedItems(const std::vector<RvfItem> &items, bool hidden)
    {
        for (const RvfItem &item : items) {
            switch (item.kind) {
            case RvfItem::Text: {
                QTextCharFormat f = style_.charFormat(item.styleNo);
                f.setProperty(rvprop::Tag, item.tag);
                textRun(f, textOf(item.text), -1, hidden);
                break;
            }
            case RvfItem::Picture:
                closeRun();
                if (hidden)
                    put("{\\v ");
                pictureGroup(item.picture);
                if (hidden)
                    put("}");
                break;
            case RvfItem::HiddenText:
                if (item.embedded.content && !hidden)
                    hiddenText(*item.embedded.content);
                break;
            case RvfItem::PageField: {
                closeRun();
                const int no = linklessStyle(std::clamp(item.styleNo, 0, int(style_.TextStyles.size()) - 1));
                // The look stands before the field: a reader takes the field's look where its result starts.
                put("{");
                word("cs", styleNumber(true, no));
                charProps(style_.TextStyles[std::size_t(no)]);
                put(item.field == RVPageField::PageCount ? "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}}"
                                                         : "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}");
                break;
            }
            case RvfItem::Control:
            case RvfItem::HorizontalLine:
                break; // of a note or page part, RTF keeps the text and pictures
            case RvfItem::Note:
                break; // none stands in another: the readers refuse them
            }
        }
    }

    static bool isHiddenText(const QTextCharFormat &f) { return embeddedContentOf(f) && !noteKindOf(f); }

    // Every piece is a group of its own that says it is hidden, and a reader joins hidden pieces
    // next to each other: hidden text is written as the runs of its pieces, which go on from the
    // hidden text before it (what stood between, written as nothing, separates nothing read back).
    void hiddenText(const RvfContent &content)
    {
        for (const RvfBlock &b : content.blocks)
            embeddedItems(b.paragraph.items, true);
    }

    void note(RVNoteKind kind, const RvfContent &content)
    {
        put("{\\super\\chftn}{\\footnote");
        if (kind == RVNoteKind::Endnote)
            put("\\ftnalt");
        embeddedParagraphs(content, true);
        put("}");
    }

    void object(const QTextCharFormat &f)
    {
        if (f.isImageFormat()) {
            picture(f.toImageFormat());
            return;
        }
        if (const RVEmbeddedContent content = embeddedContentOf(f)) {
            if (const std::optional<RVNoteKind> kind = noteKindOf(f))
                note(*kind, *content);
            else
                hiddenText(*content);
            return;
        }
        if (f.objectType() == rvobject::Control) {
            const QString cls = f.stringProperty(rvobject::ControlClass);
            QString out = QStringLiteral("\\plain\\b (") + cls + QLatin1Char(')');
            if (doc_.OnSaveComponentToFile)
                doc_.OnSaveComponentToFile(path_, f, RVSaveFormat::RTF, out);
            // The control's text resets the formatting; the group keeps that from the text after it.
            put("{");
            put(out.toStdString());
            put("}");
        }
    }

    void picture(const QTextImageFormat &f)
    {
        std::optional<RVPicture> pic = pictureOf(f);
        if (!pic) {
            // An image placed without its file bytes: written as PNG.
            const QImage image = doc_.textDocument()->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            if (image.isNull())
                return;
            RVPicture made;
            QBuffer buffer(&made.data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            made.size = QSize(int(f.width()), int(f.height()));
            if (made.size.isEmpty())
                made.size = image.size();
            pic = made;
        }
        pictureGroup(*pic);
    }

    void pictureGroup(const RVPicture &original)
    {
        const RVPicture pic = withRtfBlip(original);
        put("{\\pict");
        if (const char *align = rtfpicture::alignName(pic.align)) {
            put("{\\*\\picprop{\\sp{\\sn ");
            put(rtfpicture::kAlignProperty);
            put("}{\\sv ");
            put(align);
            put("}}}");
        }
        switch (pic.kind) {
        case RVPictureKind::Png: put("\\pngblip"); break;
        case RVPictureKind::Jpeg: put("\\jpegblip"); break;
        case RVPictureKind::Dib: put("\\dibitmap0"); break;
        case RVPictureKind::Wmf: put("\\wmetafile8"); break;
        case RVPictureKind::Emf: put("\\emfblip"); break;
        case RVPictureKind::Bmp:
        case RVPictureKind::Gif:
        case RVPictureKind::Svg: break; // withRtfBlip made them PNG
        }
        const QSize size = pic.size;
        // A metafile's own size is in hundredths of a millimetre, a bitmap's in pixels.
        word("picw", metafile(pic) ? size.width() * 2646 / 100 : size.width());
        word("pich", metafile(pic) ? size.height() * 2646 / 100 : size.height());
        word("picwgoal", size.width() * kTwipsPerPixel);
        word("pichgoal", size.height() * kTwipsPerPixel);
        put("\r\n");
        static const char hex[] = "0123456789abcdef";
        qsizetype col = 0;
        for (const char c : std::as_const(pic.data)) {
            const auto b = static_cast<unsigned char>(c);
            out_->push_back(hex[b >> 4]);
            out_->push_back(hex[b & 15]);
            if (++col % 64 == 0)
                put("\r\n");
        }
        put("}");
    }

    void table(const QTextTable *t, int depth)
    {
        const QTextTableFormat tf = t->format();
        const int columns = t->columns();
        std::vector<int> right(std::size_t(columns), 0);
        const auto widths = tf.columnWidthConstraints();
        const RVPageSetup &page = doc_.pageSetup();
        const int textWidth = std::max(1440, page.paperWidth - page.leftMargin - page.rightMargin) / std::max(1, depth);
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            // Whole pixels, which is what a reader keeps: the file written again is the same.
            int w = textWidth / columns / kTwipsPerPixel * kTwipsPerPixel;
            if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
                w = int(widths[c].rawValue()) * kTwipsPerPixel;
            x += std::max(w, 1);
            right[std::size_t(c)] = x;
        }
        const std::string cellEnd = depth > 1 ? "\\nestcell" : "\\cell";
        for (int r = 0; r < t->rows(); ++r) {
            std::string rowDef;
            std::string *body = out_;
            out_ = &rowDef;
            put("\\trowd");
            rowProps(*t, r);
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = t->cellAt(r, c);
                const int span = std::max(1, cell.columnSpan() - (c - cell.column()));
                if (cell.row() < r)
                    put("\\clvmrg");
                else if (cell.rowSpan() > 1)
                    put("\\clvmgf");
                cellBorders(cell.format().toTableCellFormat());
                cellVerticalAlignment(rvtable::cellProps(*t, cell).vAlign);
                cellPadding(cell.format(), tf.cellPadding());
                c += span;
                word("cellx", right[std::size_t(std::min(c, columns) - 1)]);
            }
            out_ = body;
            if (depth == 1) {
                put("\\pard");
                put(rowDef);
                put("\r\n");
            }
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = t->cellAt(r, c);
                const int span = std::max(1, cell.columnSpan() - (c - cell.column()));
                if (cell.row() < r) {
                    // The lower part of a vertically merged cell: an empty cell.
                    put("\\pard\\intbl");
                    word("itap", depth);
                    put(cellEnd);
                    put("\r\n");
                } else {
                    cellContent(cell, depth, cellEnd);
                }
                c += span;
            }
            if (depth == 1) {
                put("{");
                put(rowDef);
                put("\\row}\r\n");
            } else {
                put("{\\*\\nesttableprops");
                put(rowDef);
                put("\\nestrow}{\\nonesttables\\par}\r\n");
            }
        }
    }

    void cellContent(const QTextTableCell &cell, int depth, const std::string &cellEnd)
    {
        // The last paragraph of a cell ends with the cell mark instead of \par.
        std::vector<std::pair<QTextBlock, const QTextTable *>> parts;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (const auto *nested = qobject_cast<const QTextTable *>(it.currentFrame()))
                parts.emplace_back(QTextBlock(), nested);
            else if (!it.currentFrame())
                parts.emplace_back(it.currentBlock(), nullptr);
        }
        if (parts.size() > 1 && onlyOpensTable(parts[0].first, parts[1].second))
            parts.erase(parts.begin());
        RVListTracker lists;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            if (parts[i].second)
                table(parts[i].second, depth + 1);
            else
                block(parts[i].first, depth, last ? std::string_view(cellEnd) : std::string_view("\\par"), lists);
        }
        if (parts.empty() || parts.back().second) {
            put("\\pard\\intbl");
            word("itap", depth);
            put(cellEnd);
            put("\r\n");
        }
    }

    // What a row definition says of its table and of the row itself.
    void rowProps(const QTextTable &t, int row)
    {
        const RVTableProps p = rvtable::tableProps(t.format());
        word("trgaph", p.cellPadding * kTwipsPerPixel);
        // \trgaph is the padding left and right; readers that know more take every side from these.
        padding(false, {p.cellPadding, p.cellPadding, p.cellPadding, p.cellPadding});
        if (p.cellSpacing > 0) // half the distance between two cells, in twips
            for (const char *side : {"l", "t", "r", "b"}) {
                word(std::string("trspd") + side, p.cellSpacing * kTwipsPerPixel / 2);
                word(std::string("trspdf") + side, 3);
            }
        if (p.alignment == RVTableAlign::Center)
            put("\\trqc");
        else if (p.alignment == RVTableAlign::Right)
            put("\\trqr");
        if (p.widthType == RVTableWidthType::Fixed) {
            word("trftsWidth", 3);
            word("trwWidth", p.width * kTwipsPerPixel);
        } else if (p.widthType == RVTableWidthType::Percent) {
            word("trftsWidth", 2);
            word("trwWidth", p.width * 50);
        }
        if (p.borderWidth > 0)
            for (const char *side : {"\\trbrdrt", "\\trbrdrl", "\\trbrdrb", "\\trbrdrr"}) {
                put(side);
                put("\\brdrs");
                word("brdrw", p.borderWidth * kTwipsPerPixel);
                word("brdrcf", colorIndex(p.borderColor));
            }
        if (p.backColor != rvNoColor)
            word("trcbpat", colorIndex(p.backColor));
        for (int c = 0; c < t.columns(); ++c)
            if (const QTextTableCell cell = t.cellAt(row, c); cell.row() == row) {
                if (const int h = rvtable::signedRowHeight(rvtable::rowProps(cell.format().toTableCellFormat())))
                    word("trrh", h * kTwipsPerPixel);
                break;
            }
    }

    void padding(bool cell, const std::array<int, 4> &pixels)
    {
        for (const rtfpadding::Side side : {rtfpadding::Left, rtfpadding::Top, rtfpadding::Right, rtfpadding::Bottom}) {
            word(rtfpadding::valueWord(side, cell), pixels[side] * kTwipsPerPixel);
            word(rtfpadding::unitWord(side, cell), 3);
        }
    }

    // A cell's own padding, all four sides where it has any (the table's on the sides it lacks).
    void cellPadding(const QTextFormat &f, qreal tablePadding)
    {
        const QTextFormat::Property sides[] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                                               QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
        if (std::none_of(std::begin(sides), std::end(sides), [&](auto side) { return f.hasProperty(side); }))
            return;
        std::array<int, 4> pixels{};
        for (std::size_t side = 0; side < 4; ++side)
            pixels[side] = int(f.hasProperty(sides[side]) ? f.doubleProperty(sides[side]) : tablePadding);
        padding(true, pixels);
    }

    void cellVerticalAlignment(RVCellVAlign align)
    {
        if (align == RVCellVAlign::Center)
            put("\\clvertalc");
        else if (align == RVCellVAlign::Bottom)
            put("\\clvertalb");
    }

    void cellBorders(const QTextTableCellFormat &f)
    {
        const struct {
            const char *name;
            qreal width;
            QTextFrameFormat::BorderStyle style;
            QBrush brush;
        } sides[] = {{"\\clbrdrt", f.topBorder(), f.topBorderStyle(), f.topBorderBrush()},
                     {"\\clbrdrl", f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush()},
                     {"\\clbrdrb", f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush()},
                     {"\\clbrdrr", f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush()}};
        for (const auto &s : sides) {
            if (s.width <= 0 || s.style == QTextFrameFormat::BorderStyle_None)
                continue;
            put(s.name);
            put("\\brdrs");
            word("brdrw", int(s.width) * kTwipsPerPixel);
            const QColor c = s.brush.color();
            word("brdrcf", colorIndex(rvColor(c.red(), c.green(), c.blue())));
        }
        if (f.background().style() != Qt::NoBrush) {
            const QColor c = f.background().color();
            word("clcbpat", colorIndex(rvColor(c.red(), c.green(), c.blue())));
        }
    }

    const RVDocument &doc_;
    const TRVStyle &style_;
    QString path_;
    std::vector<RVListStyle> lists_;
    std::vector<int> usedLists_; // list styles in the list table, \listid = index + 1
    struct ListOverride {
        int listId;
        int restartLevel; // -1: numbering goes on
    };
    std::vector<ListOverride> overrides_; // \ls = index + 1
    std::map<int, int> baseOverrides_;    // list style -> \ls
    std::map<const QTextList *, int> restartOverrides_;
    // What a reader makes one run is one group: text of one style (and link) goes on in the group of
    // the text before it, so that a document read from the file writes it again the same.
    struct OpenRun {
        int style;
        QString link; // the field's target; empty: no field
        bool hidden = false;
    };
    std::optional<OpenRun> openRun_;
    bool anyCheckpoints_ = false;
    std::vector<int> checkpointStarts_; // of the paragraph being written
    std::vector<int> paraNumbers_, textNumbers_; // style number -> number in the file, -1: not used
    std::vector<int> linklessStyles_;             // link style number -> the style its text without a link is written in
    std::vector<rvformats::RtfStyleRef> listed_; // the style sheet, by number in the file
    RVListNumbers listNumbers_{style_};
    std::vector<std::pair<QString, int>> fonts_;
    std::vector<RVColor> colors_;
    std::string *out_ = nullptr;
    int itemNo_ = 0;
    RVProgress *progress_;
    bool stopped_ = false;
    // The body's walk over the document tells its progress after this many paragraphs.
    static constexpr int kBlocksPerReport = 4096;
};

} // namespace

std::string writeRtf(const RVDocument &doc, const QString &path, RVProgress *progress)
{
    return Writer(doc, path, progress).run();
}
