#pragma once
// One document that holds every kind of item and every style attribute the model has, and the
// comparison of two documents' whole models, for the round trips of the native format and XML.

#include "RVDocument.h"
#include "RvfContent.h"

#include <QString>
#include <optional>
#include <vector>

// What the files of a version of the native format can hold.
enum class RichVersion {
    V1_2,   // everything but what 1.3 added
    V1_3,   // also horizontal lines and pictures of BMP, GIF and SVG files placed off the baseline
    V1_4,   // also a table's width, alignment, border colour and background, cells' vertical
            // alignment and row heights
    Current // also a list level's number text
};

// Fills an empty document: styles with every attribute set away from its default, text runs with
// tags, pictures, the six controls, horizontal lines, a table with merged cells and a nested
// paragraph, a list, checkpoints on items and after the last item, background colour and picture,
// layout, page setup and title.
void fillRichDocument(RVDocument &doc, RichVersion version = RichVersion::Current);

// Empty when the two documents hold the same model; otherwise what differs first.
QString modelDifference(const RVDocument &a, const RVDocument &b);

// A text item, and a paragraph of items, for building native-format content by hand.
RvfItem text(const QString &t, int style, const QString &tag = {}, std::optional<RVCheckpoint> cp = {});
RvfBlock paragraph(int paraNo, std::vector<RvfItem> items);
