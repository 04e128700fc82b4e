/*
 * Rewrites pasted HTML into one plain tag form while counting what Qt's reader would build from
 * it, and refuses input past fixed bounds. screenHtml rejects oversized input first, then
 * Screen::run copies the text between tags and hands each '<' to markup, which drops comments and
 * declarations, escapes a lone '<', and reads a tag; element then drops pictures, writes the tag
 * back and updates a stack of open element names. That stack, the tallies of the open tables and
 * the list-item count are shared by every step, and the first refusal ends the walk with no
 * output.
 */
#include "HtmlScreening.h"

#include "RvfContent.h"

#include <QLatin1StringView>
#include <algorithm>
#include <vector>

namespace rvformats {
namespace {

// What Qt's reader makes of a larger colspan.
constexpr qint64 kMaxColumnSpan = 20480;

// ASCII letters only, so a '<' followed by any other character is treated as text.
bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A tag or attribute name ends at the first character outside this set.
bool isNameChar(QChar c)
{
    return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_';
}

// The comparison is exact, so callers pass names already in lower case.
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return name == QLatin1StringView(n); });
}

struct Attribute {
    QString name;
    QString value;
};

struct Tag {
    QString name; // lower case
    bool closing = false;
    bool selfClosed = false;
    std::vector<Attribute> attributes;
};

// rowColumns sums the spans of the current row and columns keeps the widest row so far, so rows *
// columns bounds the cells Qt's reader lays out.
struct TableTally {
    qint64 rows = 0, columns = 0, rowColumns = 0;
};

// Reads the tags of the HTML and writes them out again in one plain form (every attribute value in
// double quotes, no comments), so that Qt's reader sees exactly the tags counted here. The counting
// keeps an element open until its own end tag closes it, or — for the few elements Qt's reader
// closes when the next of their kind begins — until that happens: never fewer open elements than
// the reader has, so never less nesting.
class Screen
{
public:
    // The extra sixteenth leaves room for the quotes and escapes the rewrite adds.
    explicit Screen(QStringView in) : in_(in) { out_.reserve(in.size() + in.size() / 16); }

    // Text outside tags is copied as it stands; the result is the rewritten HTML, or none once a
    // refusal is set.
    std::optional<QString> run(QString *refusal)
    {
        const qsizetype n = in_.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype lt = in_.indexOf(u'<', i);
            if (lt < 0) {
                out_ += in_.sliced(i);
                break;
            }
            out_ += in_.sliced(i, lt - i);
            // markup returns at least lt + 1, so the loop always advances.
            i = markup(lt);
            if (!refusal_.isEmpty()) {
                if (refusal)
                    *refusal = refusal_;
                return std::nullopt;
            }
        }
        return std::move(out_);
    }

