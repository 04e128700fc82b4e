// The six kinds of form control: what is written in their place in each output format, byte for
// byte, and which classes are registered for reading documents back.

#include "DocumentFormats.h"
#include "FileIO.h"
#include "FormControls.h"
#include "HtmlParse.h"
#include "HtmlWriter.h"
#include "RtfWriter.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The output starts as a marker string, so a format that the hook leaves alone comes back as "as
// it came".
QString written(const RVControl &control, RVSaveFormat format, const QString &before = QStringLiteral("as it came"))
{
    QString out = before;
    edSaveComponentToFile(QStringLiteral("/any/path"), controlFormat(control), format, out);
    return out;
}

// A document of the controls side by side, the hook set as the program sets it.
void fillControls(RVDocument &doc, const std::vector<RVControl> &controls)
{
    // The hook is set before any control goes in, as the program sets it, so the document's
    // writers call it for each control.
    doc.OnSaveComponentToFile = edSaveComponentToFile;
    QTextCursor c(doc.textDocument());
    for (const RVControl &control : controls)
        insertControl(c, control);
}

} // namespace

TEST(FormControls, EachKindIsWrittenAsItsSnippetInEveryFormat)
{
    const struct {
        const char *className, *html;
    } kinds[] = {
        {"TButton", R"(<form name="" action=""><input type="button" value="OK" /></form>)"},
        {"TEdit", R"(<form name="" action=""><input type="text" value="OK" /></form>)"},
        {"TMemo", R"(<form name="" action=""><textarea name="" rows="" cols="">OK</textarea></form>)"},
        {"TLabel", R"(<form name="" action=""><label for="">OK</label></form>)"},
        {"TCheckBox", R"(<form name="" action=""><input type="checkbox" value="" />OK</form>)"},
        {"TRadioButton", R"(<form name="" action=""><input type="radio" value="" />OK</form>)"},
    };
    // Counting the kinds against the table makes a newly added kind fail here until its HTML is
    // listed.
    ASSERT_EQ(formControlKinds().size(), std::size(kinds));
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.className);
        const RVControl control{QLatin1String(k.className), QStringLiteral("OK"), QSize(80, 24)};
        EXPECT_EQ(written(control, RVSaveFormat::HTML), QLatin1String(k.html));
        // Text writes only the class name in parentheses, and RTF writes the same in plain bold;
        // RVF output is left untouched.
        EXPECT_EQ(written(control, RVSaveFormat::Text), u'(' + control.className + u')');
        EXPECT_EQ(written(control, RVSaveFormat::RTF), "\\plain\\b (" + control.className + u')');
        EXPECT_EQ(written(control, RVSaveFormat::RVF), QStringLiteral("as it came"));
    }
    // A class without a form of its own leaves the writer's text; so does an item that is no control.
    EXPECT_EQ(written({QStringLiteral("TBitBtn"), QStringLiteral("OK"), {}}, RVSaveFormat::HTML), QStringLiteral("as it came"));
    QString out = QStringLiteral("kept");
    edSaveComponentToFile({}, QTextCharFormat(), RVSaveFormat::HTML, out);
    EXPECT_EQ(out, QStringLiteral("kept"));
}

