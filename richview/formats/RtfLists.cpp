/*
 * Translates list markers between RTF \leveltext and RVListLevel, and assigns list styles to a
 * file's lists. readLevelText parses one level's text, while bulletLevelText and numberedLevelText
 * build it back. ListStyleClaims remembers which list id took each sheet style; those claims last
 * as long as the instance.
 */
#include "RtfLists.h"

#include "RVListMarkers.h"

#include <algorithm>

namespace rtflists {

namespace {

constexpr int kLevelPlaceholders = 9;
constexpr qsizetype kMaxLevelText = 255; // the length is one character

bool isPlaceholder(QChar c)
{
    return c.unicode() < kLevelPlaceholders;
}

} // namespace

void readLevelText(RVListLevel &level, int levelNo, bool noNumber, const QString &levelText)
{
    if (levelText.isEmpty()) { // no \leveltext: the defaults of the kind, of which "no number" has no marker
        if (noNumber) {
            level.kind = RVListKind::Bullet;
            level.bulletText.clear();
        }
        return;
    }
    // The length is one byte: a first character given as \u may claim more, which no writer can say.
    const int length = std::min({int(levelText.at(0).unicode()), int(kMaxLevelText), int(levelText.size()) - 1});
    const QString body = levelText.mid(1, length);
    if (level.kind == RVListKind::Bullet || noNumber) {
        level.kind = RVListKind::Bullet;
        level.bulletText.clear();
        for (const QChar c : body)
            if (!isPlaceholder(c))
                level.bulletText += c;
        return;
    }
    qsizetype firstHole = -1, lastHole = -1;
    bool onlyOwn = true;
    QString numberText;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (!isPlaceholder(c)) {
            numberText += c == u'%' ? QStringLiteral("%%") : QString(c);
            continue;
        }
        // Stays true only for a single placeholder that is the level's own number; a second
        // placeholder always clears it.
        onlyOwn = onlyOwn && firstHole < 0 && c.unicode() == levelNo;
        if (firstHole < 0)
            firstHole = i;
        lastHole = i;
        // Placeholder n becomes %n+1, and a literal % was doubled above so it cannot be read as
        // one: body [0, '.', 1, '.'] gives "%1.%2.".
        numberText += QLatin1Char('%') + QString::number(c.unicode() + 1);
    }
    if (firstHole < 0) { // text without a number
        level.kind = RVListKind::Bullet;
        level.bulletText = body;
        return;
    }
    level.prefix = body.left(firstHole);
    level.suffix = body.mid(lastHole + 1);
    // With only its own number, the level keeps the number text its kind already has.
    if (!onlyOwn)
        level.numberText = numberText;
}

QString bulletLevelText(const RVListLevel &level)
{
    QString text;
    for (const QChar c : level.bulletText)
        if (!isPlaceholder(c) && text.size() < kMaxLevelText)
            text += c;
    return text;
}

LevelText numberedLevelText(const RVListLevel &level, int levelNo)
{
    const QString withPlaceholders = rvlists::numberTextOf(level, levelNo);
    LevelText out;
    for (qsizetype i = 0; i < withPlaceholders.size() && out.text.size() < kMaxLevelText; ++i) {
        const QChar c = withPlaceholders.at(i), next = i + 1 < withPlaceholders.size() ? withPlaceholders.at(i + 1) : QChar();
        // %1 … %9 becomes placeholder 0 … 8 and its 1-based place goes into numbers, while %%
        // becomes one %: "%1.%2." gives four characters with numbers {1, 3}.
        if (c == u'%' && next >= u'1' && next <= u'9') {
            out.text += QChar(char16_t(next.unicode() - u'1'));
            out.numbers += char(out.text.size());
            ++i;
        } else {
            out.text += c;
            if (c == u'%' && next == u'%')
                ++i;
        }
    }
    return out;
}

int ListStyleClaims::styleFor(TRVStyle &sheet, int listId, const RVListStyle &style, std::size_t maxStyles)
{
    for (std::size_t i = 0; i < sheet.ListStyles.size(); ++i) {
        if (sheet.ListStyles[i].levels != style.levels)
            continue;
        // try_emplace claims an unowned equal style on the spot; one owned by another id is passed
        // over, so ids 5 and 7 with equal levels end up with two styles.
        const auto [owner, free] = owner_.try_emplace(int(i), listId);
        if (free || owner->second == listId)
            return int(i);
    }
    if (sheet.ListStyles.size() >= maxStyles)
        return -1;
    sheet.ListStyles.push_back(style);
    owner_[int(sheet.ListStyles.size() - 1)] = listId;
    return int(sheet.ListStyles.size() - 1);
}

} // namespace rtflists
