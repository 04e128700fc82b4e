#include "HtmlImport.h"

#include "HtmlScreening.h"
#include "RVDocument.h"
#include "RVLists.h"
#include "RvfContent.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace rvformats {
namespace {

constexpr int kMaxFontSize = 1638; // points, as in RTF
constexpr int kMaxIndent = 8192;   // pixels

// A page may name style sheets and pictures anywhere on this computer (/dev/zero among them);
// Qt's document would read them. This one reads nothing.
class DocumentWithoutResources : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return QByteArray(); }
};

RVColor colorOf(const QBrush &brush, RVColor none)
{
    const QColor c = brush.color();
    if (brush.style() == Qt::NoBrush || c.alpha() == 0)
        return none;
    return rvColor(c.red(), c.green(), c.blue());
}

// Qt's reader makes h1 … h6, <big>, <small> and <font size> larger or smaller by steps; these are
// the sizes its layout gives the steps.
double sizeFactor(int step)
{
    static constexpr double kFactors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return kFactors[std::clamp(step, -2, 4) + 2];
}

int pixels(qreal value, int low)
{
    return std::clamp(int(std::lround(value)), low, kMaxIndent);
}

// How the format shows text; what it does not say comes from `normal`.
RVTextStyle textStyleOf(const QTextCharFormat &f, const RVTextStyle &normal)
{
    RVTextStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    s.fontName = families.isEmpty() || families.first().isEmpty() ? normal.fontName : families.first();
    double size = normal.size;
    if (f.hasProperty(QTextFormat::FontPointSize))
        size = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        size = f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    else if (f.hasProperty(QTextFormat::FontSizeAdjustment))
        size *= sizeFactor(f.intProperty(QTextFormat::FontSizeAdjustment));
    s.size = std::clamp(int(std::lround(size)), 1, kMaxFontSize);
    s.bold = f.fontWeight() > QFont::Medium;
    s.italic = f.fontItalic();
    const QTextCharFormat::UnderlineStyle underline = f.underlineStyle();
    s.underline = f.fontUnderline()
                  || (underline != QTextCharFormat::NoUnderline && underline != QTextCharFormat::SpellCheckUnderline);
    s.strikeOut = f.fontStrikeOut();
    s.overline = f.fontOverline();
    if (f.hasProperty(QTextFormat::FontCapitalization))
        switch (f.fontCapitalization()) {
        case QFont::AllUppercase: s.caps = RVCaps::AllCaps; break;
        case QFont::SmallCaps: s.caps = RVCaps::SmallCaps; break;
        default: break;
        }
    s.color = colorOf(f.foreground(), normal.color);
    s.backColor = colorOf(f.background(), rvNoColor);
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s.vShift = 50;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s.vShift = -50;
    s.jump = f.isAnchor() && !f.anchorHref().isEmpty();
    s.name = s.fontName;
    return s;
}

RVAlignment alignmentOf(Qt::Alignment a)
{
    switch (a & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignHCenter: return RVAlignment::Center;
    case Qt::AlignRight: return RVAlignment::Right;
    case Qt::AlignJustify: return RVAlignment::Justify;
    default: return RVAlignment::Left;
    }
}

RVParaStyle paraStyleOf(const QTextBlockFormat &f, qreal indentWidth)
{
    RVParaStyle p;
    p.name = QStringLiteral("Paragraph");
    p.alignment = alignmentOf(f.alignment());
    p.leftIndent = pixels(f.leftMargin() + f.indent() * indentWidth, -kMaxIndent);
    p.rightIndent = pixels(f.rightMargin(), -kMaxIndent);
    p.firstIndent = pixels(f.textIndent(), -kMaxIndent);
    p.spaceBefore = pixels(f.topMargin(), 0);
    p.spaceAfter = pixels(f.bottomMargin(), 0);
    p.backColor = colorOf(f.background(), rvNoColor);
    return p;
}

RVListStyle listStyleOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle: return rvlists::bulletedListStyle(RVBullet::Circle);
    case QTextListFormat::ListSquare: return rvlists::bulletedListStyle(RVBullet::Square);
    case QTextListFormat::ListDecimal: return rvlists::numberedListStyle(RVListKind::Decimal, 1);
    case QTextListFormat::ListLowerAlpha: return rvlists::numberedListStyle(RVListKind::LowerAlpha, 1);
    case QTextListFormat::ListUpperAlpha: return rvlists::numberedListStyle(RVListKind::UpperAlpha, 1);
    case QTextListFormat::ListLowerRoman: return rvlists::numberedListStyle(RVListKind::LowerRoman, 1);
    case QTextListFormat::ListUpperRoman: return rvlists::numberedListStyle(RVListKind::UpperRoman, 1);
    default: return rvlists::bulletedListStyle(RVBullet::Dot);
    }
}

