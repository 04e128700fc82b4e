// Insert > Insert Control, run from its menu entries: each kind goes into the document with the
// caption typed, and the window writes the controls into its files as their snippets.

#include "MainWindowFixture.h"

#include "CaptionPrompt.h"
#include "HtmlParse.h"
#include "RvfContent.h"

#include <QMenu>
#include <gtest/gtest.h>

TEST_F(MainWindowTest, InsertControlMenuInsertsEachKindAndTheFilesWriteThem)
{
    start();
    auto *menu = frm->findChild<QMenu *>(QStringLiteral("miInsCtrl"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Insert Control"));
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Button", "Edit", "Memo", "Label", "Check Box", "Radio Button"}));

    ui.onDialog = [](QDialog &dialog) {
        auto &prompt = dynamic_cast<CaptionPrompt &>(dialog);
        prompt.setCaption(prompt.caption() + QStringLiteral(" <1>"));
        return true;
    };
    for (QAction *entry : menu->actions())
        entry->trigger();
    EXPECT_EQ(ui.dialogs, 6);

    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("form.txt")), 4);
    run("actSaveAs");
    EXPECT_EQ(read(QStringLiteral("form.txt")), QByteArray("(TButton)(TEdit)(TMemo)(TLabel)(TCheckBox)(TRadioButton)"));

    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("form.html")), 8);
    run("rvActionExport1");
    const ParsedHtml page = parseHtml(read(QStringLiteral("form.html")));
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    EXPECT_EQ(page.elements("form").size(), 6u);
    EXPECT_EQ(ParsedHtml::attribute(page.elements("input").at(0), "value"), QStringLiteral("Button <1>"));

    // The native format gives the controls back when the document is opened again.
    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("form.rvf")), 3);
    run("actSaveAs");
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
    run("actNew");
    ui.onOpen = ScriptedInteraction::choose(path(QStringLiteral("form.rvf")), 3);
    run("actOpen");
    const auto items = contentOf(*frm->editor()->document()).blocks.at(0).paragraph.items;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[5].control, (RVControl{QStringLiteral("TRadioButton"), QStringLiteral("Radio Button <1>"), {}}));

    // Nothing goes into a read-only document.
    run("actReadOnly");
    EXPECT_FALSE(enabled("miInsMemo"));
}
