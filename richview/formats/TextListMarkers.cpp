/*
 * Inserts each list item's marker and a space into the raw characters in one forward pass over the
 * blocks, copying the text between list blocks untouched. Markers come from Qt's QTextList and its
 * format, not from a style sheet. Progress is checked every 65536 blocks, and a refusal returns
 * nothing.
 */
#include "TextListMarkers.h"

#include "RVProgress.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace rvformats {
namespace {

bool hasLists(const QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat &f) { return f.isListFormat(); });
}

QString markerOf(const QTextBlock &block, const QTextList &list)
{
    switch (list.format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return QStringLiteral("\u2022"); // bullets of every shape as one
    default: return list.itemText(block);
    }
}

} // namespace

std::optional<QString> withListMarkers(const QTextDocument &document, QString raw, RVProgress *progress)
{
    if (!hasLists(document))
        return raw;
    constexpr int kBlocksBetweenReports = 1 << 16;
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    qsizetype copied = 0;
    int sinceReport = 0;
    for (QTextBlock b = document.begin(); b.isValid() && b.position() < raw.size(); b = b.next()) {
        if (++sinceReport == kBlocksBetweenReports) {
            sinceReport = 0;
            if (!keepGoing(progress, b.position(), raw.size()))
                return std::nullopt;
        }
        const QTextList *list = b.textList();
        if (!list)
            continue;
        // Copies up to the block's start, then moves `copied` there, so the marker lands right
        // before the item's first character.
        out += QStringView(raw).sliced(copied, b.position() - copied);
        copied = b.position();
        out += markerOf(b, *list);
        out += QLatin1Char(' ');
    }
    out += QStringView(raw).sliced(copied);
    return out;
}

} // namespace rvformats
