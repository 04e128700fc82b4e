#pragma once
// What the Insert menu puts at the caret: page breaks, pictures, horizontal lines and form controls. Each insertion
// takes the place of the selection and is one undo step; nothing happens in a read-only document or
// when the selection holds text protected from deletion.

#include "RVControls.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"

#include <QSize>

class TRichViewEdit;

namespace rvinsert {

// A page break before the caret's paragraph. A caret after the start of a paragraph first splits it
// there, as a word processor does, so that the text after the caret starts the new page.
void pageBreak(TRichViewEdit &ed);
// Whether the caret's paragraph starts a new page, by a break of its own or of its style.
bool hasPageBreak(const TRichViewEdit &ed);
// Takes the caret paragraph's page break away: its own, and its style's by giving the paragraph the
// style that equals its own but for the break. One undo step.
void removePageBreak(TRichViewEdit &ed);

// The display size of a picture of `size` pixels: its own, or, for a picture wider than `width` or
// taller than `height`, the largest size with its proportions that fits.
QSize fittedSize(QSize size, int width, int height);
// The picture, shown no wider than the text; without a display size of its own it gets the size its
// data declare, fitted.
void picture(TRichViewEdit &ed, RVPicture picture);

// The line as a paragraph of its own: the text before the caret stays in the paragraph before it,
// the text after the caret goes into a new paragraph after it, where the caret goes too.
void horizontalLine(TRichViewEdit &ed, const RVHorizontalLine &line);

// The control in the line at the caret, marked for the user to drag its size with the mouse.
void control(TRichViewEdit &ed, const RVControl &control);

} // namespace rvinsert
