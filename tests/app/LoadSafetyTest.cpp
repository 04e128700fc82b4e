// A file read in a format it does not have, or read only in part, must never be written over without
// the user having seen what was read.

#include "MainWindowFixture.h"

#include "DocumentFormats.h"
#include "RVDocument.h"

#include <QMenu>
#include <QTextCursor>
#include <optional>

namespace {

QByteArray nativeBytes(const QString &text)
{
    QTemporaryDir dir;
    RVDocument doc;
    QTextCursor(doc.textDocument()).insertText(text);
    const QString path = dir.filePath(QStringLiteral("n.rvf"));
    EXPECT_TRUE(rvformats::saveDocument(doc, path, rvformats::DocFormat::Rvf, nullptr));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class LoadSafetyTest : public MainWindowTest
{
protected:
    QString notice() const { return frm->statusNotice(); }
};

TEST_F(LoadSafetyTest, OpenReadsWhatTheFileIsAndSaveAsksAfterAnIncompleteRead)
{
    const QByteArray native = nativeBytes(QStringLiteral("native words"));
    struct Case {
        const char *file;
        int filter;
        std::optional<QByteArray> content; // none: the file does not exist
        std::optional<std::string> text;   // what the document shows; none: not checked
        const char *readAs;                // the status bar's notice names this format; "" for none
        bool incomplete;                   // a message, and Save asks before writing over the file
    } cases[] = {
        {"victim.txt", 1, QByteArray("Dear diary\r\nline two"), "Dear diary\r\nline two", "Read as text", false},
        {"good.rtf", 1, QByteArray("{\\rtf1 hello}"), "hello", "", false},
        {"native.xml", 2, native, "native words", "Read as RVF", false},
        {"rich.rvf", 3, QByteArray("{\\rtf1 from rtf}"), "from rtf", "Read as RTF", false},
        {"other.xml", 2, QByteArray("<?xml version=\"1.0\"?><html/>"), "<?xml version=\"1.0\"?><html/>", "Read as text",
         false},
        {"cut.rtf", 1, QByteArray("{\\rtf1 kept {\\pict\\pngblip\\bin4000000000 ab"), std::nullopt, "", true},
        {"unclosed.rtf", 1, QByteArray("{\\rtf1 kept {\\b bold"), "kept bold", "", false},
        {"cut.rvf", 3, native.left(native.size() * 2 / 3), std::nullopt, "", true},
        {"missing.rtf", 1, std::nullopt, "", "", false},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        if (c.content)
            write(name, *c.content);
        const std::size_t messagesBefore = ui.messages.size(), questionsBefore = ui.questions.size();
        ui.onOpen = ScriptedInteraction::choose(path(name), c.filter);
        run("actOpen");

        EXPECT_EQ(frm->windowTitle(), name + QStringLiteral(" - Tavlen v2.0"));
        if (c.text) {
            EXPECT_EQ(frm->editor()->getText(), *c.text);
        }
        EXPECT_EQ(notice().contains(QLatin1String(c.readAs)), true) << notice().toStdString();
        EXPECT_EQ(notice().isEmpty(), !*c.readAs);
        ASSERT_EQ(ui.messages.size(), messagesBefore + (c.incomplete ? 1 : 0));
        if (c.incomplete) {
            EXPECT_TRUE(ui.messages.back().contains(name)) << ui.messages.back().toStdString();
        }

        // Save after an edit: asked first when the read was incomplete; the answer here is Cancel.
        type("!");
        run("actSave");
        EXPECT_EQ(ui.questions.size(), questionsBefore + (c.incomplete ? 1 : 0));
        EXPECT_EQ(frm->editor()->isModified(), c.incomplete);
        if (c.incomplete) {
            EXPECT_EQ(read(name), *c.content) << "the damaged original is untouched";
        } else {
            EXPECT_TRUE(QFile::exists(path(name)));
        }
        ui.saveChangesAnswers.push_back(SaveChangesAnswer::Discard); // for the next Open
    }
}

TEST_F(LoadSafetyTest, TheSaveQuestionOffersSaveAndSaveAs)
{
    const QByteArray damaged("{\\rtf1 first part {\\pict\\pngblip\\bin4000000000 and");
    write(QStringLiteral("d.rtf"), damaged);
    start({path(QStringLiteral("d.rtf"))}); // the command line reports an incomplete read too
    ASSERT_EQ(ui.messages.size(), 1u);
    type("more ");

    // Save As…: the copy goes elsewhere and the damaged original stays as it was.
    ui.answers = {1};
    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("copy.rtf")), 1);
    run("actSave");
    EXPECT_EQ(ui.saveDialogs, 1);
    EXPECT_EQ(read(QStringLiteral("d.rtf")), damaged);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("copy.rtf"))));
    EXPECT_EQ(frm->fileName(), path(QStringLiteral("copy.rtf")));
    // The document now stands for the copy: saving it asks nothing.
    type("x");
    run("actSave");
    EXPECT_EQ(ui.questions.size(), 1u);

    // Reopened from the recent files, the damaged file is reported again; "Save" then writes it.
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
    const QList<QAction *> items = frm->historyMenu()->actions();
    auto entry = std::find_if(items.begin(), items.end(),
                              [&](QAction *a) { return a->data().toString() == path(QStringLiteral("d.rtf")); });
    ASSERT_NE(entry, items.end());
    (*entry)->trigger();
    EXPECT_EQ(ui.messages.size(), 2u);
    type("fixed ");
    ui.answers = {0};
    run("actSave");
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_FALSE(frm->editor()->isModified());
    EXPECT_NE(read(QStringLiteral("d.rtf")), damaged);
    type("y");
    run("actSave"); // asked once only
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(LoadSafetyTest, TheCommandLineReadsByContentButAnUpperCaseExtensionStaysText)
{
    write(QStringLiteral("plain.rtf"), "not rtf at all");
    start({path(QStringLiteral("plain.rtf"))});
    EXPECT_EQ(frm->editor()->getText(), "not rtf at all");
    EXPECT_TRUE(notice().contains(QLatin1String("Read as text")));
    EXPECT_TRUE(ui.messages.empty());

    write(QStringLiteral("A.RTF"), "{\\rtf1 x}");
    start({path(QStringLiteral("A.RTF"))});
    EXPECT_EQ(frm->editor()->getText(), "{\\rtf1 x}");
    EXPECT_TRUE(notice().isEmpty());
}
