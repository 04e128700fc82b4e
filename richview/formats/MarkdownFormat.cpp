#include "MarkdownFormat.h"

#include "FileIO.h"
#include "RVDocument.h"
#include "RvfContent.h"

#include <QBuffer>
#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace rvformats {
namespace {

constexpr QChar kLineBreak(0x2028);

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == kLineBreak;
}

// What Markdown counts as punctuation beside an emphasis mark.
bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

// Characters that are markup wherever they stand ("&" starts a character reference, "|" a table
// cell, "~" strike-through).
bool isMarkup(QChar c)
{
    return QStringView(u"\\`*_[]<>|~&").contains(c);
}

void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text) {
        if (c == kLineBreak) {
            out += u"\\\n"; // a hard line break
            continue;
        }
        if (isMarkup(c))
            out += u'\\';
        out += c;
    }
}

// Blanks Markdown would drop or take for indentation, as character references.
QString blanksAsReferences(QStringView blanks)
{
    QString out;
    for (const QChar c : blanks)
        out += c == u'\t' ? u"&#9;" : u"&#32;";
    return out;
}

// One line of a paragraph, so that Markdown reads it as text: blanks at either end kept, and a
// character that would begin a heading, a list item, a rule or a heading underline escaped.
QString guardedLine(QStringView line)
{
    qsizetype lead = 0, trail = line.size();
    while (lead < line.size() && (line[lead] == u' ' || line[lead] == u'\t'))
        ++lead;
    while (trail > lead && (line[trail - 1] == u' ' || line[trail - 1] == u'\t'))
        --trail;
    QString body = line.sliced(lead, trail - lead).toString();
    if (lead == 0 && !body.isEmpty()) {
        qsizetype digits = 0;
        while (digits < body.size() && body[digits] >= u'0' && body[digits] <= u'9')
            ++digits;
        if (QStringView(u"#+-=").contains(body[0]))
            body.prepend(u'\\');
        else if (digits > 0 && digits < body.size() && (body[digits] == u'.' || body[digits] == u')'))
            body.insert(digits, u'\\');
    }
    return blanksAsReferences(line.first(lead)) + body + blanksAsReferences(line.sliced(trail));
}

struct Emphasis {
    bool strike = false, bold = false, italic = false;
    bool any() const { return strike || bold || italic; }
    bool operator==(const Emphasis &) const = default;
    QString opening() const
    {
        return QLatin1String(strike ? "~~" : "") + QLatin1String(bold ? "**" : "") + QLatin1String(italic ? "*" : "");
    }
    QString closing() const
    {
        return QLatin1String(italic ? "*" : "") + QLatin1String(bold ? "**" : "") + QLatin1String(strike ? "~~" : "");
    }
};

// A stretch of a paragraph written as one piece: text of one emphasis and link, or a picture.
struct Run {
    QString text;
    Emphasis emphasis;
    QString link;    // the target of the hyperlink the text belongs to; empty for none
    QString picture; // the picture's Markdown (the run then has no text)
};

