/*
 * Keeps one table of six form-control kinds and uses it three ways: formControlKinds hands it to
 * the Insert Control commands, registerFormControls registers each class name with its look, and
 * edSaveComponentToFile writes a control found in a text format as text, RTF or HTML. For HTML,
 * the control's class name picks the table row whose two fragments wrap the escaped caption.
 */
#include "FormControls.h"

#include <QTextFormat>

namespace {

// The HTML export takes the first row whose className matches, so a second row with the same class
// would never be used for export.
constexpr FormControlKind kKinds[] = {
    {"miInsButton", "Button", "TButton", RVControlLook::PushButton,
     R"(<form name="" action=""><input type="button" value=")", R"(" /></form>)"},
    {"miInsEdit", "Edit", "TEdit", RVControlLook::LineEdit,
     R"(<form name="" action=""><input type="text" value=")", R"(" /></form>)"},
    {"miInsMemo", "Memo", "TMemo", RVControlLook::TextArea,
     R"(<form name="" action=""><textarea name="" rows="" cols="">)", R"(</textarea></form>)"},
    {"miInsLabel", "Label", "TLabel", RVControlLook::Label,
     R"(<form name="" action=""><label for="">)", R"(</label></form>)"},
    {"miInsCheckbox", "Check Box", "TCheckBox", RVControlLook::CheckBox,
     R"(<form name="" action=""><input type="checkbox" value="" />)", R"(</form>)"},
    {"miInsRadioButton", "Radio Button", "TRadioButton", RVControlLook::RadioButton,
     R"(<form name="" action=""><input type="radio" value="" />)", R"(</form>)"},
};

// Replaces the four characters that can start markup or end a quoted attribute, so "a<b" becomes
// "a&lt;b"; every other character, apostrophe included, is copied unchanged.
QString htmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::span<const FormControlKind> formControlKinds()
{
    return kKinds;
}

void registerFormControls()
{
    for (const FormControlKind &kind : kKinds)
        registerControlClass(QLatin1String(kind.className), kind.look);
}

void edSaveComponentToFile(const QString &, const QTextFormat &SaveMe, RVSaveFormat SaveFormat, QString &OutStr)
{
    const std::optional<RVControl> control = controlOf(SaveMe);
    // A format holding no control writes nothing, and OutStr keeps what it held.
    if (!control)
        return;
    switch (SaveFormat) {
    case RVSaveFormat::Text: OutStr = u'(' + control->className + u')'; return;
    case RVSaveFormat::RTF: OutStr = QLatin1String("\\plain\\b (") + control->className + u')'; return;
    case RVSaveFormat::HTML:
        for (const FormControlKind &kind : kKinds)
            if (control->className == QLatin1String(kind.className)) {
                OutStr = QLatin1String(kind.htmlBefore) + htmlEscaped(control->caption) + QLatin1String(kind.htmlAfter);
                return;
            }
        return;
    case RVSaveFormat::RVF: return;
    }
}
