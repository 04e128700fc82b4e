#pragma once
// The blocks of Unicode a character map offers, in the order of the standard: the scripts and the
// symbols people look for in a text, and the private use area where symbol fonts keep theirs.

#include <span>

struct RVUnicodeBlock {
    const char *name;
    char32_t first, last;
};

std::span<const RVUnicodeBlock> unicodeBlocks();

// The index of the block that holds the character; -1 for one in none of them.
int unicodeBlockOf(char32_t c);
