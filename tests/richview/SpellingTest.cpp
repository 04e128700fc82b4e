// Spelling: what a word is, the parts of a document still to check, the Hunspell checker with its
// dictionaries and the user's word list, and the editor checking its document while it is changed.

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "HunspellChecker.h"
#include "HunspellFiles.h"
#include "RVLiveSpelling.h"
#include "RtfWriter.h"
#include "RvfDocumentIO.h"
#include "SpellMarks.h"
#include "SpellRanges.h"
#include "SpellWords.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

using namespace rvspell;

namespace {

// Every checker test except the KOI8-R one searches this folder.
const QStringList kSystemDictionaries{QStringLiteral("/usr/share/hunspell")};

// The words are joined with '|', so "Hello, world!" becomes "Hello|world".
QString wordsOf(const QString &text)
{
    QStringList words;
    for (const WordSpan &w : wordsIn(text))
        words << text.mid(w.start, w.length);
    return words.join(QLatin1Char('|'));
}

QByteArray koi8(const QString &text)
{
    // The bytes of a dictionary file written in KOI8-R.
    QStringEncoder encode("KOI8-R");
    return encode(text);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unopened file reads as empty, so later checks on its contents fail instead of stopping
    // the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SpellWords, WordsAndWhatJoinsTheirParts)
{
    // An apostrophe or a hyphen between letters joins a word's parts; a lone hyphen does not. A
    // combining mark stays in its word. A picture splits a word. A mark or apostrophes with no
    // letter make no word.
    const struct {
        const char16_t *text, *words;
    } cases[] = {
        {u"Hello, world!", u"Hello|world"},
        {u"don't stop", u"don't|stop"},
        {u"rock’n’roll", u"rock’n’roll"},
        {u"кто-то пришёл", u"кто-то|пришёл"},
        {u"a - b, end- -start", u"a|b|end|start"},
        {u"моло\u0301ко", u"моло\u0301ко"},
        {u"abc123 x2", u"abc123|x2"},
        {u"pic\uFFFCture", u"pic|ture"},
        {u"\u0301x ''", u"x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf16(c.text)), QString::fromUtf16(c.words)) << QString::fromUtf16(c.text).toStdString();
}

TEST(SpellWords, RomanNumeralsAndTheDictionaryForm)
{
    // Lower case counts too, and four M's are accepted.
    for (const char *numeral : {"XIV", "mcmxcix", "MMMM", "IX", "iv", "CDXLIV"})
        EXPECT_TRUE(isRomanNumeral(QString::fromLatin1(numeral))) << numeral;
    // Mixed case, a fifth M, four I's and wrong orderings are rejected, and so is the empty
    // string.
    for (const char *word : {"Mix", "IIII", "IXI", "VX", "CMC", "", "ABC", "MMMMM"})
        EXPECT_FALSE(isRomanNumeral(QString::fromLatin1(word))) << word;
    // The typographic apostrophe becomes the ASCII one. The combining accent and the soft hyphen
    // are dropped.
    EXPECT_EQ(dictionaryForm(u"rock’n’roll"), QStringLiteral("rock'n'roll"));
    EXPECT_EQ(dictionaryForm(u"мо\u0301ре\u00AD"), QStringLiteral("море"));
}

TEST(SpellRanges, ChangesMoveWidenAndMergeTheRanges)
{
    using R = std::vector<Range>;
    const struct {
        R before;
        // A Change is {position, removed, added}, as the failure message names them. The changed
        // span itself becomes a range to check: typing 3 at 2 adds {2, 5} and moves {10, 20} to
        // {13, 23}.
        Change change;
        R after;
    } cases[] = {
        {{{10, 20}}, {2, 0, 3}, {{2, 5}, {13, 23}}},          // typed before: moves
        {{{10, 20}}, {15, 2, 0}, {{10, 18}}},                 // inside: shrinks with the text
        {{{10, 20}}, {5, 10, 0}, {{5, 10}}},                  // over its start
        {{{10, 20}}, {20, 0, 2}, {{10, 22}}},                 // at its end: widens
        {{{10, 20}}, {25, 1, 1}, {{10, 20}, {25, 26}}},       // after: stays
        {{{0, 5}, {10, 15}}, {5, 5, 0}, {{0, 10}}},           // the text between goes: one range
    };
    for (const auto &c : cases) {
        SpellRanges ranges;
        for (const Range &r : c.before)
            ranges.add(r);
        ranges.change(c.change);
        EXPECT_EQ(ranges.ranges(), c.after) << c.change.position << " " << c.change.removed << " " << c.change.added;
    }
    SpellRanges ranges;
    ranges.add({0, 100});
    ranges.remove(10, 20);
    EXPECT_EQ(ranges.ranges(), (R{{0, 9}, {20, 100}}));
    // This span covers all that is left, so nothing remains.
    ranges.remove(0, 101);
    EXPECT_TRUE(ranges.empty());
}

TEST(HunspellFiles, NamesThatCannotLeaveTheDictionaryFolders)
{
    // A number is turned into a dictionary's name.
    EXPECT_EQ(dictionaryName(QStringLiteral("1031")), QStringLiteral("de_DE"));
    // Surrounding spaces are trimmed.
    EXPECT_EQ(dictionaryName(QStringLiteral(" ru_RU ")), QStringLiteral("ru_RU"));
    // Path separators, "..", a leading '-', spaces and a file extension give an empty name, so no
    // name can reach a file outside the dictionary folders.
    for (const char *bad : {"../ru_RU", "a/b", "", "-x", "ru RU", "ru_RU.dic"})
        EXPECT_EQ(dictionaryName(QLatin1String(bad)), QString()) << bad;
}

// Cyrillic words go to the Russian dictionary, Latin ones to the English one.
TEST(HunspellChecker, EachWordIsLookedUpInTheDictionaryOfItsScript)
{
    QStringList errors;
    // The settings are the folders, the dictionary names and the user's word list, left empty
    // here. The callback collects load errors.
    HunspellChecker checker({kSystemDictionaries, {QStringLiteral("ru_RU"), QStringLiteral("en_US")}, {}},
                            [&](const QString &e) { errors << e; });
    const struct {
        const char16_t *word;
        bool correct;
    } cases[] = {
        {u"привет", true},  {u"превет", false},   {u"hello", true},        {u"helo", false},
        {u"don’t", true},   {u"IT-компания", true}, {u"Mосква", false},      // a Latin M
        {u"abc123", true},  {u"XIV", true},        {u"αβγ", true},          // no Greek dictionary
        {u"моло\u0301ко", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checker.isCorrect(QString::fromUtf16(c.word)), c.correct) << QString::fromUtf16(c.word).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // At most the requested five suggestions come back.
    const QStringList offered = checker.suggestions(QStringLiteral("превет"), 5);
    EXPECT_TRUE(offered.contains(QStringLiteral("привет"))) << offered.join(QLatin1Char(' ')).toStdString();
    EXPECT_LE(offered.size(), 5);
}

TEST(HunspellChecker, AMissingDictionaryIsToldOnceAndItsScriptGoesUnchecked)
{
    QStringList errors;
    HunspellChecker checker(
        {kSystemDictionaries, {QStringLiteral("xx_XX"), QStringLiteral("en_US"), QStringLiteral("../../etc/passwd")}, {}},
        [&](const QString &e) { errors << e; });
    // With no Russian dictionary, Cyrillic words are not checked and count as correct.
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("превет")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("helo")));
    EXPECT_TRUE(checker.suggestions(QStringLiteral("превет"), 5).isEmpty());
    // One error for the missing dictionary and one for the name that is a path; en_US still loads.
    ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].contains(QLatin1String("\"xx_XX\" was not found")));
    EXPECT_TRUE(errors[1].contains(QLatin1String("not the name of a spelling dictionary")));
}

// A dictionary in KOI8-R gets its words in KOI8-R, and its suggestions come back as text.
TEST(HunspellChecker, WordsReachTheDictionaryInItsOwnEncoding)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("ru_KOI.aff")),
              "SET KOI8-R\nTRY " + koi8(QStringLiteral("оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъё")) + "\n");
    // The .dic file starts with its word count, 2.
    writeFile(dir.filePath(QStringLiteral("ru_KOI.dic")), "2\n" + koi8(QStringLiteral("привет\nмир")) + "\n");
    HunspellChecker checker({{dir.path()}, {QStringLiteral("ru_KOI")}, {}}, {});
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("привет")));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("мир")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("превет")));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("anything"))); // no dictionary for Latin letters
    EXPECT_TRUE(checker.suggestions(QStringLiteral("превет"), 5).contains(QStringLiteral("привет")));
}

