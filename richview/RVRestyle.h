#pragma once
// Gives a range of the document other style numbers: the work under every formatting command and
// under applying a style. A style number maps to its new number once, however many items carry it,
// and neighbouring items that end up in one format change together, so a large document in a few
// styles changes in a few steps.

#include <QTextBlock>
#include <functional>

class QTextCursor;
class QTextDocument;
class TRVStyle;

namespace rvrestyle {

// The first and the last paragraph a range touches. A range that ends at the start of a paragraph
// with text does not touch it; one that ends at an empty paragraph does.
std::pair<QTextBlock, QTextBlock> paragraphsOf(const QTextDocument &doc, int start, int end);

// Maps a style number (in range) to the number the items of that style get.
using StyleMap = std::function<int(int styleNo)>;

// Whether restyled items keep their tags (hyperlink targets); checkpoints always stay.
enum class Tags { Keep, Clear };

// Gives every text item between `start` and `end` the style `map` gives its style, keeping the
// item's checkpoint (and its tag, as `tags` says). Objects (pictures, controls, table cells) and text
// in a style that protects it from restyling stay as they are. An empty paragraph is one item, taken in
// when the range reaches it. The edits go through `edit`, which the caller holds in an edit block;
// `map` may add styles to `sheet`.
void restyleText(QTextCursor &edit, const TRVStyle &sheet, int start, int end, const StyleMap &map, Tags tags);

// Gives every paragraph the range touches the paragraph style `map` gives its style. Paragraphs keep
// their list and a page break that is theirs rather than their style's.
void restyleParagraphs(QTextCursor &edit, const TRVStyle &sheet, int start, int end, const StyleMap &map);

} // namespace rvrestyle
