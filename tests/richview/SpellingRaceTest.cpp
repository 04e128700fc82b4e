// Typing while the spelling thread checks the document: whatever the edits and whenever they come,
// once the checking is done the marks are exactly where a check of the final text puts them. Built
// with ThreadSanitizer (cmake -DTAVLEN_TSAN=ON) it shows that the window's thread and the spelling
// thread share nothing unguarded, the Hunspell checker included, which both of them ask.

#include "HunspellChecker.h"
#include "RVLiveSpelling.h"
#include "SpellMarks.h"
#include "SpellWorker.h"
#include "TRichViewEdit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>
#include <future>
#include <random>
#include <thread>

using namespace rvspell;

namespace {

const QStringList kWords{QStringLiteral("привет"), QStringLiteral("превет"),   QStringLiteral("большой"),
                         QStringLiteral("дом"),    QStringLiteral("домм"),     QStringLiteral("hello"),
                         QStringLiteral("wrold"),  QStringLiteral("sentense"), QStringLiteral("text"),
                         QStringLiteral("кто-то"), QStringLiteral("don't"),    QStringLiteral("XIV")};

QString someWords(std::mt19937 &random, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << kWords[random() % kWords.size()];
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(SpellingRace, TypingWhileTheCheckerRunsLeavesExactlyTheRightMarks)
{
    HunspellChecker checker({{QStringLiteral("/usr/share/hunspell")}, {QStringLiteral("ru_RU"), QStringLiteral("en_US")}, {}},
                            {});
    TRichViewEdit ed;
    ed.resize(600, 400);
    ed.setOnSpellingCheck([&checker](const QString &word, int, bool &misspelled) { misspelled = !checker.isCorrect(word); });

    std::mt19937 random(2024);
    QStringList paragraphs;
    for (int i = 0; i < 1500; ++i)
        paragraphs << someWords(random, 1 + int(random() % 12));
    paragraphs << someWords(random, 3000); // a paragraph checked by pieces
    ed.insertUnicode(paragraphs.join(QChar::ParagraphSeparator));

    // One edit every few milliseconds while the checking goes on; now and then the window's thread
    // asks the checker for suggestions, as the context menu does.
    int edits = 0;
    QTimer typist;
    typist.setInterval(2);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QTextCursor c(ed.document());
        c.setPosition(int(random() % unsigned(ed.document()->characterCount() - 1)));
        ed.setTextCursor(c);
        switch (random() % 4) {
        case 0: ed.insertUnicode(someWords(random, 2) + QLatin1Char(' ')); break;
        case 1: ed.insertUnicode(QString(QChar::ParagraphSeparator)); break;
        case 2:
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
            ed.setTextCursor(c);
            ed.deleteSelection();
            break;
        default: ed.undo(); break;
        }
        if (edits % 30 == 0)
            checker.suggestions(QStringLiteral("превет"), 5);
        if (++edits == 300)
            typist.stop();
    });
    QEventLoop loop;
    QObject::connect(&ed.liveSpelling(), &RVLiveSpelling::finished, &loop, [&] {
        if (edits == 300)
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    typist.start();
    loop.exec();
    ASSERT_EQ(edits, 300);
    ASSERT_FALSE(ed.liveSpelling().busy());

    int marks = 0;
    for (QTextBlock b = ed.document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        std::vector<WordSpan> expected;
        for (const WordSpan &w : wordsIn(text))
            if (!checker.isCorrect(text.mid(w.start, w.length)))
                expected.push_back(w);
        ASSERT_EQ(marksOf(b), expected) << "paragraph " << b.blockNumber() << ": " << text.left(80).toStdString();
        marks += int(expected.size());
    }
    EXPECT_GT(marks, 1000);
}

// A cancel gives up the results the spelling thread has already handed in but the window has not
// taken yet, and the work posted after it comes back as usual.
TEST(SpellingRace, ResultsFinishedBeforeACancelAreNotHandedBack)
{
    std::promise<void> secondStarted, release;
    std::shared_future<void> released = release.get_future().share();
    SpellWorker worker([&](const QString &word, int) {
        if (word == QLatin1String("second")) {
            secondStarted.set_value();
            released.wait();
        }
        return word == QLatin1String("wrold");
    });
    worker.post({{1, QStringLiteral("hello wrold"), {}}, {2, QStringLiteral("second"), {}}});
    // The first job's result is in before the second job starts.
    secondStarted.get_future().wait();
    worker.cancel();
    release.set_value();
    worker.post({{3, QStringLiteral("wrold hello"), {}}});

    std::vector<Result> results;
    QElapsedTimer waited;
    waited.start();
    while (results.empty() && waited.elapsed() < 30000) {
        for (Result &r : worker.takeResults())
            results.push_back(std::move(r));
        std::this_thread::yield();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, 3u);
    EXPECT_EQ(results[0].misspelled, (std::vector<WordSpan>{{0, 5}}));
}