private:
    // Past the end this gives a null QChar, which is neither a letter nor a space, so lookahead
    // near the end needs no bounds check.
    QChar at(qsizetype i) const { return i < in_.size() ? in_[i] : QChar(); }
    bool startsWith(qsizetype i, QLatin1StringView s) const { return in_.sliced(i).startsWith(s); }

    // Handles the markup (or the lone '<') at `lt`; the position after it.
    qsizetype markup(qsizetype lt)
    {
        if (startsWith(lt, QLatin1StringView("<!--"))) {
            // An unterminated comment takes the rest of the input with it.
            const qsizetype end = in_.indexOf(u"-->", lt + 4);
            return end < 0 ? in_.size() : end + 3;
        }
        // For example "<!DOCTYPE html>" or "<?xml ...?>" is dropped up to its first '>'.
        if (at(lt + 1) == u'!' || at(lt + 1) == u'?') { // a declaration or an instruction: nothing shown
            const qsizetype end = in_.indexOf(u'>', lt);
            return end < 0 ? in_.size() : end + 1;
        }
        const bool closing = at(lt + 1) == u'/';
        const qsizetype nameAt = lt + 1 + (closing ? 1 : 0);
        // For example "a < b" comes out as "a &lt; b", and scanning resumes right after the '<'.
        if (!isLetter(at(nameAt))) {
            out_ += QLatin1StringView("&lt;");
            return lt + 1;
        }
        Tag tag;
        tag.closing = closing;
        qsizetype i = nameAt;
        while (isNameChar(at(i)))
            ++i;
        // Lower-casing makes "<TD>" and "<td>" count as the same element.
        tag.name = in_.sliced(nameAt, i - nameAt).toString().toLower();
        // Anything in an end tag after its name is skipped up to '>'.
        i = closing ? skipTo(i, u'>') : attributes(i, tag);
        element(tag);
        return i;
    }

    qsizetype skipTo(qsizetype i, char16_t c) const
    {
        const qsizetype end = in_.indexOf(c, i);
        return end < 0 ? in_.size() : end + 1;
    }

    // Reads the attributes up to the end of the tag; the position after it.
    qsizetype attributes(qsizetype i, Tag &tag)
    {
        const qsizetype n = in_.size();
        while (i < n) {
            while (i < n && at(i).isSpace())
                ++i;
            if (i >= n)
                break;
            if (at(i) == u'>')
                return i + 1;
            if (at(i) == u'/' && at(i + 1) == u'>') {
                tag.selfClosed = true;
                return i + 2;
            }
            const qsizetype nameAt = i;
            while (isNameChar(at(i)))
                ++i;
            // Skipping such a character (a stray quote, say) keeps the loop moving.
            if (i == nameAt) { // a character no attribute name has
                ++i;
                continue;
            }
            Attribute a{in_.sliced(nameAt, i - nameAt).toString().toLower(), {}};
            while (i < n && at(i).isSpace())
                ++i;
            if (at(i) == u'=') {
                ++i;
                while (i < n && at(i).isSpace())
                    ++i;
                const QChar quote = at(i);
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype end = in_.indexOf(quote, i + 1);
                    const qsizetype stop = end < 0 ? n : end;
                    a.value = in_.sliced(i + 1, stop - i - 1).toString();
                    i = end < 0 ? n : end + 1;
                } else {
                    const qsizetype valueAt = i;
                    // For example width=50/> gives the value "50" and leaves "/>" to mark the tag
                    // self-closed.
                    while (i < n && !at(i).isSpace() && at(i) != u'>' && !(at(i) == u'/' && at(i + 1) == u'>'))
                        ++i;
                    a.value = in_.sliced(valueAt, i - valueAt).toString();
                }
            }
            tag.attributes.push_back(std::move(a));
        }
        return n;
    }

    void element(const Tag &tag)
    {
        // Both "<img>" and "</img>" are dropped, so they touch neither the output nor the count.
        if (tag.name == QLatin1StringView("img"))
            return; // pictures are no part of formatted text
        write(tag);
        if (tag.closing)
            close(tag.name);
        else if (!tag.selfClosed)
            open(tag);
    }

    void write(const Tag &tag)
    {
        out_ += tag.closing ? QLatin1StringView("</") : QLatin1StringView("<");
        out_ += tag.name;
        for (const Attribute &a : tag.attributes) {
            out_ += u' ';
            out_ += a.name;
            out_ += QLatin1StringView("=\"");
            QString value = a.value;
            // Escaping '"' and '<' keeps a value from ending its quotes or starting a tag;
            // ampersands are written as given.
            value.replace(u'"', QLatin1StringView("&quot;")).replace(u'<', QLatin1StringView("&lt;"));
            out_ += value;
            out_ += u'"';
        }
        out_ += tag.selfClosed ? QLatin1StringView("/>") : QLatin1StringView(">");
    }

    bool topIs(std::initializer_list<const char *> names) const { return !open_.empty() && isOneOf(open_.back(), names); }

    // Popping a "table" also drops its tally, keeping tables_ in step with the table entries of
    // open_.
    void pop()
    {
        if (open_.back() == QLatin1StringView("table"))
            tables_.pop_back();
        open_.pop_back();
    }

    // The implied closes come before any counting, so "<td><td>" leaves one cell open, not two.
    void open(const Tag &tag)
    {
        const QString &name = tag.name;
        if (isOneOf(name, {"br", "hr", "meta"}))
            return; // empty
        // The elements Qt's reader closes when the next of their kind begins.
        if (isOneOf(name, {"td", "th"})) {
            if (topIs({"td", "th"}))
                pop();
        } else if (name == QLatin1StringView("tr")) {
            if (topIs({"td", "th"}))
                pop();
            if (topIs({"tr"}))
                pop();
        } else if (isOneOf(name, {"p", "li", "dt", "dd", "thead", "tbody", "tfoot", "caption"}) && !open_.empty()
                   && open_.back() == name) {
            pop();
        }
        // Every li start tag counts, including one that has just closed the item before it.
        if (name == QLatin1StringView("li") && ++listItems_ > kMaxHtmlListItems) {
            refusal_ = QStringLiteral("The HTML holds more than %1 list items.").arg(kMaxHtmlListItems);
            return;
        }
        // Rows and cells count toward the innermost open table only.
        if (!tables_.empty() && isOneOf(name, {"tr", "td", "th"}))
            tallyCell(tag);
        open_.push_back(name);
        // The check follows the push, so kMaxHtmlNesting open elements pass and one more is
        // refused.
        if (int(open_.size()) > kMaxHtmlNesting) {
            refusal_ = QStringLiteral("The HTML nests its elements more than %1 deep.").arg(kMaxHtmlNesting);
            return;
        }
        if (name == QLatin1StringView("table")) {
            tables_.emplace_back();
            if (int(tables_.size()) > kMaxHtmlTableNesting)
                refusal_ = QStringLiteral("The HTML nests tables more than %1 deep.").arg(kMaxHtmlTableNesting);
        }
    }

    // Example: "<tr><td colspan=3><td>" gives rows 1 and rowColumns 4, so columns 4; a second
    // "<tr><td>" gives rows 2 with columns still 4, so 8 cells. A colspan that does not parse
    // reads as 0 and becomes 1; with several colspan attributes the last one counts.
    void tallyCell(const Tag &tag)
    {
        TableTally &t = tables_.back();
        if (tag.name == QLatin1StringView("tr")) {
            ++t.rows;
            t.rowColumns = 0;
            return;
        }
        qint64 span = 1;
        for (const Attribute &a : tag.attributes)
            if (a.name == QLatin1StringView("colspan"))
                span = std::clamp<qint64>(a.value.trimmed().toLongLong(), 1, kMaxColumnSpan);
        t.rows = std::max<qint64>(t.rows, 1); // a cell before any row opens one
        t.rowColumns += span;
        t.columns = std::max(t.columns, t.rowColumns);
        if (t.rows * t.columns > kRvfMaxTableCells)
            refusal_ = QStringLiteral("A table of the HTML has more than %1 cells.").arg(kRvfMaxTableCells);
    }

    // Closes the innermost open element of that name and everything opened inside it: with open_ =
    // [div, p, b], "</p>" pops b and p and keeps div.
    void close(const QString &name)
    {
        const auto it = std::find(open_.rbegin(), open_.rend(), name);
        if (it == open_.rend())
            return; // an end tag without its start: the reader ignores it too
        // keep is the index of the matched entry, so it and all entries above it are popped.
        const std::size_t keep = std::size_t(open_.rend() - it) - 1;
        while (open_.size() > keep)
            pop();
    }

    QStringView in_;
    QString out_;
    std::vector<QString> open_;
    std::vector<TableTally> tables_;
    int listItems_ = 0;
    QString refusal_;
};

} // namespace

std::optional<QString> screenHtml(QStringView html, QString *refusal)
{
    // The size is checked before any scan, so oversized input costs no pass over its tags.
    if (html.size() > kMaxHtmlChars) {
        if (refusal)
            *refusal = QStringLiteral("The HTML is too large to paste as formatted text (%1 characters; at most %2).")
                           .arg(html.size())
                           .arg(kMaxHtmlChars);
        return std::nullopt;
    }
    return Screen(html).run(refusal);
}

} // namespace rvformats
