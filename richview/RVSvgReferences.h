#pragma once
// Qt's SVG reader loads the files an SVG's <image> elements name, from the user's disk. A picture in
// a document is drawn from the document alone: an SVG that names anything outside itself (not a
// fragment "#id", not a "data:" URL) is not drawn, so a document cannot show, or carry into an export,
// files of the machine that opens it.

#include <QByteArray>

// Whether the SVG's markup is well formed and every reference in it points inside the SVG.
bool isSelfContainedSvg(const QByteArray &svg);
