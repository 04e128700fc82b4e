// Live spelling in the main window: Russian words checked in Russian, English ones in English, the
// dictionaries the settings name, the word list beside the settings, and the context menu's
// suggestions over a misspelled word.

#include "MainWindowFixture.h"

#include "RVLiveSpelling.h"
#include "SpellMarks.h"

#include <QMenu>
#include <QTest>
#include <QTextBlock>

namespace {

class LiveSpelling : public MainWindowTest
{
protected:
    TRichViewEdit *ed = nullptr;

    void begin(const char *settings = nullptr)
    {
        if (settings)
            write(QStringLiteral("Tavlen.ini"), QByteArray("[SETTINGS]\r\n") + settings + "\r\n");
        start();
        ed = frm->editor();
    }
    bool waitForCheck() { return QTest::qWaitFor([this] { return !ed->liveSpelling().busy(); }, 20000); }
    QString marked() const
    {
        QStringList words;
        for (QTextBlock b = ed->document()->begin(); b.isValid(); b = b.next())
            for (const rvspell::WordSpan &w : rvspell::marksOf(b))
                words << b.text().mid(w.start, w.length);
        return words.join(QLatin1Char('|'));
    }
    void caretAt(int position)
    {
        QTextCursor c(ed->document());
        c.setPosition(position);
        ed->setTextCursor(c);
    }
    QStringList captions(const QMenu &menu) const
    {
        QStringList texts;
        for (const QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
    QAction *entry(const QMenu &menu, const QString &caption) const
    {
        for (QAction *a : menu.actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

} // namespace

TEST_F(LiveSpelling, RussianWordsAreCheckedInRussianAndEnglishOnesInEnglish)
{
    begin();
    ed->insertUnicode(QStringLiteral("Превет, мир! This sentense is Fine. XIV 3rd"));
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(marked(), QStringLiteral("Превет|sentense"));
    EXPECT_EQ(log(), QString());
}

TEST_F(LiveSpelling, TheDictionariesTheSettingsName)
{
    const struct {
        const char *setting;
        const char *marked;
        int records; // in the error log, none of them a message on the screen
    } cases[] = {
        {"SpellLanguages=xx_XX", "", 1},
        {"SpellLanguages=1031,en_US", "sentense", 1}, // 1031 is de_DE, not installed here
        {"SpellLanguages=en_US", "sentense", 0},
        {"SpellLanguages=../../etc/passwd", "", 1},
    };
    for (const auto &c : cases) {
        QFile::remove(path(QStringLiteral("tavlen_errors.log")));
        begin(c.setting);
        ed->insertUnicode(QStringLiteral("Превет sentense"));
        ASSERT_TRUE(waitForCheck());
        EXPECT_EQ(marked(), QLatin1String(c.marked)) << c.setting;
        QCoreApplication::processEvents(); // the record is written on the window's thread
        EXPECT_EQ(log().count(QLatin1String("ESpellingError")), c.records) << c.setting << log().toStdString();
        EXPECT_TRUE(ui.messages.empty());
    }
    // An empty list turns live spelling off.
    begin("SpellLanguages=");
    EXPECT_FALSE(ed->liveSpelling().active());
}

TEST_F(LiveSpelling, TheContextMenuOffersSuggestionsAndAddToDictionary)
{
    begin();
    ed->insertUnicode(QStringLiteral("превет мир"));
    ASSERT_TRUE(waitForCheck());
    caretAt(2);
    std::unique_ptr<QMenu> menu(ed->OnContextPopup());
    const QStringList shown = captions(*menu);
    const qsizetype add = shown.indexOf(QStringLiteral("Add to Dictionary"));
    ASSERT_GE(add, 1) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_LE(add, 5);
    EXPECT_TRUE(shown.mid(0, add).contains(QStringLiteral("привет")));
    EXPECT_EQ(shown.value(add + 1), QStringLiteral("-"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Cu&t"))); // the editor's own entries follow

    entry(*menu, QStringLiteral("привет"))->trigger();
    EXPECT_EQ(ed->document()->firstBlock().text(), QStringLiteral("привет мир"));
    ed->undo(); // one step
    ASSERT_TRUE(waitForCheck());
    ASSERT_EQ(marked(), QStringLiteral("превет"));

    caretAt(6); // at the end of the word
    menu.reset(ed->OnContextPopup());
    entry(*menu, QStringLiteral("Add to Dictionary"))->trigger();
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(marked(), QString());
    EXPECT_EQ(read(QStringLiteral("Tavlen.dic")), QStringLiteral("превет\n").toUtf8());

    // Elsewhere, and in a read-only document, no suggestions to take.
    ed->insertUnicode(QStringLiteral(" wrold"));
    ASSERT_TRUE(waitForCheck());
    caretAt(1);
    menu.reset(ed->OnContextPopup());
    EXPECT_FALSE(captions(*menu).contains(QStringLiteral("Add to Dictionary")));
    ed->setReadOnly(true);
    caretAt(ed->document()->characterCount() - 2);
    menu.reset(ed->OnContextPopup());
    EXPECT_FALSE(menu->actions().value(0)->isEnabled());
}
