#include "RVRestyle.h"

#include "RVCheckpoints.h"
#include "RVStyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace rvrestyle {
namespace {

// What an item carries besides its style: its tag (a link's target among them) and its checkpoint.
constexpr int kTagProperties[] = {rvprop::Tag, QTextFormat::IsAnchor, QTextFormat::AnchorHref, QTextFormat::AnchorName};
constexpr int kCheckpointProperties[] = {rvprop::CheckpointName, rvprop::CheckpointTag, rvprop::CheckpointRaiseEvent,
                                         rvprop::CheckpointId};

bool hasAny(const QTextFormat &f, const auto &properties)
{
    return std::any_of(std::begin(properties), std::end(properties), [&f](int p) { return f.hasProperty(p); });
}

void copy(const QTextFormat &from, QTextFormat &to, const auto &properties)
{
    for (const int p : properties)
        if (from.hasProperty(p))
            to.setProperty(p, from.property(p));
}

int clampedStyle(int no, std::size_t count)
{
    return no >= 0 && std::size_t(no) < count ? no : 0;
}

// Style numbers mapped once each.
class CachedMap
{
public:
    explicit CachedMap(const StyleMap &map) : map_(map) {}
    int operator()(int no)
    {
        const auto it = known_.find(no);
        return it != known_.end() ? it->second : known_[no] = map_(no);
    }

private:
    const StyleMap &map_;
    std::unordered_map<int, int> known_;
};

// Ranges of the document and the format each gets (-1: left alone). A range that goes on from where
// the one before it ends (`joinsAt`), in the same format, joins it.
class Runs
{
public:
    struct Run {
        int from, to, format;
    };

    void add(int from, int to, int format, int joinsAt)
    {
        if (format < 0)
            return;
        if (!runs_.empty() && runs_.back().to == joinsAt && runs_.back().format == format)
            runs_.back().to = to;
        else
            runs_.push_back({from, to, format});
    }
    const std::vector<Run> &runs() const { return runs_; }

private:
    std::vector<Run> runs_;
};

// The new character format of each old one, worked out once per format the range holds.
class TextFormats
{
public:
    TextFormats(const TRVStyle &sheet, const StyleMap &map, Tags tags) : sheet_(sheet), map_(map), tags_(tags) {}

    // -1 when text in this format stays as it is.
    int target(int formatIndex, const QTextCharFormat &format)
    {
        if (const auto it = byIndex_.find(formatIndex); it != byIndex_.end())
            return it->second;
        return byIndex_[formatIndex] = make(formatIndex, format);
    }
    const QTextCharFormat &format(int target) const { return formats_[std::size_t(target)]; }

private:
    int make(int formatIndex, const QTextCharFormat &old)
    {
        if (!old.isCharFormat() || old.objectType() != QTextFormat::NoObject)
            return -1; // pictures, controls and the marks of tables and cells
        const int from = clampedStyle(textStyleNo(old), sheet_.TextStyles.size());
        if (sheet_.TextStyles[std::size_t(from)].styleProtect)
            return -1;
        const int to = map_(from);
        const bool tagged = hasAny(old, kTagProperties);
        if (to == from && !(tagged && tags_ == Tags::Clear))
            return -1;
        QTextCharFormat f = sheet_.charFormat(to);
        if (tags_ == Tags::Keep)
            copy(old, f, kTagProperties);
        copy(old, f, kCheckpointProperties);
        // Items that carry nothing of their own share a format with all others of their new style.
        const bool own = hasAny(f, kTagProperties) || hasAny(f, kCheckpointProperties);
        const auto key = std::make_pair(to, own ? formatIndex : -1);
        if (const auto it = byKey_.find(key); it != byKey_.end())
            return it->second;
        formats_.push_back(f);
        return byKey_[key] = int(formats_.size() - 1);
    }

    const TRVStyle &sheet_;
    CachedMap map_;
    Tags tags_;
    std::unordered_map<int, int> byIndex_;
    std::map<std::pair<int, int>, int> byKey_;
    std::vector<QTextCharFormat> formats_;
};

// Paragraph formats the same way; a paragraph's list and its own page break go with it.
class BlockFormats
{
public:
    BlockFormats(const TRVStyle &sheet, const StyleMap &map) : sheet_(sheet), map_(map) {}

