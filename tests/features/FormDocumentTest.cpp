// A form: a document with the six controls, checkpoints, a list, a table and a picture. It keeps
// all of it through the native format and XML, and becomes a web page that parses without errors
// and shows the document's text.

#include "DocumentFormats.h"
#include "EditorFixture.h"
#include "FileIO.h"
#include "HtmlParse.h"
#include "ImageBytes.h"
#include "InsertControl.h"
#include "CaptionPrompt.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// Wraps the items in a block whose paragraph holds only them; every other paragraph field keeps
// its default, so a list paragraph must have listNo set afterwards.
RvfBlock paragraphWith(std::vector<RvfItem> items)
{
    RvfBlock b;
    b.paragraph.items = std::move(items);
    return b;
}

// Sets only the text, leaving the item's kind at its default; the picture item below sets its kind
// explicitly.
RvfItem text(const QString &t)
{
    RvfItem item;
    item.text = t;
    return item;
}

// The document's text a line at a time, as a reader of the page sees it: objects give none, and
// empty lines are dropped.
QStringList documentLines(const QTextDocument &doc)
{
    QString raw = doc.toRawText();
    // Raw text marks paragraph ends with U+2029 and line breaks with U+2028, and QTextDocument
    // puts U+FDD0 and U+FDD1 at the start and end of a frame such as a table, so each cell also
    // ends a line here.
    for (const char16_t breakChar : {u'\u2029', u'\u2028', u'\uFDD0', u'\uFDD1'})
        raw.replace(QChar(breakChar), u'\n');
    // Pictures and controls sit in the text as U+FFFC; removing them means an object adds no
    // characters to its line.
    raw.remove(QChar::ObjectReplacementCharacter);
    QStringList lines = raw.split(u'\n');
    // Drops the empty strings that adjacent breaks leave: "a\n\nb" splits into a, "", b and ends
    // as a, b.
    lines.removeAll(QString());
    return lines;
}

// The whole range takes the format of its last character with the checkpoint added, replacing each
// character's own format, so the range should lie within one run, as both calls below do.
void putCheckpoint(QTextDocument &doc, int from, int to, const RVCheckpoint &checkpoint)
{
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat f = c.charFormat();
    setCheckpoint(f, checkpoint);
    c.setCharFormat(f);
}

struct FormDocument : ::testing::Test {
    QTemporaryDir dir;
    TRichViewEdit ed;
    ScriptedDialogs ui;
    // Both quote kinds, angle brackets and an ampersand, so the page must escape each one and
    // still show the caption exactly.
    const QString caption = QStringLiteral("Say \"yes\" <now> & 'then'");

    void SetUp() override
    {
        // The control kinds must be registered before any of them is inserted, saved or loaded.
        registerFormControls();
        // Sets the handler the document calls to save components such as the controls.
        ed.rvDocument().OnSaveComponentToFile = edSaveComponentToFile;
        RVListStyle numbers;
        numbers.levels.resize(1);
        numbers.levels[0].kind = RVListKind::Decimal;
        // The list style's number, which the two list paragraphs below take as their listNo.
        const int list = ed.rvStyle().addListStyleIfNeeded(numbers);
        RvfContent c;
        // Cyrillic text, markup characters and a tab in one paragraph exercise escaping and
        // encoding in every format.
        c.blocks.push_back(paragraphWith({text(QStringLiteral("Заявка <№1> & \"форма\"\tс табуляцией"))}));
        c.blocks.push_back(paragraphWith({text(QStringLiteral("Controls: "))}));
        for (const char *item : {"first item", "second item"}) {
            c.blocks.push_back(paragraphWith({text(QLatin1String(item))}));
            c.blocks.back().paragraph.listNo = list;
        }
        // A 2x2 table with three cells: cell 0 spans both columns of row 0 on grey, and cells 1
        // and 2 fill row 1; e.g. cell 2 gets row 1, column 1, span 1 and no colour.
        auto table = std::make_shared<RvfTable>();
        table->rows = 2;
        table->columns = 2;
        table->border = 1;
        for (int cell = 0; cell < 3; ++cell) {
            RvfCell out;
            out.row = cell == 0 ? 0 : 1;
            out.column = cell == 2 ? 1 : 0;
            out.columnSpan = cell == 0 ? 2 : 1;
            out.background = cell == 0 ? 0xC0C0C0 : rvNoColor;
            out.blocks = {paragraphWith({text(QStringLiteral("cell %1").arg(cell))})};
            table->cells.push_back(out);
        }
        RvfBlock t;
        t.table = table;
        c.blocks.push_back(t);
        RvfItem picture;
        picture.kind = RvfItem::Picture;
        // A 4x3 PNG shown at 40x30, so the stored pixel size and the display size differ.
        picture.picture = {RVPictureKind::Png, pngBytes(QSize(4, 3), Qt::blue), QSize(40, 30)};
        c.blocks.push_back(paragraphWith({picture, text(QStringLiteral(" after the picture"))}));
        ed.clearDocument();
        QTextCursor at(ed.document());
        insertContent(at, ed.rvStyle(), c);

        // The six controls side by side at the end of the second paragraph, from their commands.
        const QTextBlock second = paragraph(ed, 1);
        // Answers each caption prompt with the caption and OK; the reference cast throws
        // std::bad_cast if any other dialog is shown.
        ui.onDialog = [&](QDialog &prompt) {
            dynamic_cast<CaptionPrompt &>(prompt).setCaption(caption);
            return true;
        };
        for (const FormControlKind &kind : formControlKinds()) {
            // QTextBlock computes its position and length on each call, so the end moves as
            // controls go in: "Controls: " is 10 characters, so the first control goes at offset
            // 10, the next at 11, and so on.
            select(ed, second.position() + second.length() - 1, second.position() + second.length() - 1);
            insertFormControl(ed, ui, &ed, kind);
        }
        putCheckpoint(*ed.document(), 0, 6, {QStringLiteral("top"), QStringLiteral("tag"), false});
        // Offset 10 is just past "Controls: ", the first control inserted, which is the button.
        const int button = second.position() + 10;
        putCheckpoint(*ed.document(), button, button + 1, {QStringLiteral("the button"), {}, true});
        // The end checkpoint is held apart from character formats, so the round trip compares it
        // on its own.
        setEndCheckpoint(*ed.document(), RVCheckpoint{QStringLiteral("end"), {}, false});
    }