TEST(HunspellChecker, TheUsersWordsAreAPlainListReadAtStartAndAppendedTo)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("Tavlen.dic"));
    // A hand-edited list: a line of two words, an overlong line, no break after the last word.
    writeFile(list, "Tavlen\nbad wordz\n" + QByteArray(200, 'q') + "\n" + QStringLiteral("Глокая").toUtf8());
    HunspellChecker::Settings settings{kSystemDictionaries, {QStringLiteral("ru_RU"), QStringLiteral("en_US")}, list};
    // The word list is read when the checker is built.
    HunspellChecker checker(settings, {});
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("Tavlen")));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("Глокая")));
    // A line holding two words is not taken as a word.
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("wordz")));

    QString error;
    EXPECT_TRUE(checker.addWord(QStringLiteral("куздра"), &error)) << error.toStdString();
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("куздра")));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("Куздра"))); // as the dictionary takes capitals
    // The new word comes after a line break the file lacked, and ends with its own.
    EXPECT_TRUE(readFile(list).endsWith(QStringLiteral("Глокая\nкуздра\n").toUtf8()));
    // A new checker reads the appended word back from the file.
    EXPECT_TRUE(HunspellChecker(settings, {}).isCorrect(QStringLiteral("куздра")));
    // Words with a space or a line break, and the empty string, are refused and not written.
    for (const char *notAWord : {"two words", "line\nbreak", ""})
        EXPECT_FALSE(checker.addWord(QLatin1String(notAWord), &error)) << notAWord;
    EXPECT_FALSE(readFile(list).contains("two"));

    // A list that cannot be written: the word is correct for this run all the same.
    settings.customDictionary = dir.filePath(QStringLiteral("missing/Tavlen.dic"));
    HunspellChecker unwritable(settings, {});
    EXPECT_FALSE(unwritable.addWord(QStringLiteral("бокра"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot add \"бокра\""))) << error.toStdString();
    EXPECT_TRUE(unwritable.isCorrect(QStringLiteral("бокра")));
}

