/*
 * Finds out once, at construction, which of a document's character formats use a delete-protected
 * text style, then answers for any range by checking the formats of the fragments it touches.
 */
#include "RVDeleteProtection.h"

#include "RVStyle.h"

#include <QTextBlock>
#include <QTextDocument>

RVDeleteProtection::RVDeleteProtection(const QTextDocument &document, const TRVStyle &style)
    : document_(document)
{
    const QList<QTextFormat> formats = document.allFormats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        const QTextFormat &f = formats[i];
        if (f.isCharFormat() && style.isDeleteProtected(textStyleNo(f.toCharFormat()))) {
            // The vector is sized only when the first protected format appears, so it stays empty,
            // and holds returns at once, when there is none.
            protectedFormats_.resize(std::size_t(formats.size()));
            protectedFormats_[std::size_t(i)] = true;
        }
    }
}

bool RVDeleteProtection::holds(int start, int end) const
{
    if (protectedFormats_.empty())
        return false;
    for (QTextBlock b = document_.findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments wholly before start or from end on are skipped; one that overlaps the
            // range by a single character still counts.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            if (protectedFormats_[std::size_t(f.charFormatIndex())])
                return true;
        }
    }
    return false;
}
