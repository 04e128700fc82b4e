#include "RVTextPlan.h"

#include "RVText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <optional>

namespace {

// Paragraphs a slice of the walk takes (a few milliseconds' work).
constexpr int kBlocksPerSlice = 8192;

} // namespace

RVTextPlan::RVTextPlan(const QTextDocument &doc)
    : formats_(doc.allFormats())
    , length_(doc.characterCount() - 1)
    , framed_(!doc.rootFrame()->childFrames().isEmpty())
    , block_(doc.begin())
    , objectFormats_(std::size_t(formats_.size()), -1)
    , listFormats_(std::size_t(formats_.size()), -1)
{
    if (framed_)
        refuse();
}

bool RVTextPlan::holdsMoreThanText() const
{
    const std::lock_guard lock(handOver_);
    return refused_;
}

bool RVTextPlan::isObject(int charFormat)
{
    if (charFormat < 0 || charFormat >= formats_.size())
        return true;
    signed char &known = objectFormats_[std::size_t(charFormat)];
    if (known < 0) // pictures, controls, notes and the like are characters in a format of an object type
        known = formats_.at(charFormat).objectType() != QTextFormat::NoObject;
    return known;
}

bool RVTextPlan::isListed(int blockFormat)
{
    if (blockFormat < 0 || blockFormat >= formats_.size())
        return true;
    signed char &known = listFormats_[std::size_t(blockFormat)];
    if (known < 0)
        known = formats_.at(blockFormat).objectIndex() >= 0;
    return known;
}

bool RVTextPlan::walkOn()
{
    if (framed_)
        return false;
    // Positions are counted along the way: asking Qt for a block's position is a tree search.
    for (int n = 0; n < kBlocksPerSlice && block_.isValid(); ++n, blockStart_ += block_.length(), block_ = block_.next()) {
        const int blockFormat = block_.blockFormatIndex(), blockCharFormat = block_.charFormatIndex();
        if (isListed(blockFormat))
            return refuse();
        // Inserting a paragraph break in a run's format starts a paragraph in the format of the one
        // it ends, whose mark has the run's format: where that is this paragraph's, the break is
        // part of the run before it.
        Run *last = found_.empty() ? nullptr : &found_.back();
        if (last && last->to == blockStart_ - 1 && last->charFormat == blockCharFormat
            && previousBlockFormat_ == blockFormat)
            last->to = blockStart_;
        else
            found_.push_back({blockStart_, blockStart_, blockCharFormat, blockFormat, blockCharFormat});
        previousBlockFormat_ = blockFormat;
        int fragmentStart = blockStart_;
        for (auto it = block_.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int charFormat = f.charFormatIndex();
            if (isObject(charFormat))
                return refuse();
            Run &back = found_.back();
            if (back.from == back.to) // the paragraph's first characters: its run takes their format
                back.charFormat = charFormat;
            if (back.to == fragmentStart && back.charFormat == charFormat)
                back.to += f.length();
            else
                found_.push_back({fragmentStart, fragmentStart + f.length(), charFormat});
            fragmentStart += f.length();
        }
    }
    publish();
    return block_.isValid();
}

bool RVTextPlan::refuse()
{
    {
        const std::lock_guard lock(handOver_);
        refused_ = true;
    }
    handedOver_.notify_all();
    return false;
}

void RVTextPlan::publish()
{
    // The run found last may go on into the next paragraph: it goes on as a run of its own.
    const bool all = !block_.isValid();
    const std::optional<Run> goesOn =
        found_.empty() || all ? std::nullopt : std::optional(Run{found_.back().to, found_.back().to, found_.back().charFormat});
    {
        const std::lock_guard lock(handOver_);
        runs_.insert(runs_.end(), found_.begin(), found_.end());
        walked_ = all;
    }
    handedOver_.notify_all();
    found_.clear();
    if (goesOn)
        found_.push_back(*goesOn);
}

bool RVTextPlan::build(QTextDocument &target, const QString &text, RVProgress *progress) const
{
    if (text.size() != length_)
        return false;
    const auto format = [this](int index) { return index >= 0 && index < formats_.size() ? formats_.at(index) : QTextFormat(); };
    // Filling a document is no edit to take back: Qt would keep every piece for undo.
    const bool undo = target.isUndoRedoEnabled();
    target.setUndoRedoEnabled(false);
    QTextCursor c(&target);
    c.beginEditBlock();
    bool going = true;
    std::vector<Run> batch;
    for (std::size_t next = 0; going;) {
        {
            std::unique_lock lock(handOver_);
            handedOver_.wait(lock, [&] { return refused_ || walked_ || runs_.size() > next; });
            if (refused_ || runs_.size() == next) { // more than text, or all built
                going = !refused_;
                break;
            }
            batch.assign(runs_.begin() + std::ptrdiff_t(next), runs_.end());
            next = runs_.size();
        }
        for (auto run = batch.begin(); going && run != batch.end(); ++run) {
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
    }
    c.endEditBlock();
    target.setUndoRedoEnabled(undo);
    return going;
}
