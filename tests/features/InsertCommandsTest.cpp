// The insert commands with a fixed clock and fixed regional formats, their prompts and dialogs
// answered from a script.

#include "InsertCommands.h"
#include "uUser.h"
#include "richview/EditorFixture.h"
#include "richview/ScriptedDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class InsertCommandsTest : public ::testing::Test
{
protected:
    TRichViewEdit ed;
    ScriptedDialogs ui;
    QString currentFile;
    // The clock the commands read; the lambda below reads this member at each call, so a test can
    // move it.
    QDateTime now{QDate(2004, 3, 5), QTime(14, 5, 9)};
    // The commands get the editor and dialogs, getters for the current file and the time, and the
    // regional formats: US English with the short date M/d/yyyy and the time h:mm:ss AP.
    InsertCommands commands{{ed, ui, &ed},
                            [this] { return currentFile; },
                            [this] { return now; },
                            {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy"),
                             QStringLiteral("h:mm:ss AP")}};
    QStringList prompts; // caption|prompt|initial text of each prompt shown

    // Every test starts with one paragraph "<>".
    InsertCommandsTest() { fillParagraphs(ed, {QStringLiteral("<>")}); }

    // Answers the prompt with `picture` (none: Cancel).
    void answerPrompt(std::optional<QString> picture)
    {
        // Records the title, label and starting text before changing the answer, so prompts shows
        // what each prompt started from.
        ui.onDialog = [this, picture](QDialog &d) {
            auto &box = dynamic_cast<QInputDialog &>(d);
            prompts << box.windowTitle() + QLatin1Char('|') + box.labelText() + QLatin1Char('|') + box.textValue();
            if (picture)
                box.setTextValue(*picture);
            // Returning false answers Cancel.
            return picture.has_value();
        };
    }
    // The document's text after running `command` with the caret between "<" and ">".
    QString inserted(void (InsertCommands::*command)())
    {
        // Refilling makes each call independent of the last insertion; offset 1 is between "<" and
        // ">".
        fillParagraphs(ed, {QStringLiteral("<>")});
        select(ed, 1, 1);
        (commands.*command)();
        return QString::fromStdString(ed.getText());
    }
};

} // namespace

