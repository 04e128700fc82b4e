/*
 * Builds a text file's content by collecting edits against the raw characters and applying them in
 * one pass. List markers are gathered first, in block order, and only when the document has any
 * list format. Control replacements come next, each swapping one object replacement character for
 * whatever the OnSaveComponentToFile hook writes. Each batch is already ordered by position, so a
 * merge keeps the whole list ordered, and the final copy walks it once, taking the raw text
 * between edits.
 */
#include "TextFileContent.h"

#include "RVControls.h"
#include "RVDocument.h"
#include "RVListMarkers.h"
#include "RVProgress.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <vector>

namespace rvformats {
namespace {

bool hasLists(const QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat &f) { return f.isListFormat(); });
}

// The marker as the view shows it, but bullets of every shape as one.
QString markerOf(const QTextBlock &block, RVListNumbers &numbers)
{
    const RVListLevel *level = numbers.levelOf(block);
    // Any bullet level with a non-empty bullet text becomes U+2022, whatever glyph or font it
    // uses; numbered levels keep the view's own marker.
    if (level && level->kind == RVListKind::Bullet && !level->bulletText.isEmpty())
        return QStringLiteral("\u2022");
    return numbers.markerOf(block);
}

QTextCharFormat charFormatAt(const QTextDocument &doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    return {};
}

// `text` in place of `replaced` characters at `at`.
struct Edit {
    qsizetype at;
    qsizetype replaced;
    QString text;
};

} // namespace

std::optional<QString> textFileContent(const RVDocument &doc, const QString &path, QString raw, RVProgress *progress)
{
    const QTextDocument &d = *doc.textDocument();
    std::vector<Edit> edits;
    if (hasLists(d)) {
        RVListNumbers numbers(doc.style());
        constexpr int kBlocksBetweenReports = 1 << 16;
        int sinceReport = 0;
        // Blocks at or past raw.size() are skipped, so no edit can point outside the characters
        // that will be copied.
        for (QTextBlock b = d.begin(); b.isValid() && b.position() < raw.size(); b = b.next()) {
            if (++sinceReport == kBlocksBetweenReports) {
                sinceReport = 0;
                if (!keepGoing(progress, b.position(), raw.size()))
                    return std::nullopt;
            }
            if (b.textList())
                if (const QString marker = markerOf(b, numbers); !marker.isEmpty())
                    edits.push_back({b.position(), 0, marker + QLatin1Char(' ')});
        }
    }
    if (doc.OnSaveComponentToFile) {
        const std::size_t markers = edits.size();
        for (qsizetype at = raw.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
             at = raw.indexOf(QChar::ObjectReplacementCharacter, at + 1)) {
            const QTextCharFormat f = charFormatAt(d, int(at));
            if (f.objectType() != rvobject::Control)
                continue;
            QString text;
            doc.OnSaveComponentToFile(path, f, RVSaveFormat::Text, text);
            // `replaced` is 1, so the object replacement character itself is dropped and the
            // hook's text takes its place; an empty text just removes it.
            edits.push_back({at, 1, text});
        }
        // A marker goes before a control that opens its paragraph.
        std::inplace_merge(edits.begin(), edits.begin() + std::ptrdiff_t(markers), edits.end(),
                           [](const Edit &a, const Edit &b) { return a.at < b.at; });
    }
    if (edits.empty())
        return raw;
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    qsizetype copied = 0;
    for (const Edit &e : edits) {
        out += QStringView(raw).sliced(copied, e.at - copied);
        out += e.text;
        copied = e.at + e.replaced;
    }
    out += QStringView(raw).sliced(copied);
    return out;
}

} // namespace rvformats
