#include "RVReplace.h"

#include "RVText.h"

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

void replaceMatches(QTextDocument &document, const std::vector<int> &starts, int length, const QString &text)
{
    QTextCursor c(&document);
    c.beginEditBlock();
    // From the last to the first, so the positions still to come stay where they were found.
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        c.setPosition(*start + 1);
        const QTextCharFormat format = c.charFormat(); // of the character before the cursor
        c.setPosition(*start);
        c.setPosition(*start + length, QTextCursor::KeepAnchor);
        if (text.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(text, format);
    }
    c.endEditBlock();
}

} // namespace rvsearch
