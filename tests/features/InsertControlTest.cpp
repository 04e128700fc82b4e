// The Insert Control commands: the caption prompt and what goes into the document; and controls as
// the editor draws them.

#include "CaptionPrompt.h"
#include "EditorFixture.h"
#include "InsertControl.h"
#include "RVControlDrawing.h"
#include "RVObjectItems.h"
#include "ScriptedDialogs.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct InsertControl : ::testing::Test {
    TRichViewEdit ed;
    ScriptedDialogs ui;
    // The title, label and starting caption of each prompt shown, in order.
    std::vector<QString> titles, prompts, initial;

    void SetUp() override { registerFormControls(); }

    // Runs the command, the prompt answered with `caption` (none: cancelled).
    void insert(const FormControlKind &kind, std::optional<QString> caption)
    {
        // Captures caption by reference; that is sound because the dialog runs inside
        // insertFormControl, before insert returns.
        ui.onDialog = [&](QDialog &dialog) {
            auto &prompt = dynamic_cast<CaptionPrompt &>(dialog);
            titles.push_back(prompt.windowTitle());
            prompts.push_back(prompt.prompt());
            initial.push_back(prompt.caption());
            if (caption)
                prompt.setCaption(*caption);
            return caption.has_value();
        };
        insertFormControl(ed, ui, &ed, kind);
    }
    // The control at the position, or nullopt when there is no object there or the object isn't a
    // control.
    std::optional<RVControl> controlAt(int position) const
    {
        const std::optional<RVObjectItem> item = rvobjects::objectAt(*ed.document(), position);
        return item && std::holds_alternative<RVControl>(*item) ? std::optional(std::get<RVControl>(*item)) : std::nullopt;
    }
};

// Looks a kind up by class name; an unknown name throws, so a misspelt name fails the test at
// once.
const FormControlKind &kind(const char *className)
{
    for (const FormControlKind &k : formControlKinds())
        if (QLatin1String(k.className) == QLatin1String(className))
            return k;
    throw std::logic_error(className);
}

} // namespace

TEST_F(InsertControl, EachCommandAsksForACaptionAndPutsItsControlInPlaceOfTheSelection)
{
    // Titles and starting captions, in the order formControlKinds lists the kinds.
    const char *words[] = {"Button", "Edit", "Memo", "Label", "Check Box", "Radio Button"};
    for (std::size_t i = 0; i < formControlKinds().size(); ++i) {
        const FormControlKind &k = formControlKinds()[i];
        SCOPED_TRACE(k.className);
        fillParagraphs(ed, {"before SELECTED after"});
        // Selects "SELECTED", offsets 7 to 15.
        select(ed, 7, 15);
        insert(k, QStringLiteral("Caption %1").arg(i));
        EXPECT_EQ(titles.back(), QLatin1String(words[i]));
        EXPECT_EQ(initial.back(), QLatin1String(words[i]));
        EXPECT_EQ(prompts.back(), QStringLiteral("Enter caption:"));
        // The control adds no characters to getText, so the text reads "before  after" with both
        // spaces.
        EXPECT_EQ(ed.getText(), "before  after");
        EXPECT_EQ(controlAt(7), (RVControl{QLatin1String(k.className), QStringLiteral("Caption %1").arg(i), {}}));
        // The control sits at offset 7, so the caret ends at 8.
        EXPECT_EQ(ed.textCursor().position(), 8) << "the caret after the control";
        EXPECT_TRUE(ed.textCursor().charFormat().boolProperty(rvobject::ControlResizable));
        ed.undo();
        EXPECT_EQ(ed.getText(), "before SELECTED after") << "one undo step";
        // Nothing left to undo: the insertion was one step and filling the paragraphs left no step
        // behind.
        EXPECT_FALSE(ed.document()->isUndoAvailable());
    }
}

