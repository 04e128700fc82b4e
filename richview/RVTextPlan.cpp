#include "RVTextPlan.h"

#include "RVText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The walk over paragraphs reports after this many (a few milliseconds' work).
constexpr int kBlocksPerReport = 8192;

} // namespace

std::optional<RVTextPlan> RVTextPlan::of(const QTextDocument &doc, RVProgress *progress)
{
    if (!doc.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    RVTextPlan plan;
    plan.formats_ = doc.allFormats();
    plan.length_ = doc.characterCount() - 1;
    int previousBlockFormat = -1;
    // Positions are counted along the way: asking Qt for a block's position is a tree search.
    int blockStart = 0, sinceReport = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); blockStart += block.length(), block = block.next()) {
        if (++sinceReport == kBlocksPerReport) {
            sinceReport = 0;
            if (!keepGoing(progress, blockStart, plan.length_))
                return std::nullopt;
        }
        if (block.textList())
            return std::nullopt;
        const int blockFormat = block.blockFormatIndex(), blockCharFormat = block.charFormatIndex();
        // Inserting a paragraph break in a run's format starts a paragraph in the format of the one
        // it ends, whose mark has the run's format: where that is this paragraph's, the break is
        // part of the run before it.
        Run *last = plan.runs_.empty() ? nullptr : &plan.runs_.back();
        if (last && last->to == blockStart - 1 && last->charFormat == blockCharFormat
            && previousBlockFormat == blockFormat)
            last->to = blockStart;
        else
            plan.runs_.push_back({blockStart, blockStart, blockCharFormat, blockFormat, blockCharFormat});
        previousBlockFormat = blockFormat;
        int fragmentStart = blockStart;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int charFormat = f.charFormatIndex();
            Run &back = plan.runs_.back();
            if (back.from == back.to) // the paragraph's first characters: its run takes their format
                back.charFormat = charFormat;
            if (back.to == fragmentStart && back.charFormat == charFormat)
                back.to += f.length();
            else
                plan.runs_.push_back({fragmentStart, fragmentStart + f.length(), charFormat});
            fragmentStart += f.length();
        }
    }
    // Pictures, controls, notes and the like are objects: characters in a format of an object type.
    std::vector<bool> used(std::size_t(plan.formats_.size()), false);
    for (const Run &run : plan.runs_)
        if (run.charFormat >= 0 && run.charFormat < plan.formats_.size())
            used[std::size_t(run.charFormat)] = true;
    for (qsizetype i = 0; i < plan.formats_.size(); ++i)
        if (used[std::size_t(i)] && plan.formats_[i].objectType() != QTextFormat::NoObject)
            return std::nullopt;
    return plan;
}

bool RVTextPlan::build(QTextDocument &target, const QString &text, RVProgress *progress) const
{
    if (text.size() != length_)
        return false;
    const auto format = [this](int index) { return index >= 0 && index < formats_.size() ? formats_[index] : QTextFormat(); };
    // Filling a document is no edit to take back: Qt would keep every piece for undo.
    const bool undo = target.isUndoRedoEnabled();
    target.setUndoRedoEnabled(false);
    QTextCursor c(&target);
    c.beginEditBlock();
    bool going = true;
    for (auto run = runs_.begin(); going && run != runs_.end(); ++run) {
        if (run->blockFormat >= 0) {
            if (run->from == 0) {
                c.setBlockFormat(format(run->blockFormat).toBlockFormat());
                c.setBlockCharFormat(format(run->blockCharFormat).toCharFormat());
            } else {
                c.insertBlock(format(run->blockFormat).toBlockFormat(), format(run->blockCharFormat).toCharFormat());
            }
        }
        const QTextCharFormat charFormat = format(run->charFormat).toCharFormat();
        for (qsizetype from = run->from; going && from < run->to;) {
            qsizetype to = std::min<qsizetype>(run->to, from + rvtext::kPieceLength);
            if (to < run->to && text[to - 1].isHighSurrogate())
                ++to;
            c.insertText(QStringView(text).sliced(from, to - from).toString(), charFormat);
            from = to;
            going = keepGoing(progress, from, text.size());
        }
    }
    c.endEditBlock();
    target.setUndoRedoEnabled(undo);
    return going;
}