// What HTML can say of a text style and of a paragraph style: the styles the import makes differ in
// nothing else.
using TextLook = std::tuple<QString, int, bool, bool, bool, bool, bool, RVCaps, RVColor, RVColor, int, bool>;
using ParaLook = std::tuple<RVAlignment, int, int, int, int, int, RVColor>;

TextLook lookOf(const RVTextStyle &s)
{
    return {s.fontName, s.size,  s.bold,      s.italic, s.underline, s.strikeOut,
            s.overline, s.caps,  s.color,     s.backColor, s.vShift, s.jump};
}

ParaLook lookOf(const RVParaStyle &p)
{
    return {p.alignment, p.leftIndent, p.rightIndent, p.firstIndent, p.spaceBefore, p.spaceAfter, p.backColor};
}

// The style the import would make for the look of `style`, with what HTML cannot say (hover
// colours, the style after Enter, the character set) taken from `style` too: equal to `style` when
// text that looks like it is its text.
RVTextStyle madeLike(const RVTextStyle &style)
{
    RVTextStyle s;
    std::tie(s.fontName, s.size, s.bold, s.italic, s.underline, s.strikeOut, s.overline, s.caps, s.color,
             s.backColor, s.vShift, s.jump) = lookOf(style);
    s.hoverColor = style.hoverColor;
    s.hoverBackColor = style.hoverBackColor;
    s.nextStyleNo = style.nextStyleNo;
    s.charset = style.charset;
    s.unicode = style.unicode;
    s.noAutoSwitch = style.noAutoSwitch;
    return s;
}

RVParaStyle madeLike(const RVParaStyle &style)
{
    RVParaStyle p;
    std::tie(p.alignment, p.leftIndent, p.rightIndent, p.firstIndent, p.spaceBefore, p.spaceAfter, p.backColor) =
        lookOf(style);
    p.nextParaNo = style.nextParaNo;
    return p;
}