QString pictureMarkdown(const RVPicture &picture)
{
    QByteArray bytes = picture.data;
    const char *type = picture.kind == RVPictureKind::Jpeg ? "image/jpeg" : "image/png";
    if (picture.kind == RVPictureKind::Dib) {
        const QImage image = decodePicture(picture, kMaxPictureDecodedBytes);
        bytes.clear();
        QBuffer png(&bytes);
        if (image.isNull() || !png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG"))
            return {};
    } else if (picture.kind != RVPictureKind::Png && picture.kind != RVPictureKind::Jpeg) {
        return {}; // a metafile: nothing that reads Markdown could show it
    }
    return QStringLiteral("![](data:%1;base64,%2)").arg(QLatin1String(type), QLatin1String(bytes.toBase64()));
}

// A link's target between angle brackets, where only line breaks cannot stand.
QString linkDestination(const QString &target)
{
    QString out = QStringLiteral("<");
    for (const QChar c : target) {
        if (c == u'\r' || c == u'\n')
            continue;
        if (QStringView(u"<>\\|").contains(c))
            out += u'\\';
        out += c;
    }
    return out + u'>';
}

class InlineWriter
{
public:
    explicit InlineWriter(const TRVStyle &sheet) : sheet_(sheet) {}

    // The paragraph's text with its emphasis, links and pictures; U+2028 line breaks become hard
    // breaks ("\" at the end of a line).
    QString paragraph(const RvfParagraph &p) const
    {
        const std::vector<Run> runs = runsOf(p);
        QString out;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run &r = runs[i];
            const bool opensLink = !r.link.isEmpty() && (i == 0 || runs[i - 1].link != r.link);
            const bool closesLink = !r.link.isEmpty() && (i + 1 == runs.size() || runs[i + 1].link != r.link);
            if (opensLink)
                out += u'[';
            if (!r.picture.isEmpty())
                out += r.picture;
            else
                appendText(out, r, closesLink ? QChar(u']') : i + 1 < runs.size() ? firstOf(runs[i + 1], r) : QChar(u' '));
            if (closesLink)
                out += QStringLiteral("](") + linkDestination(r.link) + u')';
        }
        return out;
    }

private:
    std::vector<Run> runsOf(const RvfParagraph &p) const
    {
        std::vector<Run> runs;
        for (const RvfItem &item : p.items) {
            if (item.kind == RvfItem::Picture) {
                if (QString md = pictureMarkdown(item.picture); !md.isEmpty())
                    runs.push_back({{}, {}, {}, md});
                continue;
            }
            if (item.kind != RvfItem::Text)
                continue; // a form control has no Markdown
            const RVTextStyle &s = style(item.styleNo);
            const Emphasis emphasis{s.strikeOut, s.bold, s.italic};
            const QString link = s.jump ? item.tag : QString();
            if (!runs.empty() && runs.back().picture.isEmpty() && runs.back().emphasis == emphasis
                && runs.back().link == link)
                runs.back().text += item.text;
            else
                runs.push_back({item.text, emphasis, link, {}});
        }
        // A line break with nothing after it would leave a lone "\" at the end of the paragraph.
        if (!runs.empty() && runs.back().picture.isEmpty())
            while (runs.back().text.endsWith(kLineBreak))
                runs.back().text.chop(1);
        return runs;
    }

    const RVTextStyle &style(int no) const
    {
        return sheet_.TextStyles[no >= 0 && std::size_t(no) < sheet_.TextStyles.size() ? std::size_t(no) : 0];
    }

    // The first character written of `run`, as far as it is known before `run` is written:
    // emphasis marks it may open are not counted.
    static QChar firstOf(const Run &run, const Run &before)
    {
        if (!run.picture.isEmpty())
            return u'!';
        if (!run.link.isEmpty() && run.link != before.link)
            return u'[';
        return run.text.isEmpty() ? QChar(u' ') : run.text.front();
    }

    // Emphasis marks count only where Markdown sees them open and close a span: next to
    // punctuation they need a blank or punctuation on their other side. Text whose marks would not
    // count is written without them, so that at worst its emphasis is lost, never its characters.
    static void appendText(QString &out, const Run &r, QChar after)
    {
        qsizetype lead = 0, trail = r.text.size();
        while (lead < trail && isBlank(r.text[lead]))
            ++lead;
        while (trail > lead && isBlank(r.text[trail - 1]))
            --trail;
        const QStringView inner = QStringView(r.text).sliced(lead, trail - lead);
        const QChar before = lead > 0 || out.isEmpty() ? QChar(u' ') : out.back();
        const bool opens = !isPunctuation(inner.isEmpty() ? QChar() : inner.front()) || isBlank(before)
                           || before == u'\n' || isPunctuation(before);
        const bool closes = !isPunctuation(inner.isEmpty() ? QChar() : inner.back()) || trail < r.text.size()
                            || isBlank(after) || isPunctuation(after);
        const bool marked = r.emphasis.any() && !inner.isEmpty() && opens && closes;
        appendEscaped(out, QStringView(r.text).first(lead));
        if (marked)
            out += r.emphasis.opening();
        appendEscaped(out, inner);
        if (marked)
            out += r.emphasis.closing();
        appendEscaped(out, QStringView(r.text).sliced(trail));
    }

    const TRVStyle &sheet_;
};

class MarkdownWriter
{
public:
    explicit MarkdownWriter(const TRVStyle &sheet) : sheet_(sheet), inline_(sheet) {}

    QString write(const RvfContent &content)
    {
        for (const RvfBlock &b : content.blocks) {
            if (b.table)
                table(*b.table);
            else
                paragraph(b.paragraph);
        }
        if (!out_.isEmpty())
            out_ += u'\n';
        return out_;
    }

private:
    void paragraph(const RvfParagraph &p)
    {
        const QString text = inline_.paragraph(p);
        if (p.listNo >= 0) {
            listItem(p, text);
            return;
        }
        if (text.isEmpty())
            return; // an empty paragraph: Markdown has blank lines only between blocks
        startBlock(false);
        appendLines(text, 0, 0);
    }

