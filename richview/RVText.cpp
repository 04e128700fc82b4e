#include "RVText.h"

#include "Cp1251.h"
#include "LayoutDeferral.h"
#include "RVProgress.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <memory>
#include <optional>

namespace rvtext {
namespace {

constexpr char16_t kParagraph = 0x2029;
constexpr char16_t kLine = 0x2028;
constexpr char16_t kObject = 0xFFFC;
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;

// Long work on the text reports its progress after this many characters (a few milliseconds' work).
constexpr qsizetype kSlice = qsizetype(1) << 20;

// Where to end a piece of at most `length` characters of `text` from `from`: never between the two
// halves of a surrogate pair.
// The walk over paragraphs reports its progress after this many.
constexpr int kBlocksPerReport = 8192;

qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype length)
{
    qsizetype to = qMin(text.size(), from + length);
    if (to < text.size() && text[to - 1].isHighSurrogate())
        ++to;
    return to;
}

// One pass over the input: CR LF, LF CR, CR, LF and FF become one U+2029 each.
template<typename Unit, typename Decode>
QString splitParagraphs(const Unit *in, qsizetype n, Decode decode)
{
    QString out(n, Qt::Uninitialized);
    QChar *o = out.data();
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = decode(in[i]);
        if (c == u'\r' || c == u'\n') {
            if (i + 1 < n) {
                const char16_t next = decode(in[i + 1]);
                if ((next == u'\r' || next == u'\n') && next != c)
                    ++i;
            }
            o[w++] = QChar(kParagraph);
        } else if (c == u'\f') {
            o[w++] = QChar(kParagraph);
        } else {
            o[w++] = QChar(c);
        }
    }
    out.truncate(w);
    return out;
}

// Table cells start with a frame marker and a table ends with one: in the 8-bit text each of them
// is a line break, as in Qt's own plain text, so cells do not run together.
bool isBreak(char16_t c) { return c == kParagraph || c == kLine || c == kFrameStart || c == kFrameEnd; }
bool isDropped(char16_t c) { return c == kObject; }

// How many bytes a character becomes in the 8-bit text.
int bytesOf(char16_t c)
{
    return isBreak(c) ? 2 : isDropped(c) ? 0 : 1;
}

} // namespace

QString paragraphsFrom1251(std::string_view bytes)
{
    return splitParagraphs(reinterpret_cast<const unsigned char *>(bytes.data()), qsizetype(bytes.size()),
                           [](unsigned char b) { return cp1251::toUnicode(b); });
}

QString paragraphsFromUnicode(QStringView text)
{
    return splitParagraphs(text.utf16(), text.size(), [](char16_t c) { return c; });
}

namespace {

// Every UTF-16 unit mapped to what it becomes in the 8-bit text: a Windows-1251 byte (0..255),
// a paragraph break, or nothing. One lookup per character keeps the loop free of branches that
// mixed Russian and English text would mispredict.
constexpr std::uint16_t kBreak = 0x100;
constexpr std::uint16_t kNothing = 0x101;
constexpr std::uint16_t kForeign = 0x102; // no Windows-1251 byte: written as "?"

const std::uint16_t *unitTo1251()
{
    static const auto table = [] {
        auto t = std::make_unique<std::uint16_t[]>(0x10000);
        for (std::uint32_t u = 0; u < 0x10000; ++u) {
            bool representable = false;
            const char b = cp1251::fromUnicode(char16_t(u), &representable);
            t[u] = representable ? std::uint8_t(b) : kForeign;
        }
        t[kParagraph] = t[kLine] = t[kFrameStart] = t[kFrameEnd] = kBreak;
        t[kObject] = kNothing;
        return t;
    }();
    return table.get();
}

} // namespace

std::string to1251(QStringView text, RVProgress *progress)
{
    const std::uint16_t *table = unitTo1251();
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    // Room for the worst case (every character a break), reserved but untouched: the bytes go in a
    // slice at a time, so no step of a large text copies all of it or is the first to touch it all.
    std::string out;
    out.reserve(std::size_t(n) * 2);
    const auto piece = std::make_unique_for_overwrite<char[]>(std::size_t(std::min(n, kSlice)) * 2);
    for (qsizetype from = 0; from < n; from += kSlice) {
        if (from > 0 && !keepGoing(progress, from, n))
            return {};
        char *end = piece.get();
        for (qsizetype i = from, to = qMin(n, from + kSlice); i < to; ++i) {
            const std::uint16_t v = table[in[i]];
            if (v < kBreak) {
                *end++ = char(v);
            } else if (v == kBreak) {
                *end++ = '\r';
                *end++ = '\n';
            } else if (v == kForeign) {
                *end++ = '?';
            }
        }
        out.append(piece.get(), end);
    }
    return out;
}

std::u16string toUtf16Lines(QStringView text)
{
    std::u16string out;
    out.reserve(std::size_t(text.size()) + std::size_t(text.size()) / 16);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isBreak(c))
            out += u"\r\n";
        else if (!isDropped(c))
            out += c;
    }
    return out;
}

