/*
 * Holds a fixed, ordered table of named Unicode ranges. unicodeBlocks hands out the whole table
 * and unicodeBlockOf finds a character's position in it, so the indices one returns fit the other.
 */
#include "RVUnicodeBlocks.h"

namespace {

// Both ends of each range are included and no two ranges overlap. The gaps between them, such as
// everything below 0x0020 and 0x0080 to 0x009F, belong to no block.
const RVUnicodeBlock kBlocks[] = {
    {"Basic Latin", 0x0020, 0x007F},
    {"Latin-1 Supplement", 0x00A0, 0x00FF},
    {"Latin Extended-A", 0x0100, 0x017F},
    {"Latin Extended-B", 0x0180, 0x024F},
    {"IPA Extensions", 0x0250, 0x02AF},
    {"Spacing Modifier Letters", 0x02B0, 0x02FF},
    {"Greek and Coptic", 0x0370, 0x03FF},
    {"Cyrillic", 0x0400, 0x04FF},
    {"Cyrillic Supplement", 0x0500, 0x052F},
    {"Armenian", 0x0530, 0x058F},
    {"Hebrew", 0x0590, 0x05FF},
    {"Arabic", 0x0600, 0x06FF},
    {"Latin Extended Additional", 0x1E00, 0x1EFF},
    {"Greek Extended", 0x1F00, 0x1FFF},
    {"General Punctuation", 0x2000, 0x206F},
    {"Superscripts and Subscripts", 0x2070, 0x209F},
    {"Currency Symbols", 0x20A0, 0x20CF},
    {"Letterlike Symbols", 0x2100, 0x214F},
    {"Number Forms", 0x2150, 0x218F},
    {"Arrows", 0x2190, 0x21FF},
    {"Mathematical Operators", 0x2200, 0x22FF},
    {"Miscellaneous Technical", 0x2300, 0x23FF},
    {"Enclosed Alphanumerics", 0x2460, 0x24FF},
    {"Box Drawing", 0x2500, 0x257F},
    {"Block Elements", 0x2580, 0x259F},
    {"Geometric Shapes", 0x25A0, 0x25FF},
    {"Miscellaneous Symbols", 0x2600, 0x26FF},
    {"Dingbats", 0x2700, 0x27BF},
    {"Supplemental Arrows-A", 0x27F0, 0x27FF},
    {"Supplemental Mathematical Operators", 0x2A00, 0x2AFF},
    {"Miscellaneous Symbols and Arrows", 0x2B00, 0x2BFF},
    {"CJK Symbols and Punctuation", 0x3000, 0x303F},
    {"Private Use Area", 0xE000, 0xF8FF},
    {"Alphabetic Presentation Forms", 0xFB00, 0xFB4F},
    {"Halfwidth and Fullwidth Forms", 0xFF00, 0xFFEF},
};

} // namespace

std::span<const RVUnicodeBlock> unicodeBlocks()
{
    return kBlocks;
}

int unicodeBlockOf(char32_t c)
{
    // A linear scan that returns the first range holding c. For example, 0x00E9 falls in Latin-1
    // Supplement and gives 1, while 0x0085 lies in a gap and gives -1.
    for (std::size_t i = 0; i < std::size(kBlocks); ++i)
        if (c >= kBlocks[i].first && c <= kBlocks[i].last)
            return int(i);
    return -1;
}
