// The tool bars' format controls: the four selectors follow the caret without changing the document
// and apply a choice to the selection; the colour buttons stay pressed while their picker is open.

#include "MainWindowFixture.h"

#include "DocumentFormats.h"
#include "RVHyperlinks.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

namespace {

class FormatControls : public MainWindowTest
{
protected:
    int beeps = 0;
    TRichViewEdit *ed = nullptr;

    void SetUp() override
    {
        start();
        frm->beep = [this] { ++beeps; };
        ed = frm->editor();
    }
    QComboBox *box(const char *name) const { return frm->findChild<QComboBox *>(QLatin1String(name)); }
    // Appends a run of text in a text style, a hyperlink when there is a target; where it starts.
    int append(const QString &text, int style, const QString &target = {})
    {
        QTextCursor c(ed->document());
        c.movePosition(QTextCursor::End);
        const int at = c.position();
        QTextCharFormat f = ed->rvStyle().charFormat(style);
        if (!target.isEmpty())
            rvlinks::setLinkTarget(f, target);
        c.insertText(text, f);
        return at;
    }
    void select(int from, int to)
    {
        QTextCursor c(ed->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        ed->setTextCursor(c);
    }
    // The user picks entry `index` from the list.
    void pick(const char *name, int index)
    {
        box(name)->setCurrentIndex(index);
        emit box(name)->activated(index);
    }
    // The user types into the box and presses Enter.
    void typeInto(const char *name, const QString &text)
    {
        box(name)->setEditText(text);
        emit box(name)->lineEdit()->returnPressed();
    }
    const RVTextStyle &styleAt(int position) const
    {
        QTextCursor c(ed->document());
        c.setPosition(position + 1);
        return ed->rvStyle().TextStyles[std::size_t(textStyleNo(c.charFormat()))];
    }
    // Text whose style the user picked can be undone in one step; nothing to undo means unchanged.
    int undoSteps() const { return ed->document()->availableUndoSteps(); }
    void settle()
    {
        ed->clearUndo();
        ed->setModified(false);
    }
};

} // namespace

TEST_F(FormatControls, TheSelectorsFollowTheCaretAndLeaveTheDocumentAlone)
{
    const int beyond = ed->rvStyle().addTextStyleIfNeeded([&] {
        RVTextStyle s = ed->rvStyle().TextStyles[0];
        s.fontName = QStringLiteral("Courier New");
        s.size = 9;
        return s;
    }()); // a style a reader added: not standard, so not listed
    const int heading = append(QStringLiteral("Heading "), 1), code = append(QStringLiteral("code "), 3),
              odd = append(QStringLiteral("odd"), beyond);
    settle();
    const struct {
        int position;
        const char *text, *font, *size;
    } cases[] = {
        {heading + 2, "Heading", "Arial", "20"},
        {code + 2, "Courier", "Courier New", "10"},
        {odd + 2, "", "Courier New", "9"},
    };
    for (const auto &c : cases) {
        select(c.position, c.position);
        EXPECT_EQ(box("cbText")->currentText(), QLatin1String(c.text)) << c.position;
        EXPECT_EQ(box("cbText")->currentIndex() >= 0, *c.text != 0);
        EXPECT_EQ(box("cbFont")->currentText(), QLatin1String(c.font));
        EXPECT_EQ(box("cbSize")->currentText(), QLatin1String(c.size));
        // The lists open at what the boxes show.
        EXPECT_EQ(box("cbSize")->currentIndex(), box("cbSize")->findText(QLatin1String(c.size)));
    }
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(ed->isModified());
    EXPECT_EQ(undoSteps(), 0);
    // The status bar shows the boxes' texts.
    select(heading, heading);
    frm->UpdateDocumentStatus();
    EXPECT_EQ(frm->statusPanelText(2), QStringLiteral("Arial"));
    EXPECT_EQ(frm->statusPanelText(4), QStringLiteral("20"));
}

TEST_F(FormatControls, TheParagraphSelectorFollowsTheCaretsParagraph)
{
    append(QStringLiteral("first"), 0);
    QTextCursor c(ed->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock(ed->rvStyle().blockFormat(2));
    c.insertText(QStringLiteral("centred"));
    const int beyond = ed->rvStyle().addParaStyleIfNeeded([&] {
        RVParaStyle s = ed->rvStyle().ParaStyles[0];
        s.leftIndent = 77;
        return s;
    }());
    c.insertBlock(ed->rvStyle().blockFormat(beyond));
    c.insertText(QStringLiteral("odd"));
    select(8, 8);
    EXPECT_EQ(box("cbPara")->currentText(), QStringLiteral("Centered"));
    select(15, 15);
    EXPECT_EQ(box("cbPara")->currentIndex(), -1);
    select(0, 0);
    EXPECT_EQ(box("cbPara")->currentText(), QStringLiteral("Left"));
}

TEST_F(FormatControls, AStyleListEndsAtTheFirstStyleNotShown)
{
    std::vector<RVTextStyle> styles = ed->rvStyle().TextStyles;
    styles[3].standard = false; // the styles after it stay out, standard or not
    frm->FillStyleCombo(styles, box("cbText"));
    ASSERT_EQ(box("cbText")->count(), 3);
    EXPECT_EQ(box("cbText")->itemText(2), QStringLiteral("Subheading"));
    frm->FillStyleCombo(ed->rvStyle().ParaStyles, box("cbPara"));
    EXPECT_EQ(box("cbPara")->count(), 8);
    EXPECT_EQ(box("cbPara")->itemText(7), QStringLiteral("Window Workspace"));
}

TEST_F(FormatControls, AStylePickedGoesToTheSelectionInOneStepAndTheFocusBackToTheEditor)
{
    frm->show();
    QApplication::setActiveWindow(frm.get());
    append(QStringLiteral("one two three"), 0);
    const int link = append(QStringLiteral(" link"), 4, QStringLiteral("http://a.example/"));
    settle();
    select(4, 7);
    box("cbText")->setFocus();
    pick("cbText", 1);
    EXPECT_EQ(styleAt(4).name, QStringLiteral("Heading"));
    EXPECT_EQ(styleAt(0).name, QStringLiteral("Normal"));
    EXPECT_TRUE(ed->hasFocus());
    ed->undo();
    EXPECT_EQ(styleAt(4).name, QStringLiteral("Normal"));
    EXPECT_FALSE(ed->document()->isUndoAvailable());
    ed->redo();
    select(4, 7);

    typeInto("cbText", QStringLiteral("subheading")); // typed, in any case
    EXPECT_EQ(styleAt(4).name, QStringLiteral("Subheading"));
    typeInto("cbText", QStringLiteral("No Such Style"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(styleAt(4).name, QStringLiteral("Subheading"));
    EXPECT_EQ(box("cbText")->currentText(), QStringLiteral("Subheading"));

    select(0, 0);
    pick("cbPara", 2);
    EXPECT_EQ(paraStyleNo(ed->document()->firstBlock().blockFormat()), 2);

    // Applying a style takes the tags of the text it covers, link targets with them.
    select(link + 1, link + 5);
    pick("cbText", 0);
    QTextCursor c(ed->document());
    c.setPosition(link + 2);
    EXPECT_EQ(c.charFormat().stringProperty(rvprop::Tag), QString());
}

TEST_F(FormatControls, ASizeThatIsNoIntegerOrOutOfRangeBeepsAndChangesNothing)
{
    append(QStringLiteral("some text"), 0);
    settle();
    const struct {
        const char *typed;
        int size; // 0: a beep, and the text keeps its size
    } cases[] = {{"14", 14}, {"11.5", 0}, {"abc", 0}, {"", 0}, {"0", 0}, {"5000", 0}, {" 9", 9}};
    int expectedBeeps = 0, size = 12;
    for (const auto &c : cases) {
        select(0, 4);
        typeInto("cbSize", QLatin1String(c.typed));
        if (c.size == 0)
            ++expectedBeeps;
        else
            size = c.size;
        EXPECT_EQ(beeps, expectedBeeps) << c.typed;
        EXPECT_EQ(styleAt(1).size, size) << c.typed;
    }
}

TEST_F(FormatControls, AFontIsChosenByItsNameInAnyCaseAndAnUnknownOneBeeps)
{
    append(QStringLiteral("some text"), 0);
    settle();
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    select(0, 4);
    typeInto("cbFont", family.toUpper());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(styleAt(1).fontName, family);
    EXPECT_EQ(box("cbFont")->currentText(), family);
    typeInto("cbFont", QStringLiteral("No Such Font At All"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(styleAt(1).fontName, family);
}

TEST_F(FormatControls, OpeningADocumentListsTheStylesOfItsSheet)
{
    RVDocument other;
    other.style().TextStyles[1].name = QStringLiteral("Title");
    other.style().ParaStyles[2].name = QStringLiteral("Middle");
    QString error;
    ASSERT_TRUE(rvformats::saveDocument(other, path(QStringLiteral("styles.xml")), rvformats::DocFormat::Xml, &error))
        << error.toStdString();
    ui.onOpen = ScriptedInteraction::choose(path(QStringLiteral("styles.xml")), 2);
    run("actOpen");
    EXPECT_EQ(box("cbText")->itemText(1), QStringLiteral("Title"));
    EXPECT_EQ(box("cbPara")->itemText(2), QStringLiteral("Middle"));
    // Named on the command line too: the selectors never show the names of a sheet that is gone.
    start({path(QStringLiteral("styles.xml"))});
    EXPECT_EQ(frm->findChild<QComboBox *>(QStringLiteral("cbText"))->itemText(1), QStringLiteral("Title"));
}

TEST_F(FormatControls, AColourButtonStaysPressedWhileItsPickerIsOpen)
{
    frm->resize(1800, 600); // every button of the tool bar shows
    frm->show();
    QApplication::setActiveWindow(frm.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    auto *bar = frm->findChild<QToolBar *>(QStringLiteral("FontToolBar"));
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(frm->action(QStringLiteral("rvActionFontColor1"))));
    ASSERT_TRUE(button);
    std::vector<bool> downWhileOpen;
    ui.onDialog = [&](QDialog &) {
        downWhileOpen.push_back(button->isDown());
        return false;
    };
    QTest::mouseMove(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    // From the menu or a key, no button is pressed.
    QTest::mouseMove(ed->viewport());
    run("rvActionFontColor1");
    EXPECT_EQ(downWhileOpen, (std::vector<bool>{true, false}));
}
