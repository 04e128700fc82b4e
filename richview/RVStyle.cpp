/*
 * Holds the editor's style sheet: lists of text, paragraph and list styles, a built-in set of
 * each, and their translation into Qt's character, block and list formats. Each translated format
 * carries its style number as a property, so the restyling and reading code can recover it with
 * textStyleNo and paraStyleNo. Colours are packed integers that become QColor only when a format
 * is built; system colours are resolved against the application palette at that moment. Styles
 * added at run time are matched against existing ones by formatting, so equal formatting reuses
 * one style number.
 */
#include "RVStyle.h"

#include "RVListMarkers.h"
#include "RVParagraphDecoration.h"
#include "SystemColors.h"

#include <QGuiApplication>
#include <QFont>

#include <algorithm>

RVColor rvColor(int red, int green, int blue)
{
    // Red sits in the lowest byte, green in the next, blue in the third; each part is cut to 8
    // bits. For example, rvColor(0, 0, 255) packs to 255 << 16, which is 16711680.
    return RVColor(red & 0xFF) | RVColor(green & 0xFF) << 8 | RVColor(blue & 0xFF) << 16;
}

QColor toQColor(RVColor color)
{
    // An invalid QColor stands for no colour; charFormatOf relies on it to leave the background
    // unset.
    if (color == rvNoColor)
        return {};
    // A top byte equal to rvSystemColorBase marks a system colour whose low byte indexes the
    // palette, read anew on each call, so a palette change shows in formats built after it.
    if ((color & 0xFF000000) == rvSystemColorBase)
        return systemColor(color & 0xFF, QGuiApplication::palette());
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Copies this style's name and standard flag from the other, so the comparison covers the
// formatting fields alone; two styles that differ only in name compare equal.
bool RVTextStyle::sameFormatting(const RVTextStyle &o) const
{
    RVTextStyle a = *this;
    a.name = o.name;
    a.standard = o.standard;
    return a == o;
}

bool RVParaStyle::sameFormatting(const RVParaStyle &o) const
{
    RVParaStyle a = *this;
    a.name = o.name;
    a.standard = o.standard;
    return a == o;
}

namespace {

RVTextStyle textStyle(const char *name, const char *font, int size)
{
    RVTextStyle s;
    s.name = QString::fromLatin1(name);
    s.fontName = QString::fromLatin1(font);
    s.size = size;
    return s;
}

RVParaStyle paraStyle(const char *name, RVAlignment alignment)
{
    RVParaStyle p;
    p.name = QString::fromLatin1(name);
    p.alignment = alignment;
    return p;
}

// The order here fixes the style numbers: nextStyleNo = 0 refers to the first entry pushed.
std::vector<RVTextStyle> shippedTextStyles()
{
    std::vector<RVTextStyle> v;
    v.push_back(textStyle("Normal", "Times New Roman", 12));

    auto heading = textStyle("Heading", "Arial", 20);
    heading.bold = true;
    heading.color = rvColor(0, 0, 255);
    heading.nextStyleNo = 0;
    v.push_back(heading);

    auto sub = textStyle("Subheading", "Arial", 14);
    sub.bold = true;
    sub.nextStyleNo = 0;
    v.push_back(sub);

    auto courier = textStyle("Courier", "Courier New", 10);
    courier.italic = true;
    courier.color = rvColor(128, 0, 0);
    v.push_back(courier);

    auto jumpArial = textStyle("Jump Arial", "Arial", 10);
    jumpArial.underline = true;
    jumpArial.color = rvColor(0, 128, 0);
    jumpArial.jump = true;
    jumpArial.hoverColor = rvColor(255, 0, 0); // links without a hover colour of their own turn red
    v.push_back(jumpArial);

    auto coloredJump = textStyle("Colored Jump Times", "Times New Roman", 12);
    coloredJump.underline = true;
    coloredJump.color = rvColor(255, 255, 255);
    coloredJump.backColor = 8421440;
    coloredJump.hoverColor = 13565951;
    coloredJump.hoverBackColor = rvColor(0, 0, 255);
    coloredJump.jump = true;
    v.push_back(coloredJump);

    auto symbols = textStyle("Symbols", "Symbol", 10);
    symbols.bold = true;
    symbols.color = 16512;
    symbols.deleteProtect = true;
    symbols.noAutoSwitch = true;
    v.push_back(symbols);

    auto subscript = textStyle("Subscript", "Arial", 9);
    // Only the sign of vShift reaches Qt: charFormatOf makes a positive shift superscript and a
    // negative one subscript.
    subscript.vShift = -50;
    v.push_back(subscript);

    auto superscript = textStyle("Superscript", "Arial", 9);
    superscript.vShift = 50;
    v.push_back(superscript);

    auto vector = textStyle("Vector", "Arial", 12);
    vector.bold = true;
    vector.overline = true;
    v.push_back(vector);

    auto caption = textStyle("Window Caption", "Arial", 10);
    caption.bold = caption.italic = true;
    caption.color = rvsys::CaptionText;
    caption.nextStyleNo = 0;
    v.push_back(caption);

    v.push_back(textStyle("Unicode", "Arial Unicode MS", 10));
    return v;
}

// The order fixes the numbers: Left is 0 and the Window Workspace entry is 7, the style that
// nextParaNo = 7 in the caption style refers to.
std::vector<RVParaStyle> shippedParaStyles()
{
    std::vector<RVParaStyle> v;
    v.push_back(paraStyle("Left", RVAlignment::Left));

    auto leftIndent = paraStyle("Left Indent", RVAlignment::Left);
    leftIndent.leftIndent = 50;
    v.push_back(leftIndent);

    v.push_back(paraStyle("Centered", RVAlignment::Center));
    v.push_back(paraStyle("Right", RVAlignment::Right));

    auto justify = paraStyle("Justify", RVAlignment::Justify);
    justify.firstIndent = 30;
    v.push_back(justify);

    auto framed = paraStyle("Framed", RVAlignment::Center);
    framed.leftIndent = framed.rightIndent = 20;
    framed.spaceBefore = framed.spaceAfter = 5;
    framed.border.style = RVBorderStyle::Single;
    // blockFormat widens the paragraph's top and bottom spacing by how far the border and
    // background reach beyond the text.
    framed.border.offsetLeft = framed.border.offsetTop = framed.border.offsetRight = framed.border.offsetBottom = 2;
    framed.nextParaNo = 0;
    v.push_back(framed);

    auto caption = paraStyle("Window Caption", RVAlignment::Center);
    caption.leftIndent = caption.rightIndent = 10;
    caption.spaceBefore = caption.spaceAfter = 10;
    caption.border.style = RVBorderStyle::Thick;
    caption.border.bottom = false;
    caption.border.offsetLeft = 5;
    caption.border.offsetRight = 5;
    caption.border.offsetTop = 5;
    caption.border.offsetBottom = 10;
    caption.backColor = rvsys::ActiveCaption;
    caption.backOffsetLeft = 2;
    caption.backOffsetTop = 2;
    caption.backOffsetRight = 2;
    caption.backOffsetBottom = 8;
    caption.nextParaNo = 7;
    v.push_back(caption);

    auto workspace = paraStyle("Window Workspace", RVAlignment::Center);
    workspace.leftIndent = workspace.rightIndent = 10;
    workspace.spaceBefore = workspace.spaceAfter = 10;
    workspace.border.style = RVBorderStyle::Thick;
    workspace.border.top = false;
    workspace.border.offsetLeft = 5;
    workspace.border.offsetRight = 5;
    workspace.border.offsetTop = 10;
    workspace.border.offsetBottom = 5;
    workspace.backColor = rvsys::ButtonFace;
    workspace.backOffsetLeft = 2;
    workspace.backOffsetTop = 2;
    workspace.backOffsetRight = 8;
    workspace.backOffsetBottom = 2;
    workspace.nextParaNo = 0;
    v.push_back(workspace);
    return v;
}

// Left and any value not listed both give Qt::AlignLeft.
Qt::Alignment toQtAlignment(RVAlignment a)
{
    switch (a) {
    case RVAlignment::Right: return Qt::AlignRight;
    case RVAlignment::Center: return Qt::AlignHCenter;
    case RVAlignment::Justify: return Qt::AlignJustify;
    case RVAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The Double, Thick and Words kinds have no Qt counterpart and are drawn as a single underline.
QTextCharFormat::UnderlineStyle toQtUnderline(RVUnderline u)
{
    switch (u) {
    case RVUnderline::Dotted: return QTextCharFormat::DotLine;
    case RVUnderline::Dashed: return QTextCharFormat::DashUnderline;
    case RVUnderline::DashDotted: return QTextCharFormat::DashDotLine;
    case RVUnderline::Wavy: return QTextCharFormat::WaveUnderline;
    case RVUnderline::Single:
    case RVUnderline::Double:
    case RVUnderline::Thick:
    case RVUnderline::Words: break;
    }
    return QTextCharFormat::SingleUnderline;
}

// Bar tabs fall back to a left tab here, but blockFormat drops them before calling.
QTextOption::TabType toQtTab(RVTabAlign a)
{
    switch (a) {
    case RVTabAlign::Center: return QTextOption::CenterTab;
    case RVTabAlign::Right: return QTextOption::RightTab;
    case RVTabAlign::Decimal: return QTextOption::DelimiterTab;
    case RVTabAlign::Left:
    case RVTabAlign::Bar: break;
    }
    return QTextOption::LeftTab;
}

// Pairs each bullet kind with the font and character that store it in a style, the shape Qt draws
// for it, and a character that shows the same shape in any font.
struct BulletGlyph {
    RVBullet bullet;
    const char *font;
    char16_t character;
    QTextListFormat::Style shape; // what Qt draws in its place: it has no bullet characters
    char16_t unicode;             // the same shape in any font
};
// The Arrow bullet maps to a disc in Qt, which has no arrow shape.
constexpr BulletGlyph kBullets[] = {
    {RVBullet::Dot, "Symbol", 0x00B7, QTextListFormat::ListDisc, 0x2022},
    {RVBullet::Circle, "Courier New", u'o', QTextListFormat::ListCircle, u'o'},
    {RVBullet::Square, "Wingdings", 0x00A7, QTextListFormat::ListSquare, 0x25AA},
    {RVBullet::Arrow, "Wingdings", 0x00D8, QTextListFormat::ListDisc, 0x27A2},
};

// A bullet is recognised only when both its character and its font match a table row; any other
// bullet, and any bullet in a level without a match, shows as a disc.
QTextListFormat::Style toQtListStyle(const RVListLevel &level)
{
    if (level.kind == RVListKind::Bullet) {
        for (const BulletGlyph &g : kBullets)
            if (level.bulletText == QString(QChar(g.character)) && level.bulletFont == QLatin1String(g.font))
                return g.shape;
        return QTextListFormat::ListDisc;
    }
    switch (level.kind) {
    case RVListKind::LowerAlpha: return QTextListFormat::ListLowerAlpha;
    case RVListKind::UpperAlpha: return QTextListFormat::ListUpperAlpha;
    case RVListKind::LowerRoman: return QTextListFormat::ListLowerRoman;
    case RVListKind::UpperRoman: return QTextListFormat::ListUpperRoman;
    case RVListKind::Decimal:
    case RVListKind::Bullet: break;
    }
    return QTextListFormat::ListDecimal;
}

// Searches linearly for a style with the same formatting and returns its number. Otherwise it
// appends a copy marked as not standard, keeping the name given.
template<typename Style>
int addIfNeeded(std::vector<Style> &styles, const Style &style)
{
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].sameFormatting(style))
            return int(i);
    Style added = style;
    added.standard = false;
    styles.push_back(added);
    return int(styles.size() - 1);
}

} // namespace

// Starts with the built-in text and paragraph styles and one list style holding a single default
// level, so listFormat always has a style 0 to fall back to.
TRVStyle::TRVStyle()
    : TextStyles(shippedTextStyles())
    , ParaStyles(shippedParaStyles())
    , ListStyles{RVListStyle{QStringLiteral("Normal"), {RVListLevel{}}}}
{
}

// Weight is either bold or normal. The underline style, capitalisation, background, vertical
// alignment, spacing and stretch are set only when they differ from the defaults (charScale 100
// means unscaled), so unset properties stay unset in the format.
QTextCharFormat charFormatOf(const RVTextStyle &s)
{
    QTextCharFormat f;
    f.setFontFamilies({s.fontName});
    f.setFontPointSize(s.size);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    if (s.underline)
        f.setUnderlineStyle(toQtUnderline(s.underlineType));
    if (s.caps != RVCaps::Normal)
        f.setFontCapitalization(s.caps == RVCaps::AllCaps ? QFont::AllUppercase : QFont::SmallCaps);
    f.setFontStrikeOut(s.strikeOut);
    f.setFontOverline(s.overline);
    f.setForeground(toQColor(s.color));
    if (const QColor back = toQColor(s.backColor); back.isValid())
        f.setBackground(back);
    if (s.vShift != 0)
        f.setVerticalAlignment(s.vShift > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    if (s.charSpacing != 0)
        f.setFontLetterSpacing(s.charSpacing);
    if (s.charScale != 100)
        f.setFontStretch(s.charScale);
    return f;
}

QTextCharFormat TRVStyle::charFormat(int no) const
{
    // An out-of-range number becomes 0, and the stored StyleNo is the corrected one.
    if (no < 0 || std::size_t(no) >= TextStyles.size())
        no = 0;
    QTextCharFormat f = charFormatOf(TextStyles[std::size_t(no)]);
    f.setProperty(rvprop::StyleNo, no);
    return f;
}

QTextBlockFormat TRVStyle::blockFormat(int no) const
{
    if (no < 0 || std::size_t(no) >= ParaStyles.size())
        no = 0;
    const RVParaStyle &p = ParaStyles[std::size_t(no)];
    QTextBlockFormat f;
    f.setAlignment(toQtAlignment(p.alignment));
    f.setLeftMargin(p.leftIndent);
    f.setRightMargin(p.rightIndent);
    f.setTextIndent(p.firstIndent);
    // The editor draws the paragraph's border and background itself, around the text; the space
    // around the paragraph makes room for what reaches beyond the text.
    const QMargins reach = rvdecoration::reach(p);
    f.setTopMargin(qreal(p.spaceBefore) + reach.top()); // a file may hold any number
    f.setBottomMargin(qreal(p.spaceAfter) + reach.bottom());
    // lineSpacing is a percentage; 100 leaves Qt's own line height.
    if (p.lineSpacing != 100)
        f.setLineHeight(p.lineSpacing, QTextBlockFormat::ProportionalHeight);
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const RVTab &t : p.tabs)
            if (t.align != RVTabAlign::Bar) // Qt has no bar tabs; they stay in the style for the files
                tabs.append(QTextOption::Tab(t.position, toQtTab(t.align), t.align == RVTabAlign::Decimal ? QChar('.') : QChar()));
        f.setTabPositions(tabs);
    }
    // A page break the style asks for is set here; restyling keeps one a paragraph has apart from
    // its style.
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.noWrap)
        f.setNonBreakableLines(true);
    // Stores the number, after any correction to 0, so paraStyleNo reads it back.
    f.setProperty(rvprop::ParaStyleNo, no);
    return f;
}