// The sheet's styles by their look: the first style that text (a paragraph) of that look is, when
// no other formatting sets it apart. Looking a format up costs no walk over the sheet, so a page
// of thousands of formats costs no more than thousands of look-ups.
template <class Style, class Look> class LookIndex
{
public:
    explicit LookIndex(const std::vector<Style> &styles)
    {
        for (std::size_t i = 0; i < styles.size(); ++i)
            add(styles[i], int(i));
    }
    std::optional<int> find(const Style &style) const
    {
        const auto it = numbers_.find(lookOf(style));
        return it == numbers_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void add(const Style &style, int no)
    {
        if (madeLike(style).sameFormatting(style))
            numbers_.emplace(lookOf(style), no);
    }

private:
    std::map<Look, int> numbers_;
};

// Finds or adds the styles of the sheet that match Qt's formats: text that looks like a style's is
// that style's text.
class StyleMatcher
{
public:
    explicit StyleMatcher(RVDocument &doc)
        : doc_(doc)
        , sheet_(doc.style())
        , normal_(sheet_.TextStyles.empty() ? RVTextStyle{} : sheet_.TextStyles.front())
        , texts_(sheet_.TextStyles)
        , paras_(sheet_.ParaStyles)
    {
    }

    int textStyle(const QTextCharFormat &f)
    {
        const RVTextStyle s = textStyleOf(f, normal_);
        if (const std::optional<int> no = texts_.find(s))
            return *no;
        if (!mayAdd())
            return 0;
        const int no = sheet_.addTextStyleIfNeeded(s);
        texts_.add(s, no);
        return no;
    }

    int paraStyle(const QTextBlockFormat &f, qreal indentWidth)
    {
        const RVParaStyle p = paraStyleOf(f, indentWidth);
        if (const std::optional<int> no = paras_.find(p))
            return *no;
        if (!mayAdd())
            return 0;
        const int no = sheet_.addParaStyleIfNeeded(p);
        paras_.add(p, no);
        return no;
    }

    int listStyle(QTextListFormat::Style style) { return sheet_.addListStyleIfNeeded(listStyleOf(style)); }

    // The tag a link's text keeps, and its style as the document's hyperlink hook may change it.
    QString link(const QString &target, int &styleNo)
    {
        QString tag;
        if (doc_.OnReadHyperlink)
            doc_.OnReadHyperlink(target, QString(), RVLinkFormat::HTML, styleNo, tag);
        else
            tag = target;
        if (styleNo < 0 || std::size_t(styleNo) >= sheet_.TextStyles.size())
            styleNo = 0;
        return tag;
    }

private:
    bool mayAdd() { return added_++ < kMaxHtmlAddedStyles; }

    RVDocument &doc_;
    TRVStyle &sheet_;
    const RVTextStyle normal_;
    LookIndex<RVTextStyle, TextLook> texts_;
    LookIndex<RVParaStyle, ParaLook> paras_;
    std::size_t added_ = 0;
};

// Gives Qt's document the numbers of our model: every run its text style (and a link's target as
// its tag), every paragraph its paragraph style, every list its list style and level.
class Stamping
{
public:
    Stamping(QTextDocument &doc, StyleMatcher &styles) : doc_(doc), styles_(styles), edit_(&doc) {}

    void run()
    {
        // In one edit block: a cursor moved outside one lays out its paragraph again after every
        // change, which for a paragraph of thousands of runs is a walk over all of them each time.
        edit_.beginEditBlock();
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            edit_.setPosition(b.position());
            QTextBlockFormat para;
            para.setProperty(rvprop::ParaStyleNo, paraStyle(b));
            edit_.mergeBlockFormat(para);
            if (QTextList *list = b.textList())
                numberList(*list);
            const QRgb around = backgroundAround(b);
            if (b.begin().atEnd()) // an empty paragraph is one empty item in the block's own format
                edit_.mergeBlockCharFormat(stamp(b.charFormat(), b.charFormatIndex(), around));
            else
                numberRuns(b, around);
        }
        edit_.endEditBlock();
    }

private:
    int paraStyle(const QTextBlock &b)
    {
        const auto cached = paraStyles_.constFind(b.blockFormatIndex());
        if (cached != paraStyles_.cend())
            return *cached;
        const int no = styles_.paraStyle(b.blockFormat(), doc_.indentWidth());
        paraStyles_.insert(b.blockFormatIndex(), no);
        return no;
    }

    // Qt's reader gives the text of a coloured paragraph or table cell that colour as its own
    // background too; it is the paragraph's or the cell's, and stays theirs (0: none).
    static QRgb backgroundAround(const QTextBlock &b)
    {
        QBrush around = b.blockFormat().background();
        const QTextCursor at(b);
        if (const QTextTable *table = at.currentTable(); around.style() == Qt::NoBrush && table)
            around = table->cellAt(at).format().background();
        return around.style() == Qt::NoBrush ? 0 : around.color().rgba();
    }

    QTextCharFormat stamp(QTextCharFormat f, int formatIndex, QRgb around)
    {
        if (around != 0 && f.background().style() != Qt::NoBrush && f.background().color().rgba() == around)
            f.clearBackground();
        const std::pair<int, QRgb> key{formatIndex, around};
        auto cached = textStyles_.find(key);
        if (cached == textStyles_.end())
            cached = textStyles_.emplace(key, styles_.textStyle(f)).first;
        int no = cached->second;
        QTextCharFormat stamp;
        if (f.isAnchor() && !f.anchorHref().isEmpty()) // each link meets the hyperlink hook
            stamp.setProperty(rvprop::Tag, styles_.link(f.anchorHref(), no));
        stamp.setProperty(rvprop::StyleNo, no);
        return stamp;
    }

    void numberRuns(const QTextBlock &b, QRgb around)
    {
        struct Run {
            int position, length;
            QTextCharFormat stamp;
        };
        std::vector<Run> runs; // taken first: stamping may join fragments under the iterator
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            runs.push_back({f.position(), f.length(), stamp(f.charFormat(), f.charFormatIndex(), around)});
        }
        for (const Run &r : runs) {
            edit_.setPosition(r.position);
            edit_.setPosition(r.position + r.length, QTextCursor::KeepAnchor);
            edit_.mergeCharFormat(r.stamp);
        }
    }

    void numberList(QTextList &list)
    {
        if (!numberedLists_.insert(&list).second)
            return;
        QTextListFormat f = list.format();
        f.setProperty(rvprop::ListStyleNo, styles_.listStyle(f.style()));
        f.setProperty(rvprop::ListLevel, std::clamp(f.indent() - 1, 0, 8));
        list.setFormat(f);
    }

    QTextDocument &doc_;
    StyleMatcher &styles_;
    QTextCursor edit_;
    std::map<std::pair<int, QRgb>, int> textStyles_; // Qt's format index, the colour around -> style number
    QHash<int, int> paraStyles_;                     // Qt's format index -> style number
    std::set<const QTextList *> numberedLists_;
};

} // namespace

bool readHtml(RVDocument &doc, QStringView html, RvfContent &content, QString *error)
{
    const std::optional<QString> screened = screenHtml(html, error);
    if (!screened)
        return false;
    DocumentWithoutResources read;
    read.setUndoRedoEnabled(false);
    read.setHtml(*screened);
    StyleMatcher styles(doc);
    Stamping(read, styles).run();
    content = contentOf(read);
    return true;
}

} // namespace rvformats