TEST_F(InsertControl, CancelInsertsNothingAndACaptionHoldsAtMost255Characters)
{
    fillParagraphs(ed, {"text"});
    insert(kind("TButton"), std::nullopt);
    // The prompt is shown once even when it is cancelled.
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_FALSE(ed.document()->isUndoAvailable());
    EXPECT_FALSE(controlAt(0) || controlAt(4));

    // 301 ASCII characters are cut to 255; 255 Cyrillic characters, 510 bytes in UTF-8, are kept
    // whole, so the limit counts characters; an empty answer gives an empty caption.
    for (const auto &[typed, kept] : {std::pair{QString(301, u'x'), QString(255, u'x')},
                                      std::pair{QString(255, u'я'), QString(255, u'я')}, std::pair{QString(), QString()}}) {
        fillParagraphs(ed, {""});
        insert(kind("TMemo"), typed);
        ASSERT_TRUE(controlAt(0));
        EXPECT_EQ(controlAt(0)->caption, kept);
    }
}

TEST_F(InsertControl, AReadOnlyDocumentOrProtectedTextIsLeftAlone)
{
    fillParagraphs(ed, {"text"});
    ed.setReadOnly(true);
    // A read-only editor disables the command, and insert then shows no prompt at all.
    EXPECT_FALSE(canInsertFormControl(ed));
    insert(kind("TEdit"), QStringLiteral("x"));
    EXPECT_TRUE(ui.dialogs.empty()) << "no prompt for what cannot be inserted";
    EXPECT_EQ(ed.getText(), "text");

    ed.setReadOnly(false);
    // Copies text style 0 with deleteProtect set and adds it to the styles.
    const int kept = ed.rvStyle().addTextStyleIfNeeded([&] {
        RVTextStyle s = ed.rvStyle().TextStyles[0];
        s.deleteProtect = true;
        return s;
    }());
    ed.selectAll();
    ed.applyTextStyle(kept);
    EXPECT_FALSE(canInsertFormControl(ed));
    select(ed, 0, 0);
    // A collapsed caret at the start of protected text still allows insertion; a selection over
    // that text does not.
    EXPECT_TRUE(canInsertFormControl(ed));
}

TEST_F(InsertControl, EachKindIsDrawnAsItsWidgetAtASizeThatFitsItsCaption)
{
    for (const FormControlKind &k : formControlKinds()) {
        SCOPED_TRACE(k.className);
        const RVControl small{QLatin1String(k.className), QStringLiteral("OK"), {}};
        const RVControl large{QLatin1String(k.className), QStringLiteral("A much longer caption than that"), {}};
        // With no size given, the size comes from the caption.
        const QSize size = controlDisplaySize(small);
        EXPECT_GE(size.width(), 10);
        EXPECT_GE(size.height(), 10);
        // Edits and memos keep their width whatever the caption, so only the other kinds must grow
        // with it.
        if (k.look != RVControlLook::LineEdit && k.look != RVControlLook::TextArea) {
            EXPECT_GT(controlDisplaySize(large).width(), size.width()) << "its caption shows whole";
        }
        // A size stored with the control is used as it is.
        EXPECT_EQ(controlDisplaySize({small.className, small.caption, QSize(33, 44)}), QSize(33, 44));

        // A 4-pixel magenta margin around the control's rectangle shows whether painting strays
        // outside it.
        QImage image(size + QSize(8, 8), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        paintControl(p, QRect(QPoint(4, 4), size), small);
        p.end();
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != QColor(Qt::magenta).rgb())
                    ++(QRect(QPoint(4, 4), size).contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
    }
    // Even with a caption as short as "OK", a button is at least 75 wide and a memo at least 89
    // high.
    EXPECT_GE(controlDisplaySize({QStringLiteral("TButton"), QStringLiteral("OK"), {}}).width(), 75);
    EXPECT_GE(controlDisplaySize({QStringLiteral("TMemo"), QStringLiteral("OK"), {}}).height(), 89);
}