    // A failed save is reported with its message, but the path is still returned, so the load or
    // read that follows fails too.
    QString save(const char *name, DocFormat format)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        EXPECT_TRUE(rvformats::saveDocument(ed.rvDocument(), path, format, &error, ed.RVFOptions())) << error.toStdString();
        return path;
    }
};

} // namespace

TEST_F(FormDocument, SurvivesTheNativeFormatAndXml)
{
    const RvfContent original = contentOf(*ed.document());
    // The "Controls: " text item and the six controls.
    ASSERT_EQ(original.blocks.at(1).paragraph.items.size(), 7u);
    // Each format is saved and loaded into a fresh RVDocument; the content comparison covers list,
    // table, picture, controls and checkpoints, and the end checkpoint is compared separately.
    for (const auto &[name, format] : {std::pair{"form.rvf", DocFormat::Rvf}, std::pair{"form.xml", DocFormat::Xml}}) {
        SCOPED_TRACE(name);
        RVDocument back;
        QString error;
        ASSERT_TRUE(rvformats::loadDocument(back, save(name, format), format, 0, 0, &error, ed.RVFOptions()))
            << error.toStdString();
        EXPECT_EQ(contentOf(*back.textDocument()), original);
        EXPECT_EQ(endCheckpoint(*back.textDocument()), endCheckpoint(*ed.document()));
    }
}

TEST_F(FormDocument, BecomesAWebPageThatParsesCleanlyAndShowsItsText)
{
    QByteArray html;
    QString error;
    ASSERT_TRUE(rvformats::readWholeFile(save("form.html", DocFormat::Html), html, &error));
    const ParsedHtml page = parseHtml(html);
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    // The page's body must show the same non-empty lines, in the same order, as documentLines
    // takes from the editor.
    EXPECT_EQ(page.bodyLines(), documentLines(*ed.document()));

    // Each control is a form of its own showing the caption exactly as typed.
    EXPECT_EQ(page.elements("form").size(), 6u);
    const auto inputs = page.elements("input");
    // The memo becomes a textarea and the label a label, so four inputs remain: button, edit,
    // check box and radio button, in insertion order.
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(ParsedHtml::attribute(inputs[0], "type"), QStringLiteral("button"));
    EXPECT_EQ(ParsedHtml::attribute(inputs[0], "value"), caption);
    EXPECT_EQ(ParsedHtml::attribute(inputs[1], "value"), caption);
    EXPECT_EQ(ParsedHtml::text(page.elements("textarea").at(0)), caption);
    EXPECT_EQ(ParsedHtml::text(page.elements("label").at(0)), caption);
    // The check box's caption is text beside the input, so it is read from the input's parent.
    EXPECT_EQ(ParsedHtml::text(inputs[2]->parent), caption) << "after the check box";

    QStringList anchors;
    // Anchors come in document order: the start checkpoint, the button's and the end checkpoint.
    for (xmlNode *a : page.elements("a"))
        anchors << ParsedHtml::attribute(a, "name");
    EXPECT_EQ(anchors, (QStringList{"top", "the button", "end"}));
    EXPECT_EQ(page.elements("li").size(), 2u);
    // The spanning first cell gives one td, so the table has three.
    EXPECT_EQ(page.elements("td").size(), 3u);
    EXPECT_EQ(page.elements("img").size(), 1u);
}