namespace {

// An editor whose word check knows a few wrong words and records every word it is asked about.
class LiveSpelling : public ::testing::Test
{
protected:
    // Before the editor, which stops its spelling thread when it goes.
    std::mutex mutex;
    // The spelling thread appends to asked through the callback, while takeAsked reads it on the
    // test's thread; the mutex guards both.
    QStringList asked;
    const QStringList wrong{QStringLiteral("wrold"), QStringLiteral("превет"), QStringLiteral("sentense")};
    TRichViewEdit ed;

    void SetUp() override
    {
        ed.resize(600, 300);
        // The callback gets a word and reports, through its bool out-parameter, whether the word
        // is misspelled.
        ed.setOnSpellingCheck([this](const QString &word, int, bool &misspelled) {
            const std::lock_guard<std::mutex> guard(mutex);
            asked << word;
            misspelled = wrong.contains(word);
        });
    }
    // A document read from a file: nothing of it is checked yet.
    void load(const QStringList &paragraphs)
    {
        ed.clearDocument();
        // Content loaded through replaceContent is not queued for checking.
        ed.replaceContent([&] { appendParagraphs(ed.rvDocument(), paragraphs); });
    }
    void type(int position, const QString &text)
    {
        QTextCursor c(ed.document());
        c.setPosition(position);
        ed.setTextCursor(c);
        // Typing is an edit, so it starts or extends the checking.
        ed.insertUnicode(text);
    }
    // Waits up to 10 seconds, processing events, for the checker to go idle. It returns false if
    // that time runs out.
    bool waitForCheck() { return QTest::qWaitFor([this] { return !ed.liveSpelling().busy(); }, 10000); }
    QStringList takeAsked()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        QStringList taken;
        // Swapping under the lock empties asked, so every call returns only the words asked since
        // the one before.
        taken.swap(asked);
        return taken;
    }
    // The marked words, in document order.
    QString marked() const
    {
        QStringList words;
        // Marks are kept per paragraph and read with marksOf.
        for (QTextBlock b = ed.document()->begin(); b.isValid(); b = b.next())
            for (const WordSpan &w : marksOf(b))
                words << b.text().mid(w.start, w.length);
        return words.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(LiveSpelling, ADocumentReadIsCheckedWholeOnceItIsChanged)
{
    load({QStringLiteral("hello wrold"), QStringLiteral("превет мир"), QStringLiteral("a sentense")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(ed.liveSpelling().busy());
    // Loading alone asks the checker about nothing.
    EXPECT_TRUE(takeAsked().isEmpty());
    // The first edit after a load checks every paragraph, not just the one typed in.
    type(0, QStringLiteral("Oh, "));
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(marked(), QStringLiteral("wrold|превет|sentense"));
    QStringList all = takeAsked();
    all.sort();
    EXPECT_EQ(all, (QStringList{"Oh", "a", "hello", "sentense", "wrold", "мир", "превет"}));
}

TEST_F(LiveSpelling, AChangeIsCheckedInTheParagraphsItTouchesOnly)
{
    load({QStringLiteral("hello wrold"), QStringLiteral("превет мир"), QStringLiteral("a sentense")});
    type(0, QStringLiteral(" "));
    ASSERT_TRUE(waitForCheck());
    // This clears the words asked by the first, whole-document check.
    takeAsked();
    // length() counts the paragraph separator, so minus one is the end of paragraph 1's text.
    type(paragraph(ed, 1).position() + paragraph(ed, 1).length() - 1, QStringLiteral(" wrold"));
    ASSERT_TRUE(waitForCheck());
    QStringList asked = takeAsked();
    asked.sort();
    // Only the edited paragraph is asked about: its old words and the new one.
    EXPECT_EQ(asked, (QStringList{"wrold", "мир", "превет"}));
    EXPECT_EQ(marked(), QStringLiteral("wrold|превет|wrold|sentense"));
    // Undone, the paragraph is checked again as it was.
    ed.undo();
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(marked(), QStringLiteral("wrold|превет|sentense"));
}

TEST_F(LiveSpelling, MarksMoveWithTheirTextAndGoWithTheWordsTheyMark)
{
    load({QStringLiteral("hello wrold again")});
    type(0, QStringLiteral(" "));
    ASSERT_TRUE(waitForCheck());
    // No check has run yet after these: the marks follow the text at once.
    type(0, QStringLiteral("oh "));
    EXPECT_EQ(marked(), QStringLiteral("wrold"));
    // Typing inside "wrold" drops its mark at once, before any check runs.
    type(paragraph(ed, 0).text().indexOf(QLatin1String("wrold")) + 2, QStringLiteral("x"));
    EXPECT_EQ(marked(), QString());
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(marked(), QString()); // "wrxold" is not one of the wrong words
}

TEST_F(LiveSpelling, MarksNeverEnterTheDocumentItsFilesItsUndoOrTheClipboard)
{
    load({QStringLiteral("hello wrold"), QStringLiteral("превет")});
    type(0, QStringLiteral(" "));
    // The undo count is recorded before the check, to show that marking adds no undo step.
    const int steps = ed.document()->availableUndoSteps();
    ed.selectAll();
    ed.copy();
    // The editor's own clipboard format, captured before any mark exists.
    const QByteArray nativeBefore = QGuiApplication::clipboard()->mimeData()->data(QLatin1String(TRichViewEdit::kRvfMimeType));
    const QString htmlBefore = QGuiApplication::clipboard()->mimeData()->html();
    const QByteArray fileBefore = writeRvfBytes(ed.rvDocument(), TRVFOptions::defaults());
    const std::string rtfBefore = writeRtf(ed.rvDocument(), QString());
    ed.setModified(false);
    ASSERT_TRUE(waitForCheck());
    ASSERT_EQ(marked(), QStringLiteral("wrold|превет"));
    // Marks neither set the modified flag nor add undo steps.
    EXPECT_FALSE(ed.isModified());
    EXPECT_EQ(ed.document()->availableUndoSteps(), steps);
    ed.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QLatin1String(TRichViewEdit::kRvfMimeType)), nativeBefore);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html(), htmlBefore);
    EXPECT_EQ(writeRvfBytes(ed.rvDocument(), TRVFOptions::defaults()), fileBefore);
    EXPECT_EQ(writeRtf(ed.rvDocument(), QString()), rtfBefore);
}

// The wavy line is drawn over what the layout drew, under Qt's layout and under the layout of
// large documents alike, beneath the misspelled word only.
TEST_F(LiveSpelling, MarksAreDrawnUnderTheMisspelledWordInEitherLayout)
{
    for (const bool large : {false, true}) {
        load({QStringLiteral("hello wrold again")});
        // This switches to the layout for large documents.
        if (large)
            ed.chooseLayout(true);
        type(0, QStringLiteral(" "));
        ASSERT_TRUE(waitForCheck());
        QCoreApplication::processEvents();
        const QImage image = ed.viewport()->grab().toImage();
        const int at = paragraph(ed, 0).text().indexOf(QLatin1String("wrold"));
        QTextCursor c(ed.document());
        c.setPosition(at);
        // The word's box runs from the left of its first character to the right and bottom of the
        // caret after its last one.
        const int left = ed.cursorRect(c).left();
        c.setPosition(at + 5);
        const int right = ed.cursorRect(c).right(), bottom = ed.cursorRect(c).bottom();
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // This counts strongly red pixels; inside means within a pixel of the word's sides
                // and six pixels of its baseline bottom.
                if (p.red() > 180 && p.green() < 120 && p.blue() < 120)
                    ++(x >= left - 1 && x <= right + 1 && y >= bottom - 6 && y <= bottom + 6 ? inside : outside);
            }
        EXPECT_GT(inside, 10) << "large " << large;
        // No red pixel outside that band, so nothing but "wrold" is marked.
        EXPECT_EQ(outside, 0) << "large " << large;
    }
}