    void listItem(const RvfParagraph &p, const QString &text)
    {
        const RVListLevel level = levelOf(p.listNo, p.listLevel);
        const bool bullet = level.kind == RVListKind::Bullet;
        const bool continues = inList_;
        if (!continues)
            markerWidths_.clear();
        // Markdown nests an item only under one a level up: a deeper jump nests one level.
        const std::size_t depth = std::min(std::size_t(std::max(p.listLevel, 0)), markerWidths_.size());
        markerWidths_.resize(depth);
        // Two lists in a row stay apart only when their markers differ.
        if (continues && depth == 0 && (p.listRestart || p.listNo != topListNo_))
            alternate_ = !alternate_;
        if (depth == 0)
            topListNo_ = p.listNo;
        QString marker;
        if (bullet) {
            marker = alternate_ ? QStringLiteral("*") : QStringLiteral("-");
        } else {
            const int number = nextNumber(p, level.startFrom);
            marker = QString::number(number) + (alternate_ ? u')' : u'.');
        }
        const int indent = std::accumulate(markerWidths_.begin(), markerWidths_.end(), 0);
        startBlock(true);
        out_ += QString(indent, u' ') + marker;
        if (!text.isEmpty())
            out_ += u' ';
        appendLines(text, 0, indent + int(marker.size()) + 1);
        markerWidths_.push_back(int(marker.size()) + 1);
        for (auto deeper = counters_.upper_bound({p.listNo, p.listLevel});
             deeper != counters_.end() && deeper->first.first == p.listNo;)
            deeper = counters_.erase(deeper);
    }

    int nextNumber(const RvfParagraph &p, int start)
    {
        const auto key = std::make_pair(p.listNo, p.listLevel);
        const auto it = counters_.find(key);
        const int number = it == counters_.end() || p.listRestart ? start : it->second + 1;
        counters_[key] = number;
        return number;
    }

    RVListLevel levelOf(int listNo, int level) const
    {
        if (listNo < 0 || std::size_t(listNo) >= sheet_.ListStyles.size())
            return {};
        const auto &levels = sheet_.ListStyles[std::size_t(listNo)].levels;
        if (levels.empty())
            return {};
        return levels[std::size_t(std::clamp(level, 0, int(levels.size()) - 1))];
    }

    // A blank line between blocks; list items of one list follow each other line by line.
    void startBlock(bool listItem)
    {
        if (!out_.isEmpty())
            out_ += listItem && inList_ ? u"\n" : u"\n\n";
        inList_ = listItem;
    }

    // The first line goes where the output stands (after `firstIndent` blanks); the others start
    // `indent` blanks in, so that they stay in their list item.
    void appendLines(const QString &text, int firstIndent, int indent)
    {
        const QList<QStringView> lines = QStringView(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out_ += u'\n';
            out_ += QString(i == 0 ? firstIndent : indent, u' ') + guardedLine(lines[i]);
        }
    }

    // GitHub's pipe table, its first row the heading. A cell holds one line: its paragraphs are
    // parted by HTML line breaks, and a table inside it is written as its cells' text.
    void table(const RvfTable &t)
    {
        if (t.rows <= 0 || t.columns <= 0)
            return;
        std::vector<std::vector<QString>> grid(std::size_t(t.rows), std::vector<QString>(std::size_t(t.columns)));
        for (const RvfCell &c : t.cells)
            if (c.row >= 0 && c.row < t.rows && c.column >= 0 && c.column < t.columns)
                grid[std::size_t(c.row)][std::size_t(c.column)] = cellText(c.blocks).join(QStringLiteral("<br>"));
        startBlock(false);
        for (int r = 0; r < t.rows; ++r) {
            if (r > 0)
                out_ += u'\n';
            out_ += u'|';
            for (const QString &cell : grid[std::size_t(r)]) {
                out_ += u' ';
                out_ += cell;
                out_ += QStringLiteral(" |");
            }
            if (r == 0)
                out_ += QStringLiteral("\n|") + QStringLiteral(" --- |").repeated(t.columns);
        }
    }

    QStringList cellText(const std::vector<RvfBlock> &blocks) const
    {
        QStringList lines;
        for (const RvfBlock &b : blocks) {
            if (b.table) {
                for (const RvfCell &c : b.table->cells)
                    lines += cellText(c.blocks);
                continue;
            }
            const QString text = inline_.paragraph(b.paragraph);
            const QList<QStringView> parts = QStringView(text).split(u'\n');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                // Every line but the last ends in the "\" of a hard break, which a cell has no use for.
                const QStringView line = i + 1 < parts.size() ? parts[i].chopped(1) : parts[i];
                if (!line.isEmpty())
                    lines += guardedLine(line);
            }
        }
        return lines;
    }

    const TRVStyle &sheet_;
    InlineWriter inline_;
    QString out_;
    bool inList_ = false;
    std::vector<int> markerWidths_; // of the list items the next item may nest in, outermost first
    std::map<std::pair<int, int>, int> counters_; // (list style, level) -> the number written last
    int topListNo_ = -1;
    bool alternate_ = false;
};

} // namespace

QByteArray writeMarkdown(const RVDocument &doc)
{
    return MarkdownWriter(doc.style()).write(contentOf(*doc.textDocument())).toUtf8();
}

bool saveMarkdown(const RVDocument &doc, const QString &path, QString *error)
{
    const QByteArray bytes = writeMarkdown(doc);
    return writeWholeFile(path, {bytes.constData(), std::size_t(bytes.size())}, error);
}

} // namespace rvformats