int TRVStyle::addTextStyleIfNeeded(const RVTextStyle &style)
{
    return addIfNeeded(TextStyles, style);
}

int TRVStyle::addParaStyleIfNeeded(const RVParaStyle &style)
{
    return addIfNeeded(ParaStyles, style);
}

// List styles match on their levels alone: a style with another name but the same levels returns
// the existing number.
int TRVStyle::addListStyleIfNeeded(const RVListStyle &style)
{
    for (std::size_t i = 0; i < ListStyles.size(); ++i)
        if (ListStyles[i].levels == style.levels)
            return int(i);
    ListStyles.push_back(style);
    return int(ListStyles.size() - 1);
}

// Gives null for an out-of-range number and for a style without levels, so callers need only the
// one check.
const std::vector<RVListLevel> *TRVStyle::listLevels(int listNo) const
{
    if (listNo < 0 || std::size_t(listNo) >= ListStyles.size())
        return nullptr;
    const auto &levels = ListStyles[std::size_t(listNo)].levels;
    return levels.empty() ? nullptr : &levels;
}

QTextListFormat TRVStyle::listFormat(int listNo, int level) const
{
    QTextListFormat f;
    if (ListStyles.empty())
        return f;
    // An unusable list number falls back to style 0; if that style has no levels either, the check
    // below returns a plain format.
    if (listNo < 0 || std::size_t(listNo) >= ListStyles.size() || ListStyles[std::size_t(listNo)].levels.empty())
        listNo = 0;
    const auto &levels = ListStyles[std::size_t(listNo)].levels;
    if (levels.empty()) // even the first list style may come from a file without levels
        return f;
    // Keeps the level in range: level 5 of a three-level style becomes 2, and that gets indent 3.
    level = std::clamp(level, 0, int(levels.size()) - 1);
    const RVListLevel &l = levels[std::size_t(level)];
    f.setIndent(level + 1);
    // Qt before 6.6 numbers every list from 1 and shows one number at most: the editor draws the
    // markers it cannot show.
    if (rvlists::drawnByUs(l)) {
        // An undefined style makes Qt draw no marker, leaving the marker to the editor.
        f.setStyle(QTextListFormat::ListStyleUndefined);
    } else if (l.kind != RVListKind::Bullet) {
        f.setStyle(toQtListStyle(l));
        f.setNumberPrefix(l.prefix);
        f.setNumberSuffix(l.suffix);
    } else {
        f.setStyle(toQtListStyle(l));
    }
    // The list number and level are stored, after any fallback or clamping, so the list can be
    // traced back to its style.
    f.setProperty(rvprop::ListStyleNo, listNo);
    f.setProperty(rvprop::ListLevel, level);
    return f;
}

