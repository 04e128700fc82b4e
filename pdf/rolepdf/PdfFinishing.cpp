/*
 * finishPdf has qpdf read the PDF that Qt drew from memory, adds the outline and the document
 * information, and writes it back to memory with object streams and every stream compressed. The
 * outline is built in two passes. addOutline makes one indirect dictionary per entry and sorts the
 * entries into child lists by parent. linkChildren then walks those lists from the root, setting
 * parent, sibling, first, last and count links.
 */
#include "PdfFinishing.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <utility>

namespace {

// Sets or removes one text of the document information dictionary.
void setInfo(QPDFObjectHandle &dictionary, const char *key, const std::string &text)
{
    // An empty text removes the key, so a field the caller left empty does not appear even if the
    // drawn PDF had set it.
    if (text.empty())
        dictionary.removeKey(key);
    else
        dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(text));
}

void addInfo(QPDF &pdf, const DocumentInfo &info)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle dictionary = trailer.getKey("/Info");
    // An absent /Info key gives a handle that is not a dictionary, so a new indirect dictionary is
    // attached to the trailer.
    if (!dictionary.isDictionary()) {
        dictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dictionary);
    }
    setInfo(dictionary, "/Title", info.title);
    setInfo(dictionary, "/Author", info.author);
    setInfo(dictionary, "/Subject", info.subject);
    setInfo(dictionary, "/Keywords", info.keywords);
    setInfo(dictionary, "/Creator", info.creator);
}

// Links `children` (indexes into `items`) under `parent` and returns how many entries are below it.
int linkChildren(QPDFObjectHandle &parent, const std::vector<int> &children,
                 const std::vector<std::vector<int>> &childrenOf, std::vector<QPDFObjectHandle> &items)
{
    int below = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        QPDFObjectHandle item = items[std::size_t(children[i])];
        item.replaceKey("/Parent", parent);
        if (i > 0)
            item.replaceKey("/Prev", items[std::size_t(children[i - 1])]);
        if (i + 1 < children.size())
            item.replaceKey("/Next", items[std::size_t(children[i + 1])]);
        const std::vector<int> &own = childrenOf[std::size_t(children[i])];
        const int inside = linkChildren(item, own, childrenOf, items);
        // Each child counts itself plus everything below it: a root with two entries, the first
        // holding three leaves, gets /Count 5.
        below += 1 + inside;
    }
    if (!children.empty()) {
        parent.replaceKey("/First", items[std::size_t(children.front())]);
        parent.replaceKey("/Last", items[std::size_t(children.back())]);
        // Positive: open, showing all of them.
        parent.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
    }
    return below;
}

void addOutline(QPDF &pdf, const std::vector<OutlineEntry> &outline)
{
    if (outline.empty())
        return;
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    std::vector<QPDFObjectHandle> items;
    std::vector<std::vector<int>> childrenOf(outline.size());
    std::vector<int> topLevel;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineEntry &entry = outline[i];
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title));
        // Page 1 maps to index 0; a page number outside the drawn pages leaves the entry without
        // /Dest.
        if (entry.page >= 1 && std::size_t(entry.page) <= pages.size()) {
            QPDFObjectHandle destination = QPDFObjectHandle::newArray();
            destination.appendItem(pages[std::size_t(entry.page - 1)].getObjectHandle());
            destination.appendItem(QPDFObjectHandle::newName("/Fit"));
            item.replaceKey("/Dest", destination);
        }
        items.push_back(item);
        // Only an earlier entry can be a parent, so the links form a tree and the recursion ends;
        // any other parent value puts the entry at the top level.
        if (entry.parent >= 0 && std::size_t(entry.parent) < i)
            childrenOf[std::size_t(entry.parent)].push_back(int(i));
        else
            topLevel.push_back(int(i));
    }
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    linkChildren(root, topLevel, childrenOf, items);
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    // /UseOutlines asks the viewer to open with the outline panel showing.
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

} // namespace

std::string finishPdf(std::string_view drawn, const std::vector<OutlineEntry> &outline, const DocumentInfo &info)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("drawn pages", drawn.data(), drawn.size());
    addOutline(pdf, outline);
    addInfo(pdf, info);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // Small files: objects packed in compressed object streams, every stream compressed.
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.setCompressStreams(true);
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char *>(bytes->getBuffer()), bytes->getSize());
}