bool givesNoText(QChar c)
{
    return isDropped(c.unicode());
}

namespace {

// A stretch of the range in one character format within paragraphs of one paragraph format.
struct Stretch {
    int from, to;
    int charFormat, blockFormat;
    QTextCharFormat format;
};

// Positions are counted along the way: asking Qt for a block's or fragment's position costs a
// tree search each time, which over 200,000 paragraphs adds up.
std::vector<Stretch> uniformStretches(const QTextDocument &document, const QString &raw, int start, int end,
                                      RVProgress *progress)
{
    std::vector<Stretch> out;
    QTextBlock block = document.findBlock(start);
    int sinceReport = 0;
    for (int blockStart = block.position(); block.isValid() && blockStart < end;
         blockStart += block.length(), block = block.next()) {
        if (++sinceReport == kBlocksPerReport) {
            sinceReport = 0;
            if (!keepGoing(progress, blockStart - start, end - start))
                return {};
        }
        const int blockFormat = block.blockFormatIndex();
        int fragmentStart = blockStart;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int length = f.length();
            const int from = qMax(start, fragmentStart), to = qMin(end, fragmentStart + length);
            fragmentStart += length;
            if (from >= to)
                continue;
            const int charFormat = f.charFormatIndex();
            Stretch *last = out.empty() ? nullptr : &out.back();
            if (last && last->to == from && last->charFormat == charFormat && last->blockFormat == blockFormat)
                last->to = to;
            else
                out.push_back({from, to, charFormat, blockFormat, f.charFormat()});
        }
        // A paragraph break between two paragraphs of the same format joins their stretches; the
        // paragraph it starts gets that format again.
        const int separator = blockStart + block.length() - 1;
        if (!out.empty() && out.back().to == separator && separator < end && raw[separator] == QChar(kParagraph)
            && out.back().blockFormat == blockFormat)
            out.back().to = separator + 1;
    }
    return out;
}

} // namespace

std::optional<QString> rawText(const QTextDocument &document, int end, RVProgress *progress, int oneGoBelow)
{
    // Qt copies its whole text in one go: quick for some millions of characters, a wait for a hundred
    // megabytes. A selection's text is the same characters of a stretch, copied in several times
    // that time; between the cells of a table, though, a selection takes whole cells, so a document
    // with tables is copied in one go.
    if (!progress || end < oneGoBelow || !document.rootFrame()->childFrames().isEmpty())
        return document.toRawText().left(end);
    // Qt's text leaves out the document's closing paragraph break, which no cursor position reaches.
    end = std::min(end, document.characterCount() - 1);
    QString raw;
    raw.reserve(end);
    QTextCursor stretch(const_cast<QTextDocument *>(&document));
    for (int from = 0; from < end; from += int(kSlice)) {
        if (from > 0 && !progress->advance(from, end))
            return std::nullopt;
        stretch.setPosition(from);
        stretch.setPosition(std::min(end, from + int(kSlice)), QTextCursor::KeepAnchor);
        raw += stretch.selectedText();
    }
    return raw;
}

namespace {

// Puts the characters `newText` has for those of `oldText` (8-bit forms, from byte `b` on) into
// chars[0, n): paragraph breaks stand for CR LF, objects for nothing, and a character the code page
// lacks stays as it is, whatever became of its "?". `b` goes on past the characters; false when the
// texts run out first.
bool changeCharacters(QChar *chars, qsizetype n, const std::string &oldText, const std::string &newText,
                      std::size_t &b, bool &changed)
{
    const std::uint16_t *table = unitTo1251();
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint16_t v = table[chars[i].unicode()];
        if (v == kNothing)
            continue;
        if (v == kBreak) {
            b += 2;
            continue;
        }
        if (b >= oldText.size())
            return false;
        if (v != kForeign && newText[b] != oldText[b]) {
            chars[i] = QChar(cp1251::toUnicode(static_cast<unsigned char>(newText[b])));
            changed = true;
        }
        ++b;
    }
    return true;
}

} // namespace

