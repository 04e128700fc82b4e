// The main window's settings file, hotkeys file, placement, Settings dialog and view toggles.

#include "MainWindowFixture.h"

#include "RVFOptions.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>

#include <functional>

namespace {
// Expected settings text is written with LF for readability; this turns each LF into CRLF to match
// the file's line ends. The copy is needed because QString::replace works in place.
QString ini(const QString &text)
{
    QString crlf = text;
    return crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

class SettingsTest : public MainWindowTest
{
protected:
    // The settings file is written as Latin-1 bytes, and settings() reads it back the same way.
    void writeSettings(const char *text) { write(QStringLiteral("Tavlen.ini"), ini(QLatin1String(text)).toLatin1()); }
    QString settings() const { return QString::fromLatin1(read(QStringLiteral("Tavlen.ini"))); }
    bool checked(const char *name) const { return frm->action(QLatin1String(name))->isChecked(); }
    // ComboToolBar is the bar that the CoolBar setting and the actCoolBar command show and hide.
    QToolBar *comboBar() const { return frm->findChild<QToolBar *>(QStringLiteral("ComboToolBar")); }
};

TEST_F(SettingsTest, RulerOffSurvivesAStartAndACloseWithExactlyTheSettingsKeys)
{
    writeSettings("[SETTINGS]\nRuler=0\n");
    start();
    EXPECT_FALSE(checked("actRuler"));
    EXPECT_FALSE(frm->rulerSettings().visible);
    EXPECT_TRUE(checked("actStatus"));
    ASSERT_TRUE(frm->close());
    const QString text = settings();
    // Only the text before the [MainFrm] section is compared. It must be exactly these keys in
    // this order. AutoSaveInt=180000 is written even though the file never set it, and every
    // RVFOPTIONS key is written even without a [RVFOPTIONS] section.
    EXPECT_EQ(text.left(text.indexOf(QLatin1String("\r\n[MainFrm]"))),
              ini(QStringLiteral("[SETTINGS]\nRuler=0\nAutoSaveInt=180000\nReadOnly=0\nStatus=1\nCoolBar=1\n\n"
                                 "[RVFOPTIONS]\nSavePicturesBody=1\nSaveControlsBody=1\nSaveBackground=1\n"
                                 "SaveLayout=1\nSaveBinary=1\nLoadBack=1\nLoadLayout=1\nIgnoreUnknownPicFmt=0\n"
                                 "IgnoreUnknownCtrls=0\nConvUnknownStylesToZero=0\nConvLargeImageIdxToZero=0\n"
                                 "SaveTextStyles=1\nSaveParaStyles=1\nUseStyleNames=0\nSaveDocProperties=1\n"
                                 "LoadDocProperties=1\n")));
    const QString placement = text.mid(text.indexOf(QLatin1String("[MainFrm]")));
    // State=0 marks a normal (not maximised) window. Left and Top depend on placement, so only
    // their presence is checked; Width=700 and Height=480 are the default size.
    EXPECT_TRUE(placement.startsWith(ini(QStringLiteral("[MainFrm]\nState=0\nLeft=")))) << placement.toStdString();
    for (const char *key : {"Top=", "Width=700", "Height=480"})
        EXPECT_TRUE(placement.contains(QLatin1String(key))) << key;
}

TEST_F(SettingsTest, SettingsTakeEffectAtStart)
{
    const struct {
        const char *file;
        std::function<void()> check;
    } cases[] = {
        {"[settings]\nStatus=0\nCoolBar=0\n",
         [this] {
             // The section name here is "[settings]" in lower case, yet its keys still apply.
             EXPECT_FALSE(checked("actStatus"));
             EXPECT_TRUE(frm->statusBar()->isHidden());
             EXPECT_FALSE(checked("actCoolBar"));
             EXPECT_TRUE(comboBar()->isHidden());
         }},
        {"[SETTINGS]\nReadOnly=1\n",
         [this] {
             EXPECT_TRUE(checked("actReadOnly"));
             EXPECT_TRUE(frm->editor()->isReadOnly());
         }},
        {"[SETTINGS]\nAutoSave=1\nAutoSaveInt=0x2BF20\n",
         [this] {
             // 0x2BF20 is read as hexadecimal: 2*65536 + 0xBF20 = 131072 + 48928 = 180000.
             EXPECT_TRUE(frm->autoSaveTimer().isActive());
             EXPECT_EQ(frm->autoSaveTimer().interval(), 180000);
         }},
        {"[SETTINGS]\nAutoSave=1\nAutoSaveInt=60000\n",
         [this] { EXPECT_EQ(frm->autoSaveTimer().interval(), 60000); }},
        // A zero interval stops autosave instead of saving at every idle moment.
        {"[SETTINGS]\nAutoSave=1\nAutoSaveInt=0\n",
         [this] { EXPECT_FALSE(frm->autoSaveTimer().isActive()); }},
        {"",
         [this] {
             EXPECT_FALSE(frm->autoSaveTimer().isActive());
             EXPECT_EQ(frm->autoSaveTimer().interval(), 180000);
             EXPECT_EQ(frm->rulerSettings().color, 0x00C0C0C0u);
             EXPECT_EQ(frm->rulerSettings().marginColor, 0xFF00000Cu);
             EXPECT_TRUE(frm->editor()->RVFOptions() == TRVFOptions::defaults());
         }},
        {"[SETTINGS]\nRulerColor=$FF\nRulerMarginColor=-16777208\n[RVFOPTIONS]\nSaveBinary=0\nUseStyleNames=7\n",
         [this] {
             // "$FF" is read as hexadecimal 0xFF. -16777208 is kept as its 32-bit pattern: 2^32 -
             // 16777208 = 4278190088 = 0xFF000008.
             EXPECT_EQ(frm->rulerSettings().color, 0x000000FFu);
             EXPECT_EQ(frm->rulerSettings().marginColor, 0xFF000008u);
             const TRVFOptions o = frm->editor()->RVFOptions();
             EXPECT_FALSE(o.has(rvfoSaveBinary));
             // UseStyleNames=7 turns the option on, so any value other than 0 seems to count.
             // SaveLayout, absent from the file, keeps its default.
             EXPECT_TRUE(o.has(rvfoUseStyleNames));
             EXPECT_TRUE(o.has(rvfoSaveLayout));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        start();
        c.check();
        // None of these files may produce a log entry.
        EXPECT_EQ(log(), QString());
    }
}

TEST_F(SettingsTest, NegativeAutoSaveIntervalStopsTheRestOfTheSettings)
{
    writeSettings("[RVFOPTIONS]\nSaveBinary=0\n[SETTINGS]\nAutoSaveInt=-5\nAutoSave=1\nReadOnly=1\n");
    // AutoSaveInt=-5 raises ERangeError, which ends the reading of settings at that point. Options
    // read before it stay applied; AutoSave and ReadOnly, listed after it, are never applied.
    start();
    EXPECT_TRUE(log().contains(QLatin1String("Exception ERangeError in module"))) << log().toStdString();
    EXPECT_FALSE(frm->editor()->RVFOptions().has(rvfoSaveBinary)); // read before the interval
    EXPECT_FALSE(frm->editor()->isReadOnly());
    EXPECT_FALSE(frm->autoSaveTimer().isActive());
}

TEST_F(SettingsTest, HostileSettingsFileGivesDefaults)
{
    // Each bad part must be ignored without a log entry. The parts are NUL and 0xFF bytes, an
    // unclosed section header, a key with no '=', "0x" with no digits, a run of 100000 digits, a
    // repeated [SETTINGS] section, and out-of-range history counts and font values.
    QByteArray garbage("\x00\xff", 2);
    garbage += "[SETTINGS\n[SETTINGS]\nStatus\nAutoSaveInt=0x\nCoolBar=1\nRuler=" + QByteArray(100000, '7');
    garbage += "\n[SETTINGS]\nStatus=0\n[HISTORY]\nCount=1000000\nFile1=a.txt\n";
    garbage += "[FONT]\nSize=100000\nName=\nCharScale=0x\n";
    write(QStringLiteral("Tavlen.ini"), garbage);
    start();
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(frm->autoSaveTimer().interval(), 180000);
    EXPECT_TRUE(checked("actRuler")); // a number too large for 32 bits is no number
    EXPECT_TRUE(checked("actStatus")); // only the first of two sections counts
    const RVTextStyle &normal = frm->editor()->rvStyle().TextStyles.front();
    // A size of 100000 is not applied, and neither is the empty Name; the normal style keeps size
    // 12 and Times New Roman.
    EXPECT_EQ(normal.size, 12);
    EXPECT_EQ(normal.fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(normal.charScale, 100);
    // Clear History, separator, a.txt and nine gaps: the count is cut to ten.
    EXPECT_EQ(frm->historyMenu()->actions().size(), 12);
}

TEST_F(SettingsTest, FontSectionRestylesTextStyleZeroOfTheLoadedDocument)
{
    const QString doc = write(QStringLiteral("doc.txt"), "plain text\r\n\r\nlast line");
    writeSettings("[FONT]\nName=Arial\nBold=1\nHTMLCode=1\n");
    start({doc});
    const RVTextStyle &normal = frm->editor()->rvStyle().TextStyles.front();
    EXPECT_EQ(normal.fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(normal.bold);
    EXPECT_EQ(normal.size, 12);
    EXPECT_FALSE(normal.italic);
    QTextCursor c(frm->editor()->document());
    // Position 3 is inside "plain text", in the first paragraph.
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // Every paragraph, the empty one too (what is typed into it is in the new font).
    for (QTextBlock b = frm->editor()->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")}) << b.blockNumber();
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold) << b.blockNumber();
    }
    // Applying the settings is no edit: nothing to save, nothing to undo.
    EXPECT_FALSE(frm->editor()->isModified());
    // The restyling adds no undo steps.
    EXPECT_EQ(frm->editor()->document()->availableUndoSteps(), 0);
    EXPECT_EQ(frm->statusPanelText(2), QStringLiteral("Times New Roman")); // refreshed before the settings
}

TEST_F(SettingsTest, HotkeysFileReplacesShortcuts)
{
    // Hotkeys come from a second file named AppTitle + ".ini". Its keys are "MainFrm" plus an
    // action's object name. The cases are: "ctrl+o" normalised to Ctrl+O; an empty value clearing
    // a shortcut; "^" read as Ctrl in "^Shift+F5"; and a lower-case key prefix with the value
    // "Ctrl+Ctrl+".
    write(AppTitle + QStringLiteral(".ini"), ini(QStringLiteral("[hotkeys]\nMainFrmactSave=Ctrl+W\nMainFrmactExit=\n"
                                                                "MainFrmactOpen=ctrl+o\nmainfrmactNew=Ctrl+Ctrl+\n"
                                                                "MainFrmactDelAll=^Shift+F5\nMainFrmN48=Ctrl+1\n"))
                                                .toLatin1());
    start();
    const struct {
        const char *action, *shortcut;
    } expected[] = {
        {"actSave", "Ctrl+W"},     {"actExit", ""},         {"actOpen", "Ctrl+O"},
        {"actNew", ""},            {"actSaveAs", "Ctrl+Alt+S"}, {"actDelAll", "Ctrl+Shift+F5"},
        {"actSelectCurLine", "Ctrl+Shift+A"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(frm->action(QLatin1String(e.action))->shortcut().toString(), QLatin1String(e.shortcut)) << e.action;
    // The number conversions are menu items only: the file does not reach them.
    for (QAction *a : frm->actionList().actions()) {
        // Actions marked with the menuItemOnly property are skipped when hotkeys are applied, so
        // the Ctrl+1 entry cannot land on any of them.
        if (a->property("menuItemOnly").toBool()) {
            EXPECT_NE(a->shortcut().toString(), QStringLiteral("Ctrl+1")) << a->objectName().toStdString();
        }
    }
}

TEST_F(SettingsTest, PlacementComesBackAndAMaximisedCloseKeepsTheBounds)
{
    writeSettings("[MainFrm]\nState=0\nLeft=40\nTop=30\nWidth=640\nHeight=400\n");
    start();
    // The stored Width and Height give the client geometry, not the frame size.
    EXPECT_EQ(frm->geometry().size(), QSize(640, 400));
    frm->showMaximized();
    ASSERT_TRUE(frm->close());
    // A maximised close stores State=1 but keeps the earlier normal bounds, not the maximised
    // size. The next start then opens maximised again.
    EXPECT_TRUE(settings().contains(ini(QStringLiteral("[MainFrm]\nState=1\nLeft=40\nTop=30\nWidth=640\nHeight=400\n"))))
        << settings().toStdString();
    start();
    EXPECT_TRUE(frm->windowState() & Qt::WindowMaximized);
}

TEST_F(SettingsTest, UnwritableSettingsFileKeepsTheWindowOpenButExitStillEnds)
{
    // A directory named Tavlen.ini cannot be written. close() fails and logs the exception, while
    // Exit still ends the program through quit.
    QDir(dir.path()).mkdir(QStringLiteral("Tavlen.ini"));
    start();
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(log().contains(QLatin1String("Exception EIniFileException in module"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QLatin1String("Unable to write to"))) << log().toStdString();
    run("actExit");
    EXPECT_EQ(quits, 1);
}

TEST_F(SettingsTest, SettingsDialogOkKeepsOnlyTickedOptions)
{
    start();
    QStringList pages;
    int boxes = 0;
    // Returning true accepts the dialog. This first handler only records the tab captions and the
    // number of check boxes.
    ui.onDialog = [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings"));
        const auto *tabs = d.findChild<QTabWidget *>();
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->tabText(i);
        boxes = int(d.findChildren<QCheckBox *>().size());
        return true;
    };
    run("actSaveSet");
    EXPECT_EQ(pages, (QStringList{"Export RVF", "Import RVF"}));
    EXPECT_EQ(boxes, 13);

    // Builds a dialog handler that sets every box with the given caption to on, then accepts (OK)
    // or cancels.
    const auto tick = [](const char *caption, bool on, bool accept) {
        return [=](QDialog &d) {
            for (QCheckBox *box : d.findChildren<QCheckBox *>())
                if (box->text() == QLatin1String(caption))
                    box->setChecked(on);
            return accept;
        };
    };
    const struct {
        std::function<bool(QDialog &)> answer;
        TRVFOption option;
        bool expected;
    } cases[] = {
        {tick("Binary Mode", false, false), rvfoSaveBinary, true},  // cancelled
        {tick("Binary Mode", false, true), rvfoSaveBinary, false},
        {tick("Styles", true, true), rvfoConvUnknownStylesToZero, true},
        {tick("Images Indices", true, false), rvfoConvLargeImageIdxToZero, false},
    };
    for (const auto &c : cases) {
        // Options are reset before each case so one case's result cannot carry into the next.
        frm->editor()->setRVFOptions(TRVFOptions::defaults());
        ui.onDialog = c.answer;
        run("actSaveSet");
        EXPECT_EQ(frm->editor()->RVFOptions().has(c.option), c.expected) << c.option;
    }
    // "OK" switches off the three options without a box; the next close writes them so.
    ui.onDialog = [](QDialog &) { return true; };
    frm->editor()->setRVFOptions(TRVFOptions::defaults());
    run("actSaveSet");
    for (TRVFOption o : {rvfoUseStyleNames, rvfoSaveDocProperties, rvfoLoadDocProperties})
        EXPECT_FALSE(frm->editor()->RVFOptions().has(o)) << o;
    EXPECT_TRUE(frm->editor()->RVFOptions().has(rvfoSavePicturesBody));
    ASSERT_TRUE(frm->close());
    // The options switched off by OK are written as 0 on close.
    EXPECT_TRUE(settings().contains(QLatin1String("SaveDocProperties=0\r\nLoadDocProperties=0")));
}

TEST_F(SettingsTest, ViewTogglesFlipTheirBarsFromMenuAndCommand)
{
    start();
    QAction *status = frm->action(QStringLiteral("actStatus"));
    status->trigger(); // as a menu click: Qt flips the mark first
    EXPECT_FALSE(status->isChecked());
    EXPECT_TRUE(frm->statusBar()->isHidden());
    run("actStatus"); // as a shortcut or script: no automatic flip
    EXPECT_TRUE(status->isChecked());
    EXPECT_FALSE(frm->statusBar()->isHidden());
    frm->action(QStringLiteral("actCoolBar"))->trigger();
    EXPECT_TRUE(comboBar()->isHidden());
    EXPECT_FALSE(checked("actCoolBar"));
    frm->action(QStringLiteral("actRuler"))->trigger();
    EXPECT_FALSE(frm->rulerSettings().visible);
    EXPECT_FALSE(checked("actRuler"));
    ASSERT_TRUE(frm->close());
    // The view toggles persist across a restart: ruler off, combo bar hidden, and the status bar
    // back on after being flipped twice.
    start();
    EXPECT_FALSE(checked("actRuler"));
    EXPECT_TRUE(comboBar()->isHidden());
    EXPECT_TRUE(checked("actStatus"));
}

TEST_F(SettingsTest, ShellIntegrationFollowsTheSettingAtEveryStart)
{
    // Integration writes two desktop files under dataHome(): a service-menu entry and an
    // application entry.
    const QString verb = dataHome() + QStringLiteral("/kio/servicemenus/Tavlen v2.0.desktop");
    const QString entry = dataHome() + QStringLiteral("/applications/Tavlen v2.0.desktop");
    writeSettings("[EXPLORER]\nIntegrate=1\n");
    start();
    EXPECT_TRUE(QFile::exists(verb));
    EXPECT_TRUE(QFile::exists(entry));
    writeSettings("[EXPLORER]\nIntegrate=yes\n"); // no number: removes
    start();
    EXPECT_FALSE(QFile::exists(verb));
    EXPECT_FALSE(QFile::exists(entry));
    // Removing the entries leaves the applications folder itself in place.
    EXPECT_TRUE(QDir(dataHome() + QStringLiteral("/applications")).exists());
}

TEST_F(SettingsTest, IntegrationThatCannotBeWrittenEndsTheSettingsThere)
{
    QDir().mkpath(dataHome() + QStringLiteral("/applications/Tavlen v2.0.desktop")); // a folder in the way
    writeSettings("[EXPLORER]\nIntegrate=1\n[SETTINGS]\nStatus=0\n");
    start();
    // The write failure is logged, and no service-menu file is left behind.
    EXPECT_TRUE(log().contains(QLatin1String("Failed to set data for '"))) << log().toStdString();
    EXPECT_FALSE(QFile::exists(dataHome() + QStringLiteral("/kio/servicemenus/Tavlen v2.0.desktop")));
    // Status=0 comes after the failing [EXPLORER] step, so it is never applied and the status bar
    // stays on.
    EXPECT_TRUE(checked("actStatus"));
}
