#pragma once
// The last step of a document: the PDF Qt drew gets its outline and its document information, put
// together with qpdf. The outline is built as PDF describes it: an outline dictionary in the
// catalogue, each entry an indirect dictionary linked to its parent and its siblings, leading to its
// page object. Every entry is shown open, and a viewer opens the file with the outline showing.

#include <string>
#include <string_view>
#include <vector>

struct OutlineEntry {
    std::string title; // UTF-8
    int parent = -1;   // the index of an earlier entry, or -1 for the top level
    int page = 1;      // from 1; an entry for a page the document lacks leads nowhere
};

struct DocumentInfo {
    std::string title, author, subject, keywords, creator; // UTF-8; empty ones are left out
};

// The finished PDF. Throws (qpdf's exceptions) when the drawn PDF cannot be read back.
std::string finishPdf(std::string_view drawn, const std::vector<OutlineEntry> &outline, const DocumentInfo &info);