std::vector<Replacement> inPlaceReplacements(const QTextDocument &document, const std::vector<TextRange> &ranges,
                                             const std::string &oldText, const std::string &newText, bool *matches,
                                             RVProgress *progress)
{
    std::vector<Replacement> out;
    if (ranges.empty()) {
        if (matches)
            *matches = oldText.empty() && newText.empty();
        return out;
    }
    const int start = ranges.front().start, end = ranges.back().end;
    RVProgressStep copy(progress, 0, 150), walk(progress, 150, 350), compare(progress, 350, 1000);
    const std::optional<QString> copied = rawText(document, end, copy.get());
    if (!copied) {
        if (matches)
            *matches = false;
        return out;
    }
    const QString &raw = *copied; // index = document position
    std::vector<Stretch> stretches;
    for (const TextRange &r : ranges) {
        const std::vector<Stretch> in = uniformStretches(document, raw, r.start, r.end, walk.get());
        stretches.insert(stretches.end(), in.begin(), in.end());
    }
    std::size_t b = 0; // byte of the 8-bit text that the character at p stands for
    bool fits = oldText.size() == newText.size() && end <= raw.size() && keepGoing(walk.get(), 1, 1);
    std::size_t next = 0;
    std::size_t range = 0;
    for (int p = start; fits && p < end;) {
        if (p >= ranges[range].end) { // on to the next range, whose text follows a CR LF
            p = ranges[++range].start;
            b += 2;
            fits = b <= oldText.size();
            continue;
        }
        // Characters outside any stretch (breaks between differently formatted paragraphs, table
        // markers) never change.
        if (next >= stretches.size() || p < stretches[next].from) {
            const int n = bytesOf(raw[p].unicode());
            fits = b + std::size_t(n) <= oldText.size();
            b += std::size_t(n);
            ++p;
            continue;
        }
        const Stretch &s = stretches[next++];
        // A long stretch is replaced piece by piece, so the work can pause between pieces.
        for (qsizetype from = s.from; fits && from < s.to;) {
            const qsizetype to = pieceEnd(QStringView(raw).first(s.to), from, kPieceLength);
            QString text = raw.mid(from, to - from);
            bool changed = false;
            fits = changeCharacters(text.data(), text.size(), oldText, newText, b, changed);
            if (changed)
                out.push_back({int(from), std::move(text), s.format});
            from = to;
            fits = fits && keepGoing(compare.get(), from - start, end - start);
        }
        fits = fits && b <= oldText.size();
        p = s.to;
    }
    fits = fits && b == oldText.size();
    if (matches)
        *matches = fits;
    if (!fits)
        out.clear();
    return out;
}

std::optional<QString> changedCharacters(QString text, const std::string &oldText, const std::string &newText,
                                         bool *changes, RVProgress *progress)
{
    bool changed = false;
    std::size_t b = 0;
    QChar *chars = text.data();
    for (qsizetype from = 0; from < text.size(); from += kSlice) {
        const qsizetype n = std::min(kSlice, text.size() - from);
        if (oldText.size() != newText.size() || !changeCharacters(chars + from, n, oldText, newText, b, changed)
            || !keepGoing(progress, from + n, text.size()))
            return std::nullopt;
    }
    if (b != oldText.size())
        return std::nullopt;
    *changes = changed;
    return text;
}

std::string selectedText1251(const QTextCursor &cursor, RVProgress *progress)
{
    if (!cursor.hasSelection())
        return {};
    const int start = cursor.selectionStart(), length = cursor.selectionEnd() - start;
    // A large selection is cut out of the document's whole text, which Qt copies in one piece;
    // gathering it fragment by fragment costs several times as much.
    if (length >= 65536) {
        RVProgressStep copy(progress, 0, 400), convert(progress, 400, 1000);
        const std::optional<QString> raw = rawText(*cursor.document(), start + length, copy.get());
        return raw ? to1251(QStringView(*raw).mid(start, length), convert.get()) : std::string();
    }
    return to1251(cursor.selectedText());
}

std::string documentText1251(const QTextDocument &document, RVProgress *progress)
{
    RVProgressStep copy(progress, 0, 400), convert(progress, 400, 1000);
    const std::optional<QString> raw = rawText(document, document.characterCount(), copy.get());
    return raw ? to1251(*raw, convert.get()) : std::string();
}

bool insertParagraphs(QTextCursor &cursor, const QString &paragraphs, const QTextCharFormat &format,
                      RVProgress *progress)
{
    if (paragraphs.isEmpty())
        return true;
    const int removed = cursor.selectionEnd() - cursor.selectionStart();
    const qint64 total = qint64(removed) + paragraphs.size();
    const bool bulk = total >= LayoutDeferral::kBulkChange;
    const LayoutDeferral deferral(cursor.document(), bulk);
    cursor.beginEditBlock();
    // Removed from the back and inserted from the front in pieces, so the work can pause between them.
    // A selection across tables goes in one piece: parts of a table are not removed as text is.
    const QTextDocument &document = *cursor.document();
    const int removedPiece = document.rootFrame()->childFrames().isEmpty() ? int(kPieceLength) : removed;
    bool going = true;
    for (int end = cursor.selectionEnd(), start = cursor.selectionStart(); going && end > start;) {
        int from = qMax(start, end - removedPiece);
        if (from > start && document.characterAt(from).isLowSurrogate())
            --from;
        cursor.setPosition(from);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        end = from;
        going = keepGoing(progress, removed - (end - start), total);
    }
    for (qsizetype from = 0; going && from < paragraphs.size();) {
        const qsizetype to = pieceEnd(paragraphs, from, kPieceLength);
        cursor.insertText(paragraphs.sliced(from, to - from), format);
        from = to;
        going = keepGoing(progress, removed + from, total);
    }
    cursor.endEditBlock();
    if (!going)
        undoCancelled(*cursor.document());
    return going;
}

void undoCancelled(QTextDocument &document)
{
    document.undo();
    document.clearUndoRedoStacks(QTextDocument::RedoStack);
}

} // namespace rvtext