    int target(const QTextBlock &block)
    {
        const int index = block.blockFormatIndex();
        if (const auto it = byIndex_.find(index); it != byIndex_.end())
            return it->second;
        return byIndex_[index] = make(block.blockFormat());
    }
    const QTextBlockFormat &format(int target) const { return formats_[std::size_t(target)]; }

private:
    int make(const QTextBlockFormat &old)
    {
        const int from = clampedStyle(paraStyleNo(old), sheet_.ParaStyles.size());
        const int to = map_(from);
        if (to == from)
            return -1;
        QTextBlockFormat f = sheet_.blockFormat(to);
        if (old.objectIndex() >= 0)
            f.setObjectIndex(old.objectIndex());
        const bool ownBreak = (old.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                              && !sheet_.ParaStyles[std::size_t(from)].pageBreakBefore;
        if (ownBreak)
            f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        const auto key = std::make_tuple(to, old.objectIndex(), ownBreak);
        if (const auto it = byKey_.find(key); it != byKey_.end())
            return it->second;
        formats_.push_back(f);
        return byKey_[key] = int(formats_.size() - 1);
    }

    const TRVStyle &sheet_;
    CachedMap map_;
    std::unordered_map<int, int> byIndex_;
    std::map<std::tuple<int, int, bool>, int> byKey_;
    std::vector<QTextBlockFormat> formats_;
};

} // namespace

std::pair<QTextBlock, QTextBlock> paragraphsOf(const QTextDocument &doc, int start, int end)
{
    end = std::clamp(end, start, doc.characterCount() - 1);
    QTextBlock last = doc.findBlock(end);
    if (end > start && last.position() == end && last.length() > 1 && last.previous().isValid())
        last = last.previous();
    return {doc.findBlock(start), last};
}

void restyleText(QTextCursor &edit, const TRVStyle &sheet, int start, int end, const StyleMap &map, Tags tags)
{
    const QTextDocument &doc = *edit.document();
    end = std::min(end, doc.characterCount() - 1);
    if (end <= start)
        return;
    if (const QTextBlock after = doc.findBlock(end); after.position() == end && after.length() > 1)
        --end; // the break before a paragraph the range does not reach into
    TextFormats formats(sheet, map, tags);
    Runs runs;
    QTextBlock block = doc.findBlock(start);
    // Positions are summed up as the blocks go by: asking each block and fragment for its own
    // searches the document's tree every time.
    for (int blockStart = block.position(); block.isValid() && blockStart < end;
         blockStart += block.length(), block = block.next()) {
        int fragmentStart = blockStart;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, fragmentStart), to = std::min(end, fragmentStart + f.length());
            fragmentStart += f.length();
            if (from < to)
                runs.add(from, to, formats.target(f.charFormatIndex(), f.charFormat()), from);
        }
        // A paragraph break carries the character format of the paragraph after it.
        const int breakAt = blockStart + block.length() - 1;
        const QTextBlock next = block.next();
        if (breakAt >= start && breakAt < end && next.isValid() && doc.characterAt(breakAt) == QChar::ParagraphSeparator)
            runs.add(breakAt, breakAt + 1, formats.target(next.charFormatIndex(), next.charFormat()), breakAt);
    }
    for (const auto &run : runs.runs()) {
        edit.setPosition(run.from);
        edit.setPosition(run.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(formats.format(run.format));
    }
    // An empty paragraph the range starts at: its format is that of the break before it, which the
    // range leaves out.
    const QTextBlock first = doc.findBlock(start);
    if (first.length() == 1 && first.position() == start) {
        const int target = formats.target(first.charFormatIndex(), first.charFormat());
        if (target >= 0) {
            edit.setPosition(start);
            edit.setBlockCharFormat(formats.format(target));
        }
    }
}

void restyleParagraphs(QTextCursor &edit, const TRVStyle &sheet, int start, int end, const StyleMap &map)
{
    const QTextDocument &doc = *edit.document();
    auto [block, last] = paragraphsOf(doc, start, end);
    const int lastStart = last.position();
    BlockFormats formats(sheet, map);
    // Runs of paragraphs, from the start of the first to the start of the last.
    Runs runs;
    int joinsAt = -1; // the start of the paragraph before, when a plain break parts the two
    for (int blockStart = block.position(); block.isValid() && blockStart <= lastStart;
         blockStart += block.length(), block = block.next()) {
        // Paragraphs of different table cells never share a run: a cursor across cells stands for
        // a rectangle of them.
        runs.add(blockStart, blockStart, formats.target(block), joinsAt);
        const int breakAt = blockStart + block.length() - 1;
        joinsAt = doc.characterAt(breakAt) == QChar::ParagraphSeparator ? blockStart : -1;
    }
    for (const auto &run : runs.runs()) {
        edit.setPosition(run.from);
        edit.setPosition(run.to, QTextCursor::KeepAnchor);
        edit.setBlockFormat(formats.format(run.format));
    }
}

} // namespace rvrestyle
