/*
 * Makes and finds hyperlinks: a link is text in a jump style whose target sits in the Tag
 * property, along with Qt's anchor. hyperlinkStyleFor derives the link style through the sheet's
 * add-if-needed. linkText restyles a range, then stamps the target on the text that ended up in a
 * jump style. linkAt widens from the fragment at the caret over neighbours with the same target.
 */
#include "RVHyperlinks.h"

#include "RVRestyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace rvlinks {
namespace {

constexpr RVColor kLinkColor = 0xFF0000;  // blue (0x00BBGGRR)
constexpr RVColor kHoverColor = 0x0000FF; // red

bool isLinkText(const QTextCharFormat &f, const TRVStyle &sheet)
{
    // Object items and untagged text are never links, whatever their style.
    if (f.objectType() != QTextFormat::NoObject || f.stringProperty(rvprop::Tag).isEmpty())
        return false;
    const int no = textStyleNo(f);
    return no >= 0 && std::size_t(no) < sheet.TextStyles.size() && sheet.TextStyles[std::size_t(no)].jump;
}

} // namespace

int hyperlinkStyleFor(TRVStyle &sheet, int textStyleNo)
{
    if (textStyleNo < 0 || std::size_t(textStyleNo) >= sheet.TextStyles.size())
        textStyleNo = 0;
    RVTextStyle link = sheet.TextStyles[std::size_t(textStyleNo)];
    if (link.jump)
        return textStyleNo;
    link.jump = true;
    link.color = kLinkColor;
    link.underline = true;
    link.underlineType = RVUnderline::Single;
    link.hoverColor = kHoverColor;
    link.hoverBackColor = rvNoColor;
    return sheet.addTextStyleIfNeeded(link);
}

QString cleanTarget(const QString &target)
{
    QString clean = target;
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    return clean;
}

void readHyperlink(TRVStyle &sheet, const QString &target, RVLinkFormat format, int &styleNo, QString &tag)
{
    if (format == RVLinkFormat::URL)
        styleNo = hyperlinkStyleFor(sheet, styleNo);
    tag = cleanTarget(target);
}

void setLinkTarget(QTextCharFormat &format, const QString &target)
{
    format.setProperty(rvprop::Tag, target);
    format.setAnchor(true);
    format.setAnchorHref(target);
}

void insertLink(QTextCursor &cursor, const TRVStyle &sheet, int styleNo, const QString &text, const QString &target)
{
    QTextCharFormat f = sheet.charFormat(styleNo);
    setLinkTarget(f, target);
    cursor.insertText(text, f);
}

void linkText(QTextCursor &edit, TRVStyle &sheet, int start, int end, const QString &target)
{
    // Text that stays in a non-jump style after this, such as objects and protected text, gets no
    // target from the loop below.
    rvrestyle::restyleText(edit, sheet, start, end, [&sheet](int no) { return hyperlinkStyleFor(sheet, no); },
                           rvrestyle::Tags::Keep);
    // The ranges first: changing a format while walking the fragments would change the walk.
    std::vector<std::pair<int, int>> linked;
    const QTextDocument &doc = *edit.document();
    for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are clipped to [start, end): one straddling start contributes only its
            // part inside.
            const int from = std::max(start, f.position()), to = std::min(end, f.position() + f.length());
            const QTextCharFormat format = f.charFormat();
            const int no = textStyleNo(format);
            // A negative style number, cast to size_t, fails the bound.
            if (from < to && format.objectType() == QTextFormat::NoObject && std::size_t(no) < sheet.TextStyles.size()
                && sheet.TextStyles[std::size_t(no)].jump)
                linked.emplace_back(from, to);
        }
    QTextCharFormat link;
    setLinkTarget(link, target);
    for (const auto &[from, to] : linked) {
        edit.setPosition(from);
        edit.setPosition(to, QTextCursor::KeepAnchor);
        // mergeCharFormat adds only the tag and anchor, so each piece keeps its own style number.
        edit.mergeCharFormat(link);
    }
}

std::optional<RVLink> linkAt(const QTextDocument &doc, const TRVStyle &sheet, int position)
{
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    // The character before the caret decides; at a paragraph's start it is the first character.
    // For example, a caret at 10 in a block at 4 looks at 9.
    const int at = position > block.position() ? position - 1 : position;
    // The paragraph's fragments in order, and which of them holds `at`.
    std::vector<QTextFragment> fragments;
    // std::size_t(-1) marks that no fragment holds `at`, as in an empty paragraph.
    std::size_t hit = std::size_t(-1);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= at && at < f.position() + f.length())
            hit = fragments.size();
        fragments.push_back(f);
    }
    if (hit == std::size_t(-1) || !isLinkText(fragments[hit].charFormat(), sheet))
        return std::nullopt;
    const QString target = fragments[hit].charFormat().stringProperty(rvprop::Tag);
    const auto sameLink = [&](const QTextFragment &f) {
        return isLinkText(f.charFormat(), sheet) && f.charFormat().stringProperty(rvprop::Tag) == target;
    };
    std::size_t first = hit, last = hit;
    // Fragments join only while they are link text with the same target; plain text or another
    // target in between stops the run.
    while (first > 0 && sameLink(fragments[first - 1]))
        --first;
    while (last + 1 < fragments.size() && sameLink(fragments[last + 1]))
        ++last;
    // The end is one past the last fragment's last character.
    return RVLink{fragments[first].position(), fragments[last].position() + fragments[last].length(), target};
}

} // namespace rvlinks
