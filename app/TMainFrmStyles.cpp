// The main window's format controls around the editor: the four selectors of the combo tool bar,
// which follow the caret and apply a choice to the selection, and the colour buttons that stay
// pressed while their colour picker is open.

#include "TMainFrm.h"

#include "IniValues.h"
#include "RVActionSet.h"
#include "RVStyleLimits.h"
#include "TRichViewEdit.h"
#include "TrvActionFontEx.h"
#include "TrvColorAction.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// The widths of the boxes, in characters of their font.
constexpr int kFontChars = 18, kSizeChars = 3, kStyleChars = 16;

// Sets the flag for as long as it lives, whatever happens meanwhile.
class FlagScope
{
public:
    explicit FlagScope(bool &flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
};

// The entry of an editable box whose text the user typed, found without regard to case: -1 for none.
int typedEntry(const QComboBox &box)
{
    return box.findText(box.currentText(), Qt::MatchFixedString);
}

// A typed text confirmed with Enter counts as a choice: Qt's editable boxes would add it to their
// list instead.
template <class Handler> void onChoice(QComboBox &box, TMainFrm *window, Handler handler)
{
    QObject::connect(&box, &QComboBox::activated, window, handler);
    if (QLineEdit *edit = box.lineEdit()) {
        box.setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(edit, &QLineEdit::returnPressed, window, handler);
    }
}

// Shows `text` in an editable box, choosing the entry that reads so, so that its list opens there.
void showInBox(QComboBox &box, const QString &text)
{
    box.setCurrentIndex(box.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    box.setEditText(text);
}

template <class Styles> void fillStyleList(const Styles &styles, QComboBox &combo)
{
    combo.setUpdatesEnabled(false);
    combo.clear();
    // The list index of an entry is its style number: the first style the user does not see in
    // the selectors (one a reader added) ends the list.
    for (const auto &style : styles) {
        if (!style.standard)
            break;
        combo.addItem(style.name);
    }
    combo.setUpdatesEnabled(true);
}

} // namespace

void TMainFrm::createStyleSelectors(QToolBar &bar)
{
    cbFont = new QFontComboBox(&bar);
    cbFont->setObjectName(QStringLiteral("cbFont"));
    cbFont->setToolTip(QStringLiteral("Font"));
    cbFont->setMinimumContentsLength(kFontChars);
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    onChoice(*cbFont, this, [this] { cbFontClick(); });

    cbSize = new QComboBox(&bar);
    cbSize->setObjectName(QStringLiteral("cbSize"));
    cbSize->setToolTip(QStringLiteral("Size"));
    cbSize->setEditable(true);
    cbSize->addItems(FontSizes::standard());
    cbSize->setMinimumContentsLength(kSizeChars);
    cbSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    onChoice(*cbSize, this, [this] { cbSizeClick(); });

    cbText = new QComboBox(&bar);
    cbText->setObjectName(QStringLiteral("cbText"));
    cbText->setToolTip(QStringLiteral("Styles"));
    cbText->setEditable(true);
    cbText->setMinimumContentsLength(kStyleChars);
    cbText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    onChoice(*cbText, this, [this] { cbTextClick(); });

    cbPara = new QComboBox(&bar);
    cbPara->setObjectName(QStringLiteral("cbPara"));
    cbPara->setMinimumContentsLength(kStyleChars);
    cbPara->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    onChoice(*cbPara, this, [this] { cbParaClick(); });

    for (QComboBox *box : {static_cast<QComboBox *>(cbFont), cbSize, cbText, cbPara})
        bar.addWidget(box);
    refreshStyleSelectors();
}

void TMainFrm::FillStyleCombo(const std::vector<RVTextStyle> &styles, QComboBox *combo)
{
    fillStyleList(styles, *combo);
}

void TMainFrm::FillStyleCombo(const std::vector<RVParaStyle> &styles, QComboBox *combo)
{
    fillStyleList(styles, *combo);
}

void TMainFrm::refreshStyleSelectors()
{
    FillStyleCombo(ed->rvStyle().ParaStyles, cbPara);
    FillStyleCombo(ed->rvStyle().TextStyles, cbText);
    edCurParaStyleChanged();
    edCurTextStyleChanged();
}

void TMainFrm::edCurParaStyleChanged()
{
    const int no = ed->curParaStyleNo();
    cbPara->setCurrentIndex(no < cbPara->count() ? no : -1);
}

void TMainFrm::edCurTextStyleChanged()
{
    const FlagScope updating(FUpdatingStyles);
    const std::vector<RVTextStyle> &styles = ed->rvStyle().TextStyles;
    const int no = ed->curTextStyleNo();
    const RVTextStyle &style = styles[no >= 0 && std::size_t(no) < styles.size() ? std::size_t(no) : 0];
    showInBox(*cbFont, style.fontName);
    cbFontClick();
    showInBox(*cbSize, QString::number(style.size));
    cbText->setCurrentIndex(no < cbText->count() ? no : -1);
}

void TMainFrm::cbFontClick()
{
    // The size box offers the sizes of the font named, keeping what it shows.
    const QStringList &sizes = fontSizes_.of(cbFont->currentText());
    bool same = sizes.size() == cbSize->count();
    for (int i = 0; same && i < cbSize->count(); ++i)
        same = cbSize->itemText(i) == sizes.at(i);
    if (!same) {
        const QString shown = cbSize->currentText();
        cbSize->clear();
        cbSize->addItems(sizes);
        showInBox(*cbSize, shown);
    }
    if (FUpdatingStyles)
        return;
    // A typed name chooses the entry it names, in whatever case it was typed.
    if (cbFont->currentIndex() < 0 || cbFont->itemText(cbFont->currentIndex()) != cbFont->currentText())
        if (const int typed = typedEntry(*cbFont); typed >= 0)
            cbFont->setCurrentIndex(typed);
    if (cbFont->currentIndex() < 0 || cbFont->itemText(cbFont->currentIndex()) != cbFont->currentText())
        beep();
    else
        applyFontAttributes(RVTextAttributes().set(&RVTextStyle::fontName, cbFont->currentText()));
    ed->setFocus();
}

void TMainFrm::cbSizeClick()
{
    if (FUpdatingStyles)
        return;
    // Any failure here, a size that is no integer or one the font command refuses, is a beep.
    bool applied = false;
    if (const std::optional<qint32> size = inivalue::parseInteger(cbSize->currentText().trimmed().toStdString())) {
        try {
            applied = applyFontAttributes(RVTextAttributes().set(&RVTextStyle::size, int(*size)));
        } catch (...) {
        }
    }
    if (!applied)
        beep();
    ed->setFocus();
}

bool TMainFrm::applyFontAttributes(const RVTextAttributes &attributes)
{
    if (!rvlimits::withinLimits(attributes))
        return false;
    // The font command without its dialog, applying these attributes alone.
    auto *font = static_cast<TrvActionFontEx *>(editActions_->action(QStringLiteral("rvActionFontEx1")));
    font->setValidProperties(attributes);
    font->setUserInterface(false);
    try {
        font->execute();
    } catch (...) {
        font->setUserInterface(true);
        throw;
    }
    font->setUserInterface(true);
    return true;
}

void TMainFrm::cbTextClick()
{
    if (FUpdatingStyles)
        return;
    // A typed name chooses the style it names; a name the list lacks changes nothing.
    if (cbText->currentIndex() < 0 || cbText->itemText(cbText->currentIndex()) != cbText->currentText()) {
        const int typed = typedEntry(*cbText);
        if (typed < 0) {
            beep();
            edCurTextStyleChanged();
            ed->setFocus();
            return;
        }
        cbText->setCurrentIndex(typed);
    }
    ed->applyTextStyle(cbText->currentIndex());
    ed->setFocus();
}

void TMainFrm::cbParaClick()
{
    if (FUpdatingStyles || cbPara->currentIndex() < 0)
        return;
    ed->applyParaStyle(cbPara->currentIndex());
    ed->setFocus();
}

void TMainFrm::attachColorPickers()
{
    // Only a tool button stays pressed: the command may have come from a menu entry or a key.
    const auto press = [](bool down) {
        return [down](QWidget *startedBy) {
            if (auto *button = qobject_cast<QToolButton *>(startedBy))
                button->setDown(down);
        };
    };
    for (const char *name : {"rvActionColor1", "rvActionParaColor1", "rvActionFontColor1", "rvActionFontBackColor1"}) {
        auto *color = qobject_cast<TrvColorAction *>(editActions_->action(QLatin1String(name)));
        connect(color, &TrvColorAction::showColorPicker, this, press(true));
        connect(color, &TrvColorAction::hideColorPicker, this, press(false));
    }
}
