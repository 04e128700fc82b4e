#pragma once
// A set of style attributes with their values: what a formatting command changes (bold on, a size of
// 14 points, a left indent of 24 pixels …) or what the styles of a selection have in common. The
// formatting commands make, from every style they meet, the style that differs in just these
// attributes.

#include "RVStyle.h"

#include <QtGlobal>
#include <bitset>
#include <type_traits>
#include <utility>

// Everything a text style holds but its name, its protection, whether it is a hyperlink style and
// whether the selectors show it.
enum class RVTextProperty {
    FontName, Size, Charset, Bold, Italic, Underline, UnderlineType, StrikeOut, Overline, Caps, Color, BackColor,
    HoverColor, HoverBackColor, VShift, CharSpacing, CharScale, Unicode, HtmlCode, RtfCode, NextStyle,
    Count
};

enum class RVParaProperty {
    Alignment, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, KeepLinesTogether,
    KeepWithNext, PageBreakBefore, Tabs, Border, BackColor, BackOffsetLeft, BackOffsetTop, BackOffsetRight,
    BackOffsetBottom, NoWrap,
    Count
};

// The parts of a paragraph's border: a change may set some of them and leave the others as each
// paragraph has them.
enum class RVBorderProperty {
    Style, Color, Width, Left, Top, Right, Bottom, OffsetLeft, OffsetTop, OffsetRight, OffsetBottom,
    Count
};

// Which member of a style each property is.
template <class Style> struct RVStyleProperties;

template <> struct RVStyleProperties<RVTextStyle> {
    using Property = RVTextProperty;
    template <class F> static void forEach(F &&f)
    {
        using P = RVTextProperty;
        using S = RVTextStyle;
        f(P::FontName, &S::fontName);
        f(P::Size, &S::size);
        f(P::Charset, &S::charset);
        f(P::Bold, &S::bold);
        f(P::Italic, &S::italic);
        f(P::Underline, &S::underline);
        f(P::UnderlineType, &S::underlineType);
        f(P::StrikeOut, &S::strikeOut);
        f(P::Overline, &S::overline);
        f(P::Caps, &S::caps);
        f(P::Color, &S::color);
        f(P::BackColor, &S::backColor);
        f(P::HoverColor, &S::hoverColor);
        f(P::HoverBackColor, &S::hoverBackColor);
        f(P::VShift, &S::vShift);
        f(P::CharSpacing, &S::charSpacing);
        f(P::CharScale, &S::charScale);
        f(P::Unicode, &S::unicode);
        f(P::HtmlCode, &S::htmlCode);
        f(P::RtfCode, &S::rtfCode);
        f(P::NextStyle, &S::nextStyleNo);
    }
};

template <> struct RVStyleProperties<RVParaStyle> {
    using Property = RVParaProperty;
    template <class F> static void forEach(F &&f)
    {
        using P = RVParaProperty;
        using S = RVParaStyle;
        f(P::Alignment, &S::alignment);
        f(P::LeftIndent, &S::leftIndent);
        f(P::RightIndent, &S::rightIndent);
        f(P::FirstIndent, &S::firstIndent);
        f(P::SpaceBefore, &S::spaceBefore);
        f(P::SpaceAfter, &S::spaceAfter);
        f(P::LineSpacing, &S::lineSpacing);
        f(P::KeepLinesTogether, &S::keepLinesTogether);
        f(P::KeepWithNext, &S::keepWithNext);
        f(P::PageBreakBefore, &S::pageBreakBefore);
        f(P::Tabs, &S::tabs);
        f(P::Border, &S::border);
        f(P::BackColor, &S::backColor);
        f(P::BackOffsetLeft, &S::backOffsetLeft);
        f(P::BackOffsetTop, &S::backOffsetTop);
        f(P::BackOffsetRight, &S::backOffsetRight);
        f(P::BackOffsetBottom, &S::backOffsetBottom);
        f(P::NoWrap, &S::noWrap);
    }
};

template <> struct RVStyleProperties<RVBorder> {
    using Property = RVBorderProperty;
    template <class F> static void forEach(F &&f)
    {
        using P = RVBorderProperty;
        using S = RVBorder;
        f(P::Style, &S::style);
        f(P::Color, &S::color);
        f(P::Width, &S::width);
        f(P::Left, &S::left);
        f(P::Top, &S::top);
        f(P::Right, &S::right);
        f(P::Bottom, &S::bottom);
        f(P::OffsetLeft, &S::offsetLeft);
        f(P::OffsetTop, &S::offsetTop);
        f(P::OffsetRight, &S::offsetRight);
        f(P::OffsetBottom, &S::offsetBottom);
    }
};

template <class Style> class RVAttributes
{
public:
    using Property = typename RVStyleProperties<Style>::Property;

    RVAttributes() = default;

    // Every attribute of the style.
    static RVAttributes of(const Style &style)
    {
        RVAttributes a;
        a.values_ = style;
        a.valid_.set();
        return a;
    }

    bool has(Property property) const { return valid_.test(std::size_t(property)); }
    // The same by member: has(&RVTextStyle::bold).
    template <class T> bool has(T Style::*member) const
    {
        bool found = false;
        RVStyleProperties<Style>::forEach([&](Property p, auto m) {
            if constexpr (std::is_same_v<decltype(m), T Style::*>)
                found = found || (m == member && has(p));
        });
        return found;
    }
    bool empty() const { return valid_.none(); }
    // The values of the attributes the set has; the others are those of a default style.
    const Style &values() const { return values_; }

    // Adds an attribute: set(&RVTextStyle::bold, true). Only members that are properties qualify.
    template <class T, class V> RVAttributes &set(T Style::*member, V &&value)
    {
        bool found = false;
        RVStyleProperties<Style>::forEach([&](Property p, auto m) {
            if constexpr (std::is_same_v<decltype(m), T Style::*>)
                if (m == member) {
                    values_.*member = T(std::forward<V>(value));
                    valid_.set(std::size_t(p));
                    found = true;
                }
        });
        Q_ASSERT_X(found, "RVAttributes::set", "not a formatting attribute");
        return *this;
    }

    // Keeps only the attributes `style` shares.
    void narrowTo(const Style &style)
    {
        RVStyleProperties<Style>::forEach([&](Property p, auto m) {
            if (has(p) && !(values_.*m == style.*m))
                valid_.reset(std::size_t(p));
        });
    }

    // The style with these attributes in place of its own.
    Style appliedTo(Style style) const
    {
        RVStyleProperties<Style>::forEach([&](Property p, auto m) {
            if (has(p))
                style.*m = values_.*m;
        });
        return style;
    }

    // The same attributes with the same values.
    bool operator==(const RVAttributes &other) const
    {
        bool same = valid_ == other.valid_;
        RVStyleProperties<Style>::forEach([&](Property p, auto m) {
            same = same && (!has(p) || values_.*m == other.values_.*m);
        });
        return same;
    }

private:
    Style values_;
    std::bitset<std::size_t(Property::Count)> valid_;
};

using RVTextAttributes = RVAttributes<RVTextStyle>;
using RVParaAttributes = RVAttributes<RVParaStyle>;
using RVBorderAttributes = RVAttributes<RVBorder>;
