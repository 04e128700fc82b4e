/*
 * Builds and reads the character formats of hidden-text and note objects, whose embedded content
 * travels as a QVariant property, and flattens such content to plain text. Note numbers come from
 * a NoteNumbers object kept as a direct child of the QTextDocument. It is made on the first
 * rvnotes::numberAt call and lists every note character's position by kind in one pass over the
 * document. Each contents change marks that list stale, so the next call rebuilds it.
 */
#include "RVEmbeddedItems.h"

#include "formats/RvfContent.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace {

QTextCharFormat embeddingFormat(int objectType, RVEmbeddedContent content)
{
    QTextCharFormat f;
    f.setObjectType(objectType);
    f.setProperty(rvprop::EmbeddedContent, QVariant::fromValue(std::move(content)));
    return f;
}

// A block's table cells are written before its own paragraph, and only text items add characters;
// a paragraph with no items adds not even a line break, so "a", an empty paragraph and "b" give
// "a\nb".
void appendText(const std::vector<RvfBlock> &blocks, QString &out)
{
    for (const RvfBlock &b : blocks) {
        if (b.table)
            for (const RvfCell &cell : b.table->cells)
                appendText(cell.blocks, out);
        if (b.paragraph.items.empty())
            continue;
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        for (const RvfItem &item : b.paragraph.items)
            if (item.kind == RvfItem::Text)
                out += item.text;
    }
}

// The positions of a document's notes of each kind, until the document changes.
class NoteNumbers : public QObject
{
    Q_OBJECT
public:
    explicit NoteNumbers(QTextDocument *doc) : QObject(doc)
    {
        connect(doc, &QTextDocument::contentsChanged, this, [this] { known_ = false; });
    }

    int numberAt(const QTextDocument &doc, int position)
    {
        if (!known_)
            find(doc);
        // Each kind is numbered on its own, from 1 in document order, so the third footnote is 3
        // whatever endnotes come before it; a position holding no note gives 0.
        for (const std::vector<int> &positions : positions_) {
            const auto it = std::lower_bound(positions.begin(), positions.end(), position);
            if (it != positions.end() && *it == position)
                return int(it - positions.begin()) + 1;
        }
        return 0;
    }

private:
    void find(const QTextDocument &doc)
    {
        for (std::vector<int> &positions : positions_)
            positions.clear();
        // Blocks in document order, table cells included.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // Fragments are visited in document order, which keeps each list ascending as the
                // binary search in numberAt needs; a fragment of several note characters gives
                // each its own position.
                const QTextFragment frag = it.fragment();
                if (const std::optional<RVNoteKind> kind = noteKindOf(frag.charFormat()))
                    for (int i = 0; i < frag.length(); ++i)
                        positions_[std::size_t(*kind)].push_back(frag.position() + i);
            }
        known_ = true;
    }

    bool known_ = false;
    std::vector<int> positions_[2]; // by RVNoteKind, ascending
};

} // namespace

QTextCharFormat hiddenTextFormat(RVEmbeddedContent content)
{
    return embeddingFormat(rvobject::HiddenText, std::move(content));
}

QTextCharFormat noteFormat(RVNoteKind kind, RVEmbeddedContent content)
{
    QTextCharFormat f = embeddingFormat(rvobject::Note, std::move(content));
    f.setProperty(rvprop::NoteKind, int(kind));
    return f;
}

RVEmbeddedContent embeddedContentOf(const QTextFormat &format)
{
    if (format.objectType() != rvobject::HiddenText && format.objectType() != rvobject::Note)
        return nullptr;
    return format.property(rvprop::EmbeddedContent).value<RVEmbeddedContent>();
}

std::optional<RVNoteKind> noteKindOf(const QTextFormat &format)
{
    if (format.objectType() != rvobject::Note)
        return std::nullopt;
    // Any stored kind other than Endnote, or none, reads as a footnote.
    return format.intProperty(rvprop::NoteKind) == int(RVNoteKind::Endnote) ? RVNoteKind::Endnote
                                                                            : RVNoteKind::Footnote;
}

bool isHiddenText(const QTextFormat &format)
{
    return format.objectType() == rvobject::HiddenText;
}

QString plainTextOf(const RvfContent &content)
{
    QString out;
    appendText(content.blocks, out);
    return out;
}

namespace rvnotes {

int numberAt(const QTextDocument &doc, int position)
{
    // As the document's child the cache is found again by later calls and deleted with it; the
    // const_cast only lets the document own it.
    auto *numbers = doc.findChild<NoteNumbers *>(QString(), Qt::FindDirectChildrenOnly);
    if (!numbers)
        numbers = new NoteNumbers(const_cast<QTextDocument *>(&doc));
    return numbers->numberAt(doc, position);
}

} // namespace rvnotes

#include "RVEmbeddedItems.moc"
