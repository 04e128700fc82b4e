/*
 * Builds the paragraph dialog from the attributes the selected paragraphs share and gives back the
 * user's edits as a change to each paragraph's own style. Most widgets are bound through fields_,
 * whose onEdit is set to redraw the preview. Line spacing is bound by hand because two widgets
 * carry that one attribute. Tab stops are kept by their own page, apart from fields_. appliedTo
 * applies the field edits first and the tab page's edits after. The setters change the widgets as
 * the user would, so the same handlers run.
 */
#include "RVParagraphDialog.h"

#include "RVDialogParts.h"
#include "RVParagraphPreview.h"
#include "RVStyleLimits.h"
#include "RVTabStopsPage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using P = RVParaProperty;
using S = RVParaStyle;

// The data are the RVAlignment values as ints, which setAlignment looks up with findData.
constexpr RVChoice kAlignments[] = {
    {"Left", int(RVAlignment::Left)}, {"Centered", int(RVAlignment::Center)},
    {"Right", int(RVAlignment::Right)}, {"Justified", int(RVAlignment::Justify)},
};

// Line spacing in percent of a single line; any other percentage is "Proportional".
constexpr int kProportional = -1;
// Each entry's data is its percent, so findData on a stored 150 lands on "1.5 Lines".
// kProportional is no real percent, so findData finds it only as the Proportional entry.
constexpr RVChoice kLineSpacings[] = {{"Single", 100}, {"1.5 Lines", 150}, {"Double", 200}, {"Proportional", kProportional}};

} // namespace

RVParagraphDialog::RVParagraphDialog(const RVParaAttributes &selection, QWidget *parent)
    : RVParaStyleDialog(parent)
    , fields_(selection)
{
    setObjectName(QStringLiteral("RVParagraphDialog"));
    setWindowTitle(QStringLiteral("Paragraph"));
    preview_ = new RVParagraphPreview(this);

    auto *pages = new QTabWidget(this);
    pages->addTab(indentsPage(), QStringLiteral("Indents and Spacing"));
    pages->addTab(flowPage(), QStringLiteral("Text Flow"));
    // The tab page gets tab stops only when the selection has a Tabs value; otherwise it gets
    // nullopt and starts without a shared set.
    tabs_ = new RVTabStopsPage(selection.has(P::Tabs) ? std::optional(selection.values().tabs) : std::nullopt, pages);
    pages->addTab(tabs_, QStringLiteral("Tabs"));

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(previewBox);
    layout->addWidget(okCancelButtons(*this));
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every edit redraws the preview from the field set's preview style. The next call draws the
    // opening values, before any edit has happened.
    fields_.onEdit = [this] { preview_->setStyle(fields_.preview()); };
    preview_->setStyle(fields_.preview());
}

