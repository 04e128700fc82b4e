#include "RVReplace.h"

#include "RVText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace rvsearch {

QString replacementText(QStringView replacement)
{
    QString text = rvtext::paragraphsFromUnicode(replacement);
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

bool replacingFits(qint64 documentLength, qint64 count, qint64 matchLength, qint64 replacementLength)
{
    // Checked first so that the product below cannot overflow: count and matchLength are bounded
    // by the document's int positions.
    if (replacementLength - matchLength > kMaxGrowth)
        return count == 0;
    const qint64 growth = count * (replacementLength - matchLength);
    return growth <= 0 || (growth <= kMaxGrowth && documentLength + growth <= kMaxDocumentLength);
}

namespace {

// `length` characters at `position` become `text`, in `format`.
struct Edit {
    int position, length;
    QString text;
    QTextCharFormat format;
};

// The edits that put `text` in place of the matches, each in the format of the fragment its first
// character lies in. The matches that lie wholly within one fragment become one edit, the text
// between them included: each edit costs Qt a removal, an insertion and their undo records, so a
// Replace All of every space of a document makes one edit a paragraph rather than one a word.
std::vector<Edit> editsFor(const QTextDocument &document, const std::vector<int> &starts, int length,
                           const QString &text)
{
    std::vector<Edit> edits;
    for (std::size_t next = 0; next < starts.size();) {
        const QTextBlock block = document.findBlock(starts[next]);
        const std::size_t blockFirst = next;
        int fragmentStart = block.position();
        for (auto it = block.begin(); !it.atEnd() && next < starts.size(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentEnd = fragmentStart + fragment.length();
            const std::size_t first = next;
            while (next < starts.size() && starts[next] < fragmentEnd)
                ++next;
            // Only the last match starting in the fragment may reach beyond it; it goes alone.
            const bool lastReachesOn = next > first && starts[next - 1] + length > fragmentEnd;
            const std::size_t inside = lastReachesOn ? next - 1 : next;
            if (inside == first + 1)
                edits.push_back({starts[first], length, text, fragment.charFormat()});
            if (inside > first + 1) {
                const QString fragmentText = fragment.text();
                QString replaced;
                for (std::size_t k = first; k < inside; ++k) {
                    const int gapEnd = k + 1 < inside ? starts[k + 1] : starts[k] + length;
                    replaced += text;
                    replaced += QStringView(fragmentText).mid(starts[k] + length - fragmentStart,
                                                              gapEnd - starts[k] - length);
                }
                edits.push_back({starts[first], starts[inside - 1] + length - starts[first], replaced,
                                 fragment.charFormat()});
            }
            if (lastReachesOn)
                edits.push_back({starts[next - 1], length, text, fragment.charFormat()});
            fragmentStart = fragmentEnd;
        }
        if (next == blockFirst) // no text of the block holds it: nothing to replace there
            ++next;
    }
    return edits;
}

} // namespace

void replaceMatches(QTextDocument &document, const std::vector<int> &starts, int length, const QString &text)
{
    const std::vector<Edit> edits = editsFor(document, starts, length, text);
    QTextCursor c(&document);
    c.beginEditBlock();
    // From the last to the first, so the positions still to come stay where they were found.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
        c.setPosition(e->position);
        c.setPosition(e->position + e->length, QTextCursor::KeepAnchor);
        if (e->text.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(e->text, e->format);
    }
    c.endEditBlock();
}

} // namespace rvsearch