TEST_F(InsertCommandsTest, DateAndTimeAskForAPictureThatStartsFromItsDefaultEveryTime)
{
    answerPrompt(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(inserted(&InsertCommands::actDateExecute), QStringLiteral("<05.03.2004>"));
    answerPrompt(QStringLiteral("'Date:' d MMMM"));
    EXPECT_EQ(inserted(&InsertCommands::actDateExecute), QStringLiteral("<Date: 5 March>"));
    answerPrompt(std::nullopt);
    EXPECT_EQ(inserted(&InsertCommands::actDateExecute), QStringLiteral("<>"));
    answerPrompt(QStringLiteral("hh:mm:ss"));
    // With hh the expected hour 14 reads 02, while HH below gives 14.
    EXPECT_EQ(inserted(&InsertCommands::actTimeExecute), QStringLiteral("<02:05:09>")) << "the 12-hour clock";
    answerPrompt(QStringLiteral("HH:mm"));
    EXPECT_EQ(inserted(&InsertCommands::actTimeExecute), QStringLiteral("<14:05>"));
    answerPrompt(QString());
    EXPECT_EQ(inserted(&InsertCommands::actTimeExecute), QStringLiteral("<>")) << "an emptied picture inserts nothing";
    // Each prompt starts from its command's default, never from the last answer: dd.MM.yyyy for
    // the date and hh:mm:ss for the time.
    EXPECT_EQ(prompts, (QStringList{"Format|Enter format:|dd.MM.yyyy", "Format|Enter format:|dd.MM.yyyy",
                                    "Format|Enter format:|dd.MM.yyyy", "Format|Enter format:|hh:mm:ss",
                                    "Format|Enter format:|hh:mm:ss", "Format|Enter format:|hh:mm:ss"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InsertCommandsTest, APictureGivingMoreThan256CharactersInsertsNothingAndSaysSo)
{
    // "Friday " is 7 characters, so fifty give 350, over the limit of 256.
    answerPrompt(QStringLiteral("dddd ").repeated(50)); // "Friday " fifty times
    EXPECT_EQ(inserted(&InsertCommands::actDateExecute), QStringLiteral("<>"));
    ASSERT_EQ(ui.messages.size(), 1u);
    // One message, and it names the limit.
    EXPECT_TRUE(ui.messages[0].contains(QLatin1String("256"))) << ui.messages[0].toStdString();
    // The prompt's field holds no more than 255 characters.
    answerPrompt(QStringLiteral("'%1'").arg(QString(300, QLatin1Char('x'))));
    EXPECT_EQ(inserted(&InsertCommands::actTimeExecute), QStringLiteral("<%1>").arg(QString(254, QLatin1Char('x'))));
}

TEST_F(InsertCommandsTest, DateAndTimeInTheRegionalFormatsTheDateAloneJustAfterMidnight)
{
    // The US formats: M/d/yyyy for the date, then h:mm:ss AP for the time.
    EXPECT_EQ(inserted(&InsertCommands::actDateTimeExecute), QStringLiteral("<3/5/2004 2:05:09 PM>"));
    // Half a second past midnight still counts as midnight, so only the date is inserted.
    now.setTime(QTime(0, 0, 0, 500));
    EXPECT_EQ(inserted(&InsertCommands::actDateTimeExecute), QStringLiteral("<3/5/2004>"));
    EXPECT_TRUE(ui.dialogs.empty()) << "no prompt";
}

TEST_F(InsertCommandsTest, FileNamesComeFromTheFileDialogWhichOffersTheLastFileAgain)
{
    std::vector<FileDialogRequest> requests;
    // Sets the reply to the next file dialog; an empty name answers Cancel, and each request is
    // logged for the checks at the end.
    const auto choose = [&](const QString &name) {
        ui.onOpen = [&requests, name](const FileDialogRequest &r) {
            requests.push_back(r);
            return FileDialogResult{!name.isEmpty(), name, 1};
        };
    };
    choose(QStringLiteral("/home/u/docs/report.final.rtf"));
    // Only the part after the last slash goes in, all dots kept.
    EXPECT_EQ(inserted(&InsertCommands::actFnameExecute), QStringLiteral("<report.final.rtf>"));
    choose(QStringLiteral("/home/u/notes"));
    EXPECT_EQ(inserted(&InsertCommands::actFFnameExecute), QStringLiteral("</home/u/notes>"));
    choose(QString());
    EXPECT_EQ(inserted(&InsertCommands::actFnameExecute), QStringLiteral("<>")) << "cancelled";
    // The second request opens in the first choice's folder offering its name, and the third does
    // the same for the second choice.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].filters, QStringList{QStringLiteral("All Files (*)")});
    EXPECT_EQ(requests[0].defaultSuffix, QString());
    EXPECT_EQ(requests[0].fileName, QString());
    EXPECT_EQ(requests[1].folder, QStringLiteral("/home/u/docs"));
    EXPECT_EQ(requests[1].fileName, QStringLiteral("report.final.rtf"));
    EXPECT_EQ(requests[2].folder, QStringLiteral("/home/u"));
    EXPECT_EQ(requests[2].fileName, QStringLiteral("notes"));
}

TEST_F(InsertCommandsTest, CurrentFileNamesComeFromTheDocumentsPath)
{
    // With no current file both commands insert nothing.
    EXPECT_EQ(inserted(&InsertCommands::actCFnameExecute), QStringLiteral("<>")) << "unnamed";
    EXPECT_EQ(inserted(&InsertCommands::actFCFnameExecute), QStringLiteral("<>"));
    currentFile = QStringLiteral("/home/u/Docs/a.rtf");
    EXPECT_EQ(inserted(&InsertCommands::actCFnameExecute), QStringLiteral("<a.rtf>"));
    EXPECT_EQ(inserted(&InsertCommands::actFCFnameExecute), QStringLiteral("</home/u/Docs/a.rtf>"));
    // Neither command opens a dialog.
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(InsertCommandsTest, TemplatesInsertsTheChosenFieldOnly)
{
    // Nine values, one per field in the form's field order.
    const QStringList fields{"Ivan", "ivan@example.org", "example.org", "Russia", "Tver Oblast", "Tver",
                             "pc-7",  "ivan",             "s3cr&t"};
    // Each case selects a field, or -1 to leave the default, then presses OK or Cancel.
    const struct {
        int choice;
        bool ok;
        const char *expected;
    } cases[] = {
        {0, true, "<Ivan>"}, {8, true, "<s3cr&t>"}, {4, true, "<Tver Oblast>"},
        {-1, true, "<Ivan>"}, // left at Name
        {1, false, "<>"},     // Cancel
    };
    for (const auto &c : cases) {
        // Captures c by reference; the dialog runs inside inserted(), in the same loop pass.
        ui.onDialog = [&](QDialog &d) {
            auto &frm = dynamic_cast<TUserFrm &>(d);
            // Each showing starts with the first field selected and every field empty, so the form
            // keeps nothing between uses.
            EXPECT_EQ(frm.selectedField(), 0);
            for (int i = 0; i < TUserFrm::kFieldCount; ++i) {
                EXPECT_EQ(frm.field(i), QString()) << "empty every time";
                frm.setField(i, fields[i]);
            }
            if (c.choice >= 0)
                frm.selectField(c.choice);
            // BitBtn1 accepts the form and BitBtn2 rejects it, as the result check shows.
            frm.findChild<QPushButton *>(QLatin1String(c.ok ? "BitBtn1" : "BitBtn2"))->click();
            return frm.result() == QDialog::Accepted;
        };
        EXPECT_EQ(inserted(&InsertCommands::actUserExecute), QString::fromUtf8(c.expected)) << c.choice;
    }
    // Name chosen but empty: nothing, whatever the other fields hold.
    ui.onDialog = [&](QDialog &d) {
        auto &frm = dynamic_cast<TUserFrm &>(d);
        frm.setField(1, QStringLiteral("ivan@example.org"));
        frm.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return frm.result() == QDialog::Accepted;
    };
    EXPECT_EQ(inserted(&InsertCommands::actUserExecute), QStringLiteral("<>"));
}

TEST(UserFrm, OKHasTheFocusAndTheTabOrderPassesCancelAmongTheFields)
{
    TUserFrm frm(nullptr);
    frm.show();
    // The form must be the active window for focusWidget to report the focus inside it.
    QApplication::setActiveWindow(&frm);
    EXPECT_EQ(QApplication::focusWidget(), frm.findChild<QPushButton *>(QStringLiteral("BitBtn1")));
    QStringList order;
    QWidget *w = QApplication::focusWidget();
    // Follows the focus chain through twelve tab stops, skipping widgets that don't take Tab
    // focus; an unnamed widget is listed by its class name.
    for (int i = 0; i < 12; ++i) {
        order << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    // Cancel comes between the sixth and seventh fields, and the radio button comes last.
    EXPECT_EQ(order, (QStringList{"BitBtn1", "edtUser", "edtEmail", "edtSite", "edtCountry", "edtRegion", "edtCity",
                                  "BitBtn2", "edtComp", "edtLogin", "edtPass", "QRadioButton"}));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Templates"));
    EXPECT_EQ(frm.size(), QSize(412, 279));
    EXPECT_FALSE(frm.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(InsertCommandsTest, InsertionReplacesTheSelectionAsOneStepAndAReadOnlyDocumentIsLeftAlone)
{
    currentFile = QStringLiteral("/x/a.rtf");
    fillParagraphs(ed, {QStringLiteral("one two")});
    // Selects "one", which the current file's name then replaces.
    select(ed, 0, 3);
    commands.actCFnameExecute();
    EXPECT_EQ(ed.getText(), "a.rtf two");
    // One undo brings back "one", so the replacement is a single step.
    ed.undo();
    EXPECT_EQ(ed.getText(), "one two");
    ed.setReadOnly(true);
    commands.actFCFnameExecute();
    EXPECT_EQ(ed.getText(), "one two");
    // Every command reports itself disabled while the editor is read-only.
    for (const FeatureCommand &c : commands.commands())
        EXPECT_FALSE(c.enabled()) << c.name.toStdString();
}