QWidget *RVParagraphDialog::indentsPage()
{
    using namespace rvlimits;
    auto *page = new QWidget(this);

    auto *general = new QGroupBox(QStringLiteral("General"), page);
    auto *generalLayout = new QGridLayout(general);
    alignment_ = choiceBox(kAlignments, general);
    generalLayout->addWidget(fieldLabel("Ali&gnment:", alignment_), 0, 0);
    generalLayout->addWidget(alignment_, 0, 1);
    generalLayout->setColumnStretch(2, 1);

    auto *indents = new QGroupBox(QStringLiteral("Indentation"), page);
    auto *indentLayout = new QGridLayout(indents);
    // Indents run from -kMaxIndent to kMaxIndent. Spacing before and after starts at 0.
    left_ = pixelRow(indentLayout, 0, "&Left:", -kMaxIndent, kMaxIndent, indents);
    right_ = pixelRow(indentLayout, 1, "&Right:", -kMaxIndent, kMaxIndent, indents);
    first_ = pixelRow(indentLayout, 2, "&First line:", -kMaxIndent, kMaxIndent, indents);
    indentLayout->addWidget(new QLabel(QStringLiteral("less than 0: a hanging first line"), indents), 2, 2);
    indentLayout->setColumnStretch(3, 1);

    auto *spacing = new QGroupBox(QStringLiteral("Spacing"), page);
    auto *spacingLayout = new QGridLayout(spacing);
    before_ = pixelRow(spacingLayout, 0, "&Before:", 0, kMaxSpacing, spacing);
    after_ = pixelRow(spacingLayout, 1, "Aft&er:", 0, kMaxSpacing, spacing);
    lineSpacing_ = choiceBox(kLineSpacings, spacing);
    lineSpacingPercent_ = new RVOptionalSpinBox(kMinLineSpacing, kMaxLineSpacing, QStringLiteral("%"), spacing);
    spacingLayout->addWidget(fieldLabel("Li&ne spacing:", lineSpacing_), 0, 2);
    spacingLayout->addWidget(lineSpacing_, 0, 3);
    spacingLayout->addWidget(fieldLabel("A&t:", lineSpacingPercent_), 1, 2);
    spacingLayout->addWidget(lineSpacingPercent_, 1, 3);
    spacingLayout->setColumnMinimumWidth(2, 90);
    spacingLayout->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(general);
    layout->addWidget(indents);
    layout->addWidget(spacing);
    layout->addStretch();

    // Each binding ties one widget to one member of RVParaStyle. Line spacing goes through
    // bindLineSpacing instead, since its value is split between the preset combo and the percent
    // box.
    fields_.combo(alignment_, &S::alignment);
    fields_.spin(left_, &S::leftIndent);
    fields_.spin(right_, &S::rightIndent);
    fields_.spin(first_, &S::firstIndent);
    fields_.spin(before_, &S::spaceBefore);
    fields_.spin(after_, &S::spaceAfter);
    bindLineSpacing();
    return page;
}

QWidget *RVParagraphDialog::flowPage()
{
    auto *page = new QWidget(this);
    auto *pagination = new QGroupBox(QStringLiteral("Pagination"), page);
    keepLines_ = new QCheckBox(QStringLiteral("&Keep lines together"), pagination);
    keepWithNext_ = new QCheckBox(QStringLiteral("Keep with &next paragraph"), pagination);
    pageBreak_ = new QCheckBox(QStringLiteral("&Page break before"), pagination);
    auto *paginationLayout = new QVBoxLayout(pagination);
    paginationLayout->addWidget(keepLines_);
    paginationLayout->addWidget(keepWithNext_);
    paginationLayout->addWidget(pageBreak_);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pagination);
    layout->addStretch();

    fields_.check(keepLines_, &S::keepLinesTogether);
    fields_.check(keepWithNext_, &S::keepWithNext);
    fields_.check(pageBreak_, &S::pageBreakBefore);
    return page;
}

void RVParagraphDialog::bindLineSpacing()
{
    const auto edited = fields_.add(
        [this](const RVParaAttributes &a) {
            // Without a shared line spacing, the combo shows no entry (index -1) and the percent
            // box is undecided and disabled. With a shared 150, the combo shows "1.5 Lines" and
            // the box shows 150, disabled. With 120, no preset matches, so the combo shows
            // Proportional and the box shows 120, enabled.
            const bool decided = a.has(P::LineSpacing);
            const int percent = a.values().lineSpacing;
            const int preset = lineSpacing_->findData(percent);
            lineSpacing_->setCurrentIndex(!decided ? -1 : preset >= 0 ? preset : lineSpacing_->findData(kProportional));
            if (decided)
                lineSpacingPercent_->setValue(percent);
            else
                lineSpacingPercent_->setUndecided();
            lineSpacingPercent_->setEnabled(decided && preset < 0);
        },
        [this](RVParaAttributes &a) {
            // An empty combo means the user chose no line spacing, so nothing is written.
            if (lineSpacing_->currentIndex() < 0)
                return;
            const int preset = lineSpacing_->currentData().toInt();
            // A preset writes its own percent. Proportional writes the box's value only once that
            // value is decided.
            if (preset != kProportional)
                a.set(&S::lineSpacing, preset);
            else if (lineSpacingPercent_->isDecided())
                a.set(&S::lineSpacing, lineSpacingPercent_->value());
        });
    // Choosing a preset puts its percent into the box and disables the box. Choosing Proportional
    // keeps a decided percent, or starts the box at 100. Either way the change is recorded through
    // edited, the callable the field set returned.
    connect(lineSpacing_, &QComboBox::currentIndexChanged, this, [this, edited] {
        const int preset = lineSpacing_->currentData().toInt();
        lineSpacingPercent_->setEnabled(preset == kProportional);
        if (preset != kProportional)
            lineSpacingPercent_->setDecidedValue(preset);
        else if (!lineSpacingPercent_->isDecided())
            lineSpacingPercent_->setDecidedValue(100);
        edited();
    });
    // Typing a percent is recorded as an edit too.
    connect(lineSpacingPercent_, &QSpinBox::valueChanged, this, edited);
}

