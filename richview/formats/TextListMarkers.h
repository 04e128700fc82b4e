#pragma once
// A text file keeps what a list shows: each list item's marker ("1.", "a)", "•") and a space before
// its text, as other word processors write their lists to plain text.

#include <QString>
#include <optional>

class QTextDocument;
class RVProgress;

namespace rvformats {

// `raw` is the document's characters as Qt holds them (its raw text, or the start of it); the same
// with the markers put in. A document without lists gives `raw` back untouched, at once; nothing on
// Cancel.
std::optional<QString> withListMarkers(const QTextDocument &document, QString raw, RVProgress *progress = nullptr);

} // namespace rvformats
