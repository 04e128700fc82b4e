/*
 * Writes the CSS for a document's styles into an XmlBytes buffer: a class name is derived from
 * each style number, and one rule is written for each text style, paragraph style and list level,
 * alongside fixed base rules and a body rule. Every length passes through px, which clamps it to
 * ±kMaxLength, colours pass through appendColor, and font names and marker text pass through
 * appendCssString. Paragraph boxes use rvdecoration::reach, so a border and background reach out
 * into the margins while the text stays at its indent.
 */
#include "HtmlStyles.h"

#include "RVDocument.h"
#include "RVParagraphDecoration.h"

#include <QColor>
#include <algorithm>

namespace rvformats::html {
namespace {

// Bounds for what a file may hold, so that no number reaches the page unchecked.
constexpr int kMaxLength = 100000; // pixels
constexpr int kMaxFontSize = 1638; // points
constexpr int kMaxBorderLine = 40; // pixels, as the editor draws them
// Qt lays a single line out about this many times the font's size high.
constexpr double kSingleLine = 1.15;
// Qt draws raised and lowered text this much smaller.
constexpr double kShiftedSize = 2.0 / 3;
// Qt indents a list by this many pixels a level.
constexpr int kListIndent = 40;

// Clamps before writing, so 250000 is written as "100000px".
void px(XmlBytes &out, int value)
{
    out.number(std::clamp(value, -kMaxLength, kMaxLength)).raw("px");
}

void pxProperty(XmlBytes &out, const char *name, int value)
{
    out.raw(name).raw(":");
    px(out, value);
    out.raw(";");
}

void colorProperty(XmlBytes &out, const char *name, RVColor color)
{
    out.raw(name).raw(":");
    appendColor(out, color);
    out.raw(";");
}

// All the lines go into one property, for example "text-decoration-line: underline line-through;";
// a line style is written only for underlines, Single and Words need nothing more, DashDotted is
// written as dashed, and Thick as a 2px thickness.
void textDecoration(XmlBytes &out, const RVTextStyle &s)
{
    if (!s.underline && !s.strikeOut && !s.overline)
        return;
    out.raw("text-decoration-line:");
    if (s.underline)
        out.raw(" underline");
    if (s.strikeOut)
        out.raw(" line-through");
    if (s.overline)
        out.raw(" overline");
    out.raw(";");
    if (!s.underline)
        return;
    switch (s.underlineType) {
    case RVUnderline::Double: out.raw("text-decoration-style:double;"); break;
    case RVUnderline::Dotted: out.raw("text-decoration-style:dotted;"); break;
    case RVUnderline::Dashed:
    case RVUnderline::DashDotted: out.raw("text-decoration-style:dashed;"); break;
    case RVUnderline::Wavy: out.raw("text-decoration-style:wavy;"); break;
    case RVUnderline::Thick: out.raw("text-decoration-thickness:2px;"); break;
    case RVUnderline::Single:
    case RVUnderline::Words: break;
    }
}

// Left, and any value not listed, gives "left".
const char *textAlign(RVAlignment a)
{
    switch (a) {
    case RVAlignment::Right: return "right";
    case RVAlignment::Center: return "center";
    case RVAlignment::Justify: return "justify";
    case RVAlignment::Left: break;
    }
    return "left";
}

// How wide a border line is drawn: a double one is two lines of the width with the width between
// them, a thick one a line twice as wide.
int borderLine(const RVBorder &b)
{
    const int w = std::clamp(b.width, 0, kMaxBorderLine);
    switch (b.style) {
    case RVBorderStyle::None: return 0;
    case RVBorderStyle::Single: return w;
    case RVBorderStyle::Double: return 3 * w;
    case RVBorderStyle::Thick: return 2 * w;
    }
    return 0;
}

// The paragraph's text keeps its place: the border and the background reach out from it into the
// margins, as the editor draws them.
void boxProperties(XmlBytes &out, const RVParaStyle &p)
{
    // Padding is the reach minus the border width, and the margin is the indent minus the reach.
    // With leftIndent 20, reach 8 and a 2px line, this gives margin 12, border 2 and padding 6, so
    // the text starts at 20 as before. A side without a border gets the full reach as padding.
    const QMargins reach = rvdecoration::reach(p);
    const int line = borderLine(p.border);
    const struct {
        const char *side;
        bool drawn;
        int reach;
    } sides[] = {{"left", p.border.left, reach.left()},
                 {"top", p.border.top, reach.top()},
                 {"right", p.border.right, reach.right()},
                 {"bottom", p.border.bottom, reach.bottom()}};
    for (const auto &s : sides) {
        const int width = s.drawn ? line : 0;
        out.raw("border-").raw(s.side).raw(":");
        if (width > 0) {
            px(out, width);
            out.raw(p.border.style == RVBorderStyle::Double ? " double " : " solid ");
            appendColor(out, p.border.color);
        } else {
            out.raw("none");
        }
        out.raw(";padding-").raw(s.side).raw(":");
        px(out, s.reach - width);
        out.raw(";");
    }
    // The margin is written top, right, bottom, left.
    out.raw("margin:");
    px(out, p.spaceBefore);
    out.raw(" ");
    px(out, p.rightIndent - reach.right());
    out.raw(" ");
    px(out, p.spaceAfter);
    out.raw(" ");
    px(out, p.leftIndent - reach.left());
    out.raw(";");
}

// Decimal and Bullet both give "decimal"; bullets never reach a numbered rule.
const char *numberStyle(RVListKind kind)
{
    switch (kind) {
    case RVListKind::LowerAlpha: return "lower-alpha";
    case RVListKind::UpperAlpha: return "upper-alpha";
    case RVListKind::LowerRoman: return "lower-roman";
    case RVListKind::UpperRoman: return "upper-roman";
    case RVListKind::Decimal:
    case RVListKind::Bullet: break;
    }
    return "decimal";
}

struct BackgroundPlace {
    RVBackgroundPosition position;
    const char *css;
};

// Every position but the scrolling tiles stays still in the window while the text scrolls.
constexpr BackgroundPlace kBackgroundPlaces[] = {
    {RVBackgroundPosition::Tiled, "background-repeat:repeat;background-attachment:fixed;"},
    {RVBackgroundPosition::TiledScrolling, "background-repeat:repeat;"},
    {RVBackgroundPosition::Stretched, "background-repeat:no-repeat;background-attachment:fixed;background-size:100% 100%;"},
    {RVBackgroundPosition::Centered, "background-repeat:no-repeat;background-attachment:fixed;background-position:center;"},
    {RVBackgroundPosition::TopLeft, "background-repeat:no-repeat;background-attachment:fixed;background-position:left top;"},
    {RVBackgroundPosition::TopRight, "background-repeat:no-repeat;background-attachment:fixed;background-position:right top;"},
    {RVBackgroundPosition::BottomLeft, "background-repeat:no-repeat;background-attachment:fixed;background-position:left bottom;"},
    {RVBackgroundPosition::BottomRight, "background-repeat:no-repeat;background-attachment:fixed;background-position:right bottom;"},
};

} // namespace

const char kPageBreakClass[] = "rvpb";
const char kMarkerAttribute[] = "data-marker";

// For example 3 gives "rvts3"; paraClass and listClass follow the same pattern, and listClass(2,
// 0) gives "rvl2-0".
QByteArray textClass(int no)
{
    return "rvts" + QByteArray::number(no);
}

QByteArray paraClass(int no)
{
    return "rvps" + QByteArray::number(no);
}

QByteArray listClass(int listNo, int level)
{
    return "rvl" + QByteArray::number(listNo) + '-' + QByteArray::number(level);
}

// A colour that makes no valid QColor is written as "transparent".
void appendColor(XmlBytes &out, RVColor color)
{
    const QColor c = toQColor(color);
    out.raw(c.isValid() ? c.name(QColor::HexRgb).toLatin1() : QByteArray("transparent"));
}

// Each listed character becomes a CSS hex escape followed by a space, so '"' becomes "\22 ". The
// space ends the escape, so a following hex digit is not read into it.
void appendCssString(XmlBytes &out, QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        // A quote or backslash would end the string or start an escape; "<" could start "</style>";
        // a line end cannot stand in a string at all.
        if (c == u'"' || c == u'\\' || c == u'<' || c == u'>' || c == u'&' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            escaped += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        else
            escaped += c;
    }
    escaped += u'"';
    out.raw(escaped.toUtf8());
}

void baseRules(XmlBytes &out)
{
    // The list padding equals kListIndent, matching the per-level indent given for Qt.
    out.raw("div,li{white-space:pre-wrap;}"
            "form{display:inline;margin:0;}"
            "ul,ol{margin:0;padding-left:").number(kListIndent).raw("px;}"
            "table{border-collapse:separate;}"
            "hr{border:none;margin:4px 0;}");
    out.raw(".").raw(kPageBreakClass).raw("{page-break-before:always;break-before:page;}");
}

void textStyleRule(XmlBytes &out, int no, const RVTextStyle &s)
{
    const QByteArray name = textClass(no);
    out.raw(".").raw(name).raw("{font-family:");
    appendCssString(out, s.fontName);
    // The size is clamped to 1..1638; shifted text is two thirds of that, written with four
    // significant digits, so 10 gives "6.667".
    const int size = std::clamp(s.size, 1, kMaxFontSize);
    // Raised and lowered text is drawn smaller, as Qt draws it.
    out.raw(";font-size:").raw(QByteArray::number(s.vShift != 0 ? size * kShiftedSize : size, 'g', 4)).raw("pt;");
    out.raw(s.bold ? "font-weight:bold;" : "font-weight:normal;");
    out.raw(s.italic ? "font-style:italic;" : "font-style:normal;");
    textDecoration(out, s);
    if (s.caps == RVCaps::AllCaps)
        out.raw("text-transform:uppercase;");
    else if (s.caps == RVCaps::SmallCaps)
        out.raw("font-variant:small-caps;");
    // The text colour is always written, while the background colour is written only when the
    // style sets one.
    colorProperty(out, "color", s.color);
    if (s.backColor != rvNoColor)
        colorProperty(out, "background-color", s.backColor);
    if (s.vShift != 0)
        out.raw(s.vShift > 0 ? "vertical-align:super;" : "vertical-align:sub;");
    if (s.charSpacing != 0)
        pxProperty(out, "letter-spacing", s.charSpacing);
    // Character scale is clamped to 50..200 percent.
    if (s.charScale != 100)
        out.raw("font-stretch:").number(std::clamp(s.charScale, 50, 200)).raw("%;");
    out.raw("}");
    // The hover rule exists only for link styles, and it matches elements of this class directly
    // inside a hovered link.
    if (s.jump && (s.hoverColor != rvNoColor || s.hoverBackColor != rvNoColor)) {
        out.raw("a:hover>.").raw(name).raw("{");
        if (s.hoverColor != rvNoColor)
            colorProperty(out, "color", s.hoverColor);
        if (s.hoverBackColor != rvNoColor)
            colorProperty(out, "background-color", s.hoverBackColor);
        out.raw("}");
    }
}

void paraStyleRule(XmlBytes &out, int no, const RVParaStyle &p)
{
    out.raw(".").raw(paraClass(no)).raw("{text-align:").raw(textAlign(p.alignment)).raw(";");
    pxProperty(out, "text-indent", p.firstIndent);
    boxProperties(out, p);
    if (p.backColor != rvNoColor)
        colorProperty(out, "background-color", p.backColor);
    // Spacing is a percentage of Qt's single line: 200 gives 1.15 * 200 / 100, written as "2.30".
    if (p.lineSpacing != 100)
        out.raw("line-height:")
            .raw(QByteArray::number(kSingleLine * std::clamp(p.lineSpacing, 1, 1000) / 100.0, 'f', 2))
            .raw(";");
    if (p.pageBreakBefore)
        out.raw("page-break-before:always;break-before:page;");
    if (p.keepWithNext)
        out.raw("page-break-after:avoid;break-after:avoid;");
    if (p.keepLinesTogether)
        out.raw("page-break-inside:avoid;break-inside:avoid;");
    if (p.noWrap)
        out.raw("white-space:pre;");
    out.raw("}");
}

// Bullets show their text plus a space, or no marker when that text is empty. Numbered levels show
// the number in browsers' default form unless the level has number text or a prefix and suffix of
// its own.
void listLevelRule(XmlBytes &out, int listNo, int levelNo, const RVListLevel &l)
{
    const QByteArray name = listClass(listNo, levelNo);
    out.raw(".").raw(name).raw("{list-style-type:");
    if (l.kind == RVListKind::Bullet) {
        if (l.bulletText.isEmpty())
            out.raw("none");
        else
            appendCssString(out, unicodeBullet(l) + u' ');
        out.raw(";}");
        return;
    }
    out.raw(numberStyle(l.kind)).raw(";}");
    // A marker with the numbers of other levels comes with each item.
    if (!l.numberText.isEmpty()) {
        // The item's data-marker attribute supplies the text, followed by a space.
        out.raw(".").raw(name).raw(">li::marker{content:attr(").raw(kMarkerAttribute).raw(") \" \";}");
        return;
    }
    // Browsers write a number followed by a full stop; anything else takes a marker of its own.
    if (l.prefix.isEmpty() && l.suffix == QLatin1String("."))
        return;
    // For example, prefix "(" with suffix ")" at lower-roman gives content:"("
    // counter(list-item,lower-roman) ") ".
    out.raw(".").raw(name).raw(">li::marker{content:");
    appendCssString(out, l.prefix);
    out.raw(" counter(list-item,").raw(numberStyle(l.kind)).raw(") ");
    appendCssString(out, l.suffix + u' ');
    out.raw(";}");
}

void bodyRule(XmlBytes &out, const RVDocument &doc, const QByteArray &pictureUrl)
{
    const RVLayout &layout = doc.layout();
    // Page margins are written top, right, bottom, left, each clamped by px.
    out.raw("body{margin:");
    px(out, layout.topMargin);
    out.raw(" ");
    px(out, layout.rightMargin);
    out.raw(" ");
    px(out, layout.bottomMargin);
    out.raw(" ");
    px(out, layout.leftMargin);
    out.raw(";");
    if (doc.background() != rvNoColor)
        colorProperty(out, "background-color", doc.background());
    // An image is written only when a URL is given, with the placement rules of the entry matching
    // the picture's position; a position with no entry writes no image.
    if (!pictureUrl.isEmpty()) {
        const RVBackgroundPosition position = doc.backgroundPicture().position;
        for (const BackgroundPlace &place : kBackgroundPlaces)
            if (place.position == position)
                out.raw("background-image:url(\"").raw(pictureUrl).raw("\");").raw(place.css);
    }
    out.raw("}");
}

} // namespace rvformats::html