RVParaStyle RVParagraphDialog::appliedTo(RVParaStyle style) const
{
    // The field edits are applied first; the tab page's edits then go onto the tabs of that
    // result.
    style = fields_.edited().appliedTo(std::move(style));
    style.tabs = tabs_->edits().appliedTo(std::move(style.tabs));
    return style;
}

bool RVParagraphDialog::changesAnything() const
{
    // Either the fields or the tab page can hold a change. Both empty means the user set nothing.
    return !fields_.edited().empty() || !tabs_->edits().empty();
}

RVParaAttributes RVParagraphDialog::showing() const
{
    // Tab stops are added only when the attributes the field set shows include Tabs.
    RVParaAttributes shown = fields_.showing();
    if (fields_.shown().has(P::Tabs))
        shown.set(&S::tabs, tabStops());
    return shown;
}

std::vector<RVTab> RVParagraphDialog::tabStops() const
{
    return tabs_->tabStops();
}

void RVParagraphDialog::setAlignment(RVAlignment alignment)
{
    alignment_->setCurrentIndex(alignment_->findData(int(alignment)));
}

void RVParagraphDialog::setLeftIndent(int pixels)
{
    left_->setDecidedValue(pixels);
}

void RVParagraphDialog::setRightIndent(int pixels)
{
    right_->setDecidedValue(pixels);
}

void RVParagraphDialog::setFirstIndent(int pixels)
{
    first_->setDecidedValue(pixels);
}

void RVParagraphDialog::setSpaceBefore(int pixels)
{
    before_->setDecidedValue(pixels);
}

void RVParagraphDialog::setSpaceAfter(int pixels)
{
    after_->setDecidedValue(pixels);
}

void RVParagraphDialog::setLineSpacing(int percent)
{
    const int preset = lineSpacing_->findData(percent);
    // The combo is set before the percent box. Choosing Proportional here may start the box at 100
    // through the index handler, and the next line then puts the given percent over it. A value
    // that matches no preset, such as 120, selects Proportional and leaves 120 in the box.
    lineSpacing_->setCurrentIndex(preset >= 0 ? preset : lineSpacing_->findData(kProportional));
    lineSpacingPercent_->setDecidedValue(percent);
}

void RVParagraphDialog::setKeepLinesTogether(bool on)
{
    // The box is set to checked or unchecked only, never to partially checked.
    keepLines_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void RVParagraphDialog::setKeepWithNext(bool on)
{
    keepWithNext_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void RVParagraphDialog::setPageBreakBefore(bool on)
{
    pageBreak_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Tab changes go straight to the tab page, which holds its edits apart from fields_.
void RVParagraphDialog::setTabStop(const RVTab &tab)
{
    tabs_->setTabStop(tab);
}

void RVParagraphDialog::clearTabStop(int position)
{
    tabs_->clearTabStop(position);
}

void RVParagraphDialog::clearAllTabStops()
{
    tabs_->clearAllTabStops();
}
