#pragma once
// What the RTF reader reads into content an item or the page owns: footnotes and endnotes
// ({\footnote …}, with \ftnalt for an endnote), page headers and footers (\header, \footer and
// their left-, right- and first-page forms), their PAGE and NUMPAGES fields, and hidden text (\v).

#include "RtfContent.h"

#include <QStringView>
#include <optional>
#include <string_view>

namespace rtfnotes {

// What a destination word starts: a note, or a page part; none for other words.
enum class Destination { Note, Header, Footer, FirstHeader, FirstFooter };
std::optional<Destination> destinationOf(std::string_view word);
// The page part a destination other than Note fills.
RVPagePart pagePartOf(Destination destination);

// The page field a field instruction names (PAGE, NUMPAGES), if any.
std::optional<RVPageField> pageFieldOf(QStringView instruction);

// The hidden runs of a paragraph that start at `from`, as the content of one hidden-text item;
// `from` ends after them.
RVEmbeddedContent hiddenRunsFrom(const RtfParagraph &paragraph, std::size_t &from);

// The paragraphs read inside a note or page part as the content they own. Tables are not read
// there; hidden runs become hidden-text items.
RVEmbeddedContent contentOf(std::vector<RtfBlock> &&blocks);

} // namespace rtfnotes
