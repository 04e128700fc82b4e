/*
 * Builds the Font dialog's two tab pages and binds each field to an RVFieldSet over RVTextStyle,
 * starting from the attributes the selection shares. For each field the set is given a function
 * that shows attributes in the widget and one that writes the widget's value into attributes, and
 * the widget's change signal calls the handler the set returns. After an edit, onEdit runs
 * refresh, which redraws the preview and allows OK only when no family or size the selection had
 * was blanked or made invalid. The set* methods change the widgets as the user would, so the same
 * signals carry their values into the set.
 */
#include "RVFontDialog.h"

#include "RVDialogParts.h"
#include "RVStyleLimits.h"
#include "RVTextPreview.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>

namespace {

using P = RVTextProperty;
using S = RVTextStyle;

// Sizes offered in the list; the validator and sizeIn accept any whole number within the size
// limits, not only these.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The raise or lowering a superscript or subscript starts with.
constexpr int kDefaultShift = 50;

// Regular, italic, bold and bold italic: bit 0 italic, bit 1 bold.
constexpr RVChoice kFontStyles[] = {{"Regular", 0}, {"Italic", 1}, {"Bold", 2}, {"Bold Italic", 3}};

// The character sets Windows fonts name, which decide the code page of 8-bit text in RTF.
constexpr RVChoice kCharsets[] = {
    {"(Default)", rvDefaultCharset}, {"Western", 0}, {"Cyrillic", 204}, {"Central European", 238},
    {"Greek", 161}, {"Turkish", 162}, {"Baltic", 186}, {"Hebrew", 177}, {"Arabic", 178}, {"Vietnamese", 163},
    {"Thai", 222}, {"Japanese", 128}, {"Korean", 129}, {"Chinese Simplified", 134}, {"Chinese Traditional", 136},
    {"Symbol", 2}, {"Mac", 77}, {"OEM/DOS", 255},
};

// Combo data meaning underline off; every other underline entry carries an RVUnderline value.
constexpr int kNoUnderline = -1;
constexpr RVChoice kUnderlines[] = {
    {"(none)", kNoUnderline}, {"Single", int(RVUnderline::Single)}, {"Words only", int(RVUnderline::Words)},
    {"Double", int(RVUnderline::Double)}, {"Thick", int(RVUnderline::Thick)}, {"Dotted", int(RVUnderline::Dotted)},
    {"Dashed", int(RVUnderline::Dashed)}, {"Dash-dot", int(RVUnderline::DashDotted)}, {"Wave", int(RVUnderline::Wavy)},
};

constexpr RVChoice kCaps[] = {
    {"Normal", int(RVCaps::Normal)}, {"All capitals", int(RVCaps::AllCaps)}, {"Small capitals", int(RVCaps::SmallCaps)}};

// The sign of the vertical shift.
constexpr RVChoice kPositions[] = {{"Normal", 0}, {"Superscript", 1}, {"Subscript", -1}};

// Matches the position in kFontStyles, whose data equals its index: bold and italic give 2 | 1 =
// 3, Bold Italic; italic alone gives 1.
int fontStyleIndex(bool bold, bool italic)
{
    return (bold ? 2 : 0) | (italic ? 1 : 0);
}

// Parses a whole number after trimming spaces; text that is no number or lies outside the font
// size limits gives no value, so " 12 " yields 12 and "abc" yields nothing.
std::optional<int> sizeIn(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < rvlimits::kMinFontSize || n > rvlimits::kMaxFontSize)
        return std::nullopt;
    return n;
}

// A value missing from the list gives index -1, which leaves the combo blank, the same look as an
// undecided field.
void selectData(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

} // namespace