// Sets the font and character from the table row of that bullet; a bullet without a row leaves the
// level unchanged.
void setBullet(RVListLevel &level, RVBullet bullet)
{
    for (const BulletGlyph &g : kBullets)
        if (g.bullet == bullet) {
            level.kind = RVListKind::Bullet;
            level.bulletFont = QLatin1String(g.font);
            level.bulletText = QString(QChar(g.character));
        }
}

// Known font and character pairs give a character that shows the same shape in any font; any other
// bullet text is returned as it is.
QString unicodeBullet(const RVListLevel &level)
{
    for (const BulletGlyph &g : kBullets)
        if (level.bulletText == QString(QChar(g.character)) && level.bulletFont == QLatin1String(g.font))
            return QString(QChar(g.unicode));
    return level.bulletText;
}

bool TRVStyle::isDeleteProtected(int no) const
{
    // A number out of range counts as unprotected.
    return no >= 0 && std::size_t(no) < TextStyles.size() && TextStyles[std::size_t(no)].deleteProtect;
}

int textStyleNo(const QTextCharFormat &format)
{
    // intProperty gives 0 when the property is absent, so text without a stored number reads as
    // style 0.
    return format.intProperty(rvprop::StyleNo);
}

int paraStyleNo(const QTextBlockFormat &format)
{
    return format.intProperty(rvprop::ParaStyleNo);
}
