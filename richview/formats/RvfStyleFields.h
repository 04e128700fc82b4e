/*
 * Each function walks one kind of style, calling `f` with a field name and a reference to the
 * matching member, so a single list drives both writing (`f` reads the member) and reading (`f`
 * assigns it). The binary form keeps no names, so a field's place in this sequence is its
 * identity: the count of calls made so far is the position RvfRecord::find falls back on. Moving,
 * removing or inserting a call shifts every later field and misreads files already written.
 */
#pragma once
// The attributes of text, paragraph and list styles as named fields, in the order the native format
// stores them. One list serves the binary form, the text form and the XML form; a newer version adds
// fields at the end.

#include "RVStyle.h"

namespace rvfields {

// Because `Style` is a template parameter, the same walk takes a const style when writing and `f`
// then gets const references.
template <class Style, class F> void textStyle(Style &s, F &&f)
{
    f("name", s.name);
    f("font", s.fontName);
    f("size", s.size);
    f("bold", s.bold);
    f("italic", s.italic);
    f("underline", s.underline);
    f("strikeout", s.strikeOut);
    f("overline", s.overline);
    f("underlinetype", s.underlineType);
    f("caps", s.caps);
    f("charset", s.charset);
    f("color", s.color);
    f("backcolor", s.backColor);
    f("hovercolor", s.hoverColor);
    f("hoverbackcolor", s.hoverBackColor);
    f("vshift", s.vShift);
    f("spacing", s.charSpacing);
    f("scale", s.charScale);
    f("jump", s.jump);
    f("protect", s.deleteProtect);
    f("noautoswitch", s.noAutoSwitch);
    f("unicode", s.unicode);
    f("next", s.nextStyleNo);
    f("standard", s.standard);
}

template <class Style, class F> void paraStyle(Style &s, F &&f)
{
    f("name", s.name);
    f("align", s.alignment);
    f("left", s.leftIndent);
    f("right", s.rightIndent);
    f("first", s.firstIndent);
    f("before", s.spaceBefore);
    f("after", s.spaceAfter);
    // The border's members are flattened into names with a border prefix, so a paragraph style
    // stays one flat list of fields.
    f("border", s.border.style);
    f("bordercolor", s.border.color);
    f("borderwidth", s.border.width);
    f("borderleft", s.border.left);
    f("bordertop", s.border.top);
    f("borderright", s.border.right);
    f("borderbottom", s.border.bottom);
    f("borderoffsetleft", s.border.offsetLeft);
    f("borderoffsettop", s.border.offsetTop);
    f("borderoffsetright", s.border.offsetRight);
    f("borderoffsetbottom", s.border.offsetBottom);
    f("backcolor", s.backColor);
    f("backoffsetleft", s.backOffsetLeft);
    f("backoffsettop", s.backOffsetTop);
    f("backoffsetright", s.backOffsetRight);
    f("backoffsetbottom", s.backOffsetBottom);
    f("linespacing", s.lineSpacing);
    f("keepwithnext", s.keepWithNext);
    f("keeplines", s.keepLinesTogether);
    f("pagebreak", s.pageBreakBefore);
    f("next", s.nextParaNo);
    f("standard", s.standard);
    f("nowrap", s.noWrap);
}

// Tab stops and list levels have walks of their own, so their positions do not depend on the
// paragraph style's list.
template <class Tab, class F> void tab(Tab &t, F &&f)
{
    f("pos", t.position);
    f("align", t.align);
    f("leader", t.leader);
}

template <class Level, class F> void listLevel(Level &l, F &&f)
{
    f("kind", l.kind);
    f("left", l.leftIndent);
    f("first", l.firstIndent);
    f("font", l.bulletFont);
    f("bullet", l.bulletText);
    f("start", l.startFrom);
    f("prefix", l.prefix);
    f("suffix", l.suffix);
    f("numbertext", l.numberText);
}

} // namespace rvfields