RVFontDialog::RVFontDialog(RVDialogRunner &dialogs, const RVTextAttributes &selection, const QString &sample,
                           QWidget *parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , fields_(selection)
{
    setObjectName(QStringLiteral("RVFontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    preview_ = new RVTextPreview(sample, this);

    auto *pages = new QTabWidget(this);
    pages->addTab(fontPage(), QStringLiteral("Font"));
    pages->addTab(positionPage(), QStringLiteral("Position and Spacing"));

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    // The OK button is kept so refresh can enable or disable it.
    QDialogButtonBox *buttons = okCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(previewBox);
    layout->addWidget(buttons);
    // SetFixedSize makes the dialog take its layout's size hint and stay at that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // onEdit is set only after both pages are bound, and refresh is run once here so the preview
    // and OK state match the starting values.
    fields_.onEdit = [this] { refresh(); };
    refresh();
}

QWidget *RVFontDialog::fontPage()
{
    auto *page = new QWidget(this);
    family_ = new QComboBox(page);
    // Editable with NoInsert: a family that is not installed can still be typed, but it is never
    // added to the list.
    family_->setEditable(true);
    family_->setInsertPolicy(QComboBox::NoInsert);
    family_->addItems(QFontDatabase::families());
    family_->lineEdit()->setMaxLength(rvlimits::kMaxFontNameLength);
    family_->setMinimumWidth(220);
    family_->setObjectName(QStringLiteral("family"));
    fontStyle_ = choiceBox(kFontStyles, page);
    size_ = new QComboBox(page);
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (const int n : kFontSizes)
        size_->addItem(QString::number(n));
    // The validator limits typing to whole numbers, but intermediate text can still be empty or
    // out of range, which sizeIn and refresh handle.
    size_->setValidator(new QIntValidator(rvlimits::kMinFontSize, rvlimits::kMaxFontSize, size_));
    size_->setMinimumWidth(70);
    charset_ = choiceBox(kCharsets, page);
    // A character set of a file that the list lacks is still shown as it is.
    if (const RVTextAttributes &shown = fields_.shown(); shown.has(P::Charset) && charset_->findData(shown.values().charset) < 0)
        charset_->addItem(QStringLiteral("Character set %1").arg(shown.values().charset), shown.values().charset);

    auto *names = new QGridLayout;
    names->addWidget(fieldLabel("&Font:", family_), 0, 0);
    names->addWidget(fieldLabel("Font st&yle:", fontStyle_), 0, 1);
    names->addWidget(fieldLabel("&Size (pt):", size_), 0, 2);
    names->addWidget(family_, 1, 0);
    names->addWidget(fontStyle_, 1, 1);
    names->addWidget(size_, 1, 2);
    names->addWidget(fieldLabel("Sc&ript:", charset_), 2, 0);
    names->addWidget(charset_, 3, 0);
    names->setColumnStretch(0, 1);

    color_ = new RVColorButton(dialogs_, QStringLiteral("Automatic"), 0x000000, page);
    color_->setObjectName(QStringLiteral("color"));
    backColor_ = new RVColorButton(dialogs_, QStringLiteral("No Color"), rvNoColor, page);
    backColor_->setObjectName(QStringLiteral("backColor"));
    auto *colors = new QGroupBox(QStringLiteral("Colors"), page);
    auto *colorLayout = new QGridLayout(colors);
    colorLayout->addWidget(fieldLabel("Font &color:", color_), 0, 0);
    colorLayout->addWidget(color_, 0, 1);
    colorLayout->addWidget(fieldLabel("&Background:", backColor_), 0, 2);
    colorLayout->addWidget(backColor_, 0, 3);
    colorLayout->setColumnStretch(4, 1);

    auto *effects = new QGroupBox(QStringLiteral("Effects"), page);
    underline_ = choiceBox(kUnderlines, effects);
    caps_ = choiceBox(kCaps, effects);
    strikeOut_ = new QCheckBox(QStringLiteral("Stri&kethrough"), effects);
    overline_ = new QCheckBox(QStringLiteral("&Overline"), effects);
    auto *effectLayout = new QGridLayout(effects);
    effectLayout->addWidget(fieldLabel("&Underline:", underline_), 0, 0);
    effectLayout->addWidget(underline_, 0, 1);
    effectLayout->addWidget(strikeOut_, 0, 3);
    effectLayout->addWidget(fieldLabel("C&apitals:", caps_), 1, 0);
    effectLayout->addWidget(caps_, 1, 1);
    effectLayout->addWidget(overline_, 1, 3);
    effectLayout->setColumnMinimumWidth(2, 24);
    effectLayout->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(names);
    layout->addWidget(colors);
    layout->addWidget(effects);
    layout->addStretch();

    // Family, style, size, underline and position need their own conversions; the remaining fields
    // map one widget to one RVTextStyle member through the set's helpers.
    bindFamily();
    bindFontStyle();
    bindSize();
    fields_.combo(charset_, &S::charset);
    fields_.color(color_, &S::color);
    fields_.color(backColor_, &S::backColor);
    bindUnderline();
    fields_.check(strikeOut_, &S::strikeOut);
    fields_.check(overline_, &S::overline);
    fields_.combo(caps_, &S::caps);
    return page;
}

QWidget *RVFontDialog::positionPage()
{
    auto *page = new QWidget(this);
    auto *position = new QGroupBox(QStringLiteral("Position"), page);
    position_ = choiceBox(kPositions, position);
    shiftBy_ = new RVOptionalSpinBox(1, rvlimits::kMaxVShift, QStringLiteral("%"), position);
    auto *positionLayout = new QGridLayout(position);
    positionLayout->addWidget(fieldLabel("&Position:", position_), 0, 0);
    positionLayout->addWidget(position_, 0, 1);
    positionLayout->addWidget(fieldLabel("&Raise or lower by:", shiftBy_), 1, 0);
    positionLayout->addWidget(shiftBy_, 1, 1);
    positionLayout->addWidget(new QLabel(QStringLiteral("of the font height"), position), 1, 2);
    positionLayout->setColumnStretch(3, 1);

    auto *spacing = new QGroupBox(QStringLiteral("Spacing and Scale"), page);
    spacing_ = new RVOptionalSpinBox(rvlimits::kMinCharSpacing, rvlimits::kMaxCharSpacing, QStringLiteral("px"), spacing);
    scale_ = new RVOptionalSpinBox(rvlimits::kMinCharScale, rvlimits::kMaxCharScale, QStringLiteral("%"), spacing);
    auto *spacingLayout = new QGridLayout(spacing);
    spacingLayout->addWidget(fieldLabel("&Spacing:", spacing_), 0, 0);
    spacingLayout->addWidget(spacing_, 0, 1);
    spacingLayout->addWidget(new QLabel(QStringLiteral("added between characters"), spacing), 0, 2);
    spacingLayout->addWidget(fieldLabel("Sc&ale:", scale_), 1, 0);
    spacingLayout->addWidget(scale_, 1, 1);
    spacingLayout->addWidget(new QLabel(QStringLiteral("of the characters' width"), spacing), 1, 2);
    spacingLayout->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(position);
    layout->addWidget(spacing);
    layout->addStretch();

    bindPosition();
    fields_.spin(spacing_, &S::charSpacing);
    fields_.spin(scale_, &S::charScale);
    return page;
}

void RVFontDialog::bindFamily()
{
    const auto edited = fields_.add(
        [this](const RVTextAttributes &a) {
            // A family the selection does not share shows as an empty name.
            const QString name = a.has(P::FontName) ? a.values().fontName : QString();
            // The match ignores case; setEditText afterwards puts the name in the box whether or
            // not the list has it.
            family_->setCurrentIndex(family_->findText(name, Qt::MatchFixedString));
            family_->setEditText(name);
        },
        [this](RVTextAttributes &a) {
            // A blank or spaces-only name writes nothing, so the family is left as it was; refresh
            // decides whether that may be accepted.
            if (const QString name = family_->currentText().trimmed(); !name.isEmpty())
                a.set(&S::fontName, name);
        });
    connect(family_, &QComboBox::editTextChanged, this, edited);
}

void RVFontDialog::bindFontStyle()
{
    const auto edited = fields_.add(
        [this](const RVTextAttributes &a) {
            // The style is known only when both bold and italic are shared; otherwise the combo is
            // blank and writes nothing back.
            const bool decided = a.has(P::Bold) && a.has(P::Italic);
            fontStyle_->setCurrentIndex(decided ? fontStyleIndex(a.values().bold, a.values().italic) : -1);
        },
        [this](RVTextAttributes &a) {
            // Bit 1 of the index is bold and bit 0 italic: index 2, Bold, sets bold true and
            // italic false.
            if (const int i = fontStyle_->currentIndex(); i >= 0)
                a.set(&S::bold, (i & 2) != 0).set(&S::italic, (i & 1) != 0);
        });
    connect(fontStyle_, &QComboBox::currentIndexChanged, this, edited);
}

void RVFontDialog::bindSize()
{
    const auto edited = fields_.add(
        [this](const RVTextAttributes &a) {
            // An unshared size shows an empty box; a shared one selects its list entry when there
            // is one and shows its number either way.
            const QString text = a.has(P::Size) ? QString::number(a.values().size) : QString();
            size_->setCurrentIndex(size_->findText(text));
            size_->setEditText(text);
        },
        [this](RVTextAttributes &a) {
            // Only text that sizeIn accepts is written; empty or out-of-range text leaves the size
            // unset.
            if (const std::optional<int> size = sizeIn(size_->currentText()))
                a.set(&S::size, *size);
        });
    connect(size_, &QComboBox::editTextChanged, this, edited);
}

void RVFontDialog::bindUnderline()
{
    const auto edited = fields_.add(
        [this](const RVTextAttributes &a) {
            // Stays -1, a blank combo, when underline is unshared, or when it is on but its kind
            // is unshared.
            int index = -1;
            if (a.has(P::Underline) && !a.values().underline)
                index = underline_->findData(kNoUnderline);
            else if (a.has(P::Underline) && a.has(P::UnderlineType))
                index = underline_->findData(int(a.values().underlineType));
            underline_->setCurrentIndex(index);
        },
        [this](RVTextAttributes &a) {
            // A blank combo writes nothing.
            if (underline_->currentIndex() < 0)
                return;
            const int kind = underline_->currentData().toInt();
            // "(none)" writes only underline off and leaves the kind alone; any other entry turns
            // underline on and writes its kind.
            a.set(&S::underline, kind != kNoUnderline);
            if (kind != kNoUnderline)
                a.set(&S::underlineType, RVUnderline(kind));
        });
    connect(underline_, &QComboBox::currentIndexChanged, this, edited);
}

void RVFontDialog::bindPosition()
{
    const auto edited = fields_.add(
        [this](const RVTextAttributes &a) {
            // With no shared shift the position is blank and the amount undecided and disabled.
            if (!a.has(P::VShift)) {
                position_->setCurrentIndex(-1);
                shiftBy_->setUndecided();
                shiftBy_->setEnabled(false);
                return;
            }
            const int shift = a.values().vShift;
            // The sign of the shift picks the entry: -30 gives -1, Subscript, with 30 in the box;
            // 0 gives Normal, with the box showing 50 and disabled.
            selectData(position_, (shift > 0) - (shift < 0));
            shiftBy_->setValue(shift != 0 ? std::abs(shift) : kDefaultShift);
            shiftBy_->setEnabled(shift != 0);
        },
        [this](RVTextAttributes &a) {
            // The value written is the entry's sign times the amount: Superscript with 33 gives
            // 33, Subscript with an undecided amount gives -50, Normal gives 0.
            if (position_->currentIndex() >= 0)
                a.set(&S::vShift, position_->currentData().toInt() * (shiftBy_->isDecided() ? shiftBy_->value() : kDefaultShift));
        });
    // Choosing Superscript or Subscript enables the amount and fills in 50 if it had none, while
    // Normal disables it; edited runs last, so the amount is already in place when the shift is
    // read.
    connect(position_, &QComboBox::currentIndexChanged, this, [this, edited] {
        const bool shifted = position_->currentData().toInt() != 0;
        shiftBy_->setEnabled(shifted);
        if (shifted && !shiftBy_->isDecided())
            shiftBy_->setDecidedValue(kDefaultShift);
        edited();
    });
    connect(shiftBy_, &QSpinBox::valueChanged, this, edited);
}

void RVFontDialog::refresh()
{
    // The preview shows the values as they stand after the edits.
    preview_->setStyle(fields_.preview());
    // A name or size the user emptied, or a size out of range, is no value to apply.
    const RVTextAttributes &shown = fields_.shown();
    // A blank family is acceptable only when the selection had no shared family, since then blank
    // means no change; deleting the name of a selection all in one family disables OK.
    const bool familyOk = !family_->currentText().trimmed().isEmpty() || !shown.has(P::FontName);
    // An empty size is likewise acceptable only with no shared size; any typed size must pass
    // sizeIn, so a number beyond the limits disables OK.
    const bool sizeOk = size_->currentText().trimmed().isEmpty() ? !shown.has(P::Size) : sizeIn(size_->currentText()).has_value();
    ok_->setEnabled(familyOk && sizeOk);
}

void RVFontDialog::setFontName(const QString &name)
{
    // Setting the edit text emits editTextChanged, so the bound handler records the name as a
    // typed one would be.
    family_->setEditText(name);
}

void RVFontDialog::setSize(int points)
{
    size_->setEditText(QString::number(points));
}

void RVFontDialog::setFontStyle(bool bold, bool italic)
{
    // The index follows fontStyleIndex, so the combo's change signal writes both bold and italic.
    fontStyle_->setCurrentIndex(fontStyleIndex(bold, italic));
}

void RVFontDialog::setCharset(int charset)
{
    selectData(charset_, charset);
}

void RVFontDialog::setColor(RVColor color)
{
    color_->setColor(color);
}

void RVFontDialog::setBackColor(RVColor color)
{
    backColor_->setColor(color);
}

void RVFontDialog::setUnderline(bool on, RVUnderline kind)
{
    // Off selects "(none)"; on selects the entry for kind, or leaves the combo blank if kind is
    // not listed.
    selectData(underline_, on ? int(kind) : kNoUnderline);
}

void RVFontDialog::setStrikeOut(bool on)
{
    strikeOut_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void RVFontDialog::setOverline(bool on)
{
    overline_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void RVFontDialog::setCaps(RVCaps caps)
{
    selectData(caps_, int(caps));
}

void RVFontDialog::setVShift(int percent)
{
    // Selects the entry by sign; the amount is set only for a nonzero shift, so 0 leaves the
    // previous amount in the box.
    selectData(position_, (percent > 0) - (percent < 0));
    if (percent != 0)
        shiftBy_->setDecidedValue(std::abs(percent));
}

void RVFontDialog::setCharSpacing(int pixels)
{
    spacing_->setDecidedValue(pixels);
}

void RVFontDialog::setCharScale(int percent)
{
    scale_->setDecidedValue(percent);
}