TEST(FormControls, ACaptionIsEscapedInHtmlAndAMemoKeepsItsLines)
{
    // The quote, less-than, greater-than and ampersand are escaped, including the ampersand of the
    // existing entity; the single quotes stay as they are.
    const QString hostile = QStringLiteral("\"><script>alert('x')</script>&amp;");
    const QString escaped = QStringLiteral("&quot;&gt;&lt;script&gt;alert('x')&lt;/script&gt;&amp;amp;");
    for (const FormControlKind &kind : formControlKinds()) {
        SCOPED_TRACE(kind.className);
        const RVControl control{QLatin1String(kind.className), hostile, {}};
        EXPECT_EQ(written(control, RVSaveFormat::HTML), QLatin1String(kind.htmlBefore) + escaped + QLatin1String(kind.htmlAfter));
        EXPECT_EQ(written(control, RVSaveFormat::Text), u'(' + control.className + u')') << "the caption is not written";
    }
    // The memo's CRLF is written inside the textarea as it stands.
    EXPECT_EQ(written({QStringLiteral("TMemo"), QStringLiteral("one\r\ntwo"), {}}, RVSaveFormat::HTML),
              QStringLiteral(R"(<form name="" action=""><textarea name="" rows="" cols="">one)"
                             "\r\n" R"(two</textarea></form>)"));

    // In a page the caption is the control's value exactly, and nothing else came in with it.
    RVDocument doc;
    fillControls(doc, {{QStringLiteral("TButton"), hostile, {}}, {QStringLiteral("TMemo"), hostile, {}}});
    // Parsing the whole page checks that the escaped caption comes back as the exact attribute
    // value and text, and that no script element appears.
    const ParsedHtml page = parseHtml(rvformats::writeHtml(doc, {}).html);
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    EXPECT_TRUE(page.elements("script").empty());
    EXPECT_EQ(ParsedHtml::attribute(page.elements("input").at(0), "value"), hostile);
    EXPECT_EQ(ParsedHtml::text(page.elements("textarea").at(0)), hostile);
}

TEST(FormControls, TheWritersOfTextRtfAndHtmlWriteEveryControlThroughTheHook)
{
    QTemporaryDir dir;
    RVDocument doc;
    std::vector<RVControl> all;
    for (const FormControlKind &kind : formControlKinds())
        all.push_back({QLatin1String(kind.className), QStringLiteral("OK"), {}});
    fillControls(doc, all);

    QString error;
    const QString text = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(rvformats::saveDocument(doc, text, rvformats::DocFormat::Text, &error)) << error.toStdString();
    QByteArray bytes;
    ASSERT_TRUE(rvformats::readWholeFile(text, bytes, &error));
    // Plain text holds the six class names with no separator between controls.
    EXPECT_EQ(bytes, QByteArray("(TButton)(TEdit)(TMemo)(TLabel)(TCheckBox)(TRadioButton)"));
    const QString unicode = dir.filePath(QStringLiteral("u.txt"));
    ASSERT_TRUE(rvformats::saveDocument(doc, unicode, rvformats::DocFormat::UnicodeText, &error));
    ASSERT_TRUE(rvformats::readWholeFile(unicode, bytes, &error));
    // The first UTF-16 unit is skipped so the rest can be compared with the expected text.
    EXPECT_EQ(QStringView(reinterpret_cast<const char16_t *>(bytes.constData()) + 1, bytes.size() / 2 - 1).toString(),
              QStringLiteral("(TButton)(TEdit)(TMemo)(TLabel)(TCheckBox)(TRadioButton)"));

    const std::string rtf = writeRtf(doc, QString());
    for (const RVControl &control : all)
        EXPECT_NE(rtf.find("{\\plain\\b (" + control.className.toStdString() + ")}"), std::string::npos) << rtf;

    // Side by side, each control is a form of its own.
    const QByteArray html = rvformats::writeHtml(doc, {}).html;
    for (const FormControlKind &kind : formControlKinds())
        EXPECT_TRUE(html.contains(QByteArray(kind.htmlBefore) + "OK" + kind.htmlAfter)) << kind.className;
    const ParsedHtml page = parseHtml(html);
    const auto forms = page.elements("form");
    // One form per control; the first two follow each other under the same parent, so the forms
    // sit side by side and are not nested.
    ASSERT_EQ(forms.size(), 6u);
    EXPECT_EQ(forms[0]->next, forms[1]);
    EXPECT_EQ(forms[0]->parent, forms[1]->parent);
}

TEST(FormControls, TheSixClassesAndNoOthersAreRegistered)
{
    // Each registered class must map to its kind's look.
    registerFormControls();
    for (const FormControlKind &kind : formControlKinds())
        EXPECT_EQ(registeredControlLook(QLatin1String(kind.className)), kind.look) << kind.className;
    // Matching is exact: other class names, a lower-case spelling and the empty name are all
    // refused.
    for (const char *other : {"TBitBtn", "TForm", "tbutton", ""})
        EXPECT_FALSE(isRegisteredControlClass(QLatin1String(other))) << other;
}
