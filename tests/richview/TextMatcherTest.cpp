// The matcher against a plain search that tries every place, on texts made of few letters and long
// runs of one, where the fast scan meets its worst cases and hands over to the sure one.

#include "TextMatcher.h"

#include <gtest/gtest.h>
#include <random>

namespace {

bool isLetter(QChar c)
{
    return c.isLetter();
}

// Every match, overlapping ones included, tried place by place.
std::vector<qsizetype> plainSearch(const QString &text, const QString &needle, bool matchCase, bool wholeWords)
{
    std::vector<qsizetype> out;
    for (qsizetype at = 0; at + needle.size() <= text.size(); ++at) {
        const qsizetype end = at + needle.size();
        if (QStringView(text).mid(at, needle.size()).compare(needle, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
            continue;
        if (wholeWords && ((at > 0 && isLetter(text[at - 1])) || (end < text.size() && isLetter(text[end]))))
            continue;
        out.push_back(at);
    }
    return out;
}

QString randomText(std::mt19937 &random, int pieces)
{
    QString text;
    for (int i = 0; i < pieces; ++i) {
        if (random() % 3 == 0)
            text += QString(int(random() % 200), u'a');
        else
            for (int k = int(random() % 20); k > 0; --k)
                text += QChar(u"aabA "[random() % 5]);
    }
    return text;
}

QString randomNeedle(std::mt19937 &random)
{
    if (random() % 2 == 0) {
        QString needle;
        for (int k = 1 + int(random() % 6); k > 0; --k)
            needle += QChar(u"abA "[random() % 4]);
        return needle;
    }
    // The fast scan's worst case: nearly all of it equal at nearly every place.
    const int run = 5 + int(random() % 30);
    return QString(run, u'a') + (random() % 2 ? QStringLiteral("b") : QStringLiteral("A ")) + QString(run, u'a');
}

} // namespace

TEST(TextMatcher, FindsWhatAPlainSearchFinds)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        const QString text = randomText(random, 30);
        const QString needle = randomNeedle(random);
        for (const bool matchCase : {false, true}) {
            for (const bool wholeWords : {false, true}) {
                const TextMatcher matcher(needle, matchCase, wholeWords);
                const std::vector<qsizetype> expected = plainSearch(text, needle, matchCase, wholeWords);
                std::vector<qsizetype> found;
                for (qsizetype at = matcher.next(text, 0); at >= 0; at = matcher.next(text, at + 1))
                    found.push_back(at);
                ASSERT_EQ(found, expected) << needle.toStdString() << " in " << text.toStdString();
                for (const qsizetype end : {qsizetype(0), text.size() / 2, text.size()}) {
                    qsizetype last = -1;
                    for (const qsizetype at : expected)
                        if (at + needle.size() <= end)
                            last = at;
                    ASSERT_EQ(matcher.last(text, end), last) << needle.toStdString() << " before " << end;
                }
            }
        }
    }
}
