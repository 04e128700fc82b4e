/*
 * Builds the tab-stop page: a position spin box and a list of stops, next to radio groups for
 * alignment and leader, with Set, Clear and Clear All buttons. The buttons record changes in
 * edits_ rather than editing a list. tabStops() applies those changes to initial_, which holds the
 * stops the paragraphs share, or an empty list when they differ. Each change redraws the list from
 * tabStops() and emits edited(). Choosing a row copies its stop into the fields, so editing them
 * and pressing Set replaces that stop.
 */
#include "RVTabStopsPage.h"

#include "RVDialogParts.h"
#include "RVStyleLimits.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The radio button ids are these enum values, so checkedId() converts straight back to RVTabAlign.
constexpr RVChoice kAlignments[] = {
    {"&Left", int(RVTabAlign::Left)},       {"&Center", int(RVTabAlign::Center)}, {"&Right", int(RVTabAlign::Right)},
    {"&Decimal", int(RVTabAlign::Decimal)}, {"&Bar", int(RVTabAlign::Bar)},
};

// Text after the double space is a sample of the leader; captionOf drops it for the list.
constexpr RVChoice kLeaders[] = {
    {"&None", int(RVTabLeader::None)},           {"D&ots  . . . . . .", int(RVTabLeader::Dots)},
    {"&Hyphens  - - - - -", int(RVTabLeader::Hyphens)}, {"&Underline  ______", int(RVTabLeader::Underline)},
    {"&Thick line", int(RVTabLeader::Thick)},    {"E&quals  = = = = =", int(RVTabLeader::Equals)},
};

// A group of exclusive radio buttons, one per choice, identified by the choices' values.
QButtonGroup *radioGroup(const char *title, std::span<const RVChoice> choices, QWidget *parent, QGroupBox *&box)
{
    // The group box goes back through box for the caller's layout; the button group and the
    // buttons are its children.
    box = new QGroupBox(QString::fromUtf8(title), parent);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    for (const RVChoice &c : choices) {
        auto *button = new QRadioButton(QString::fromUtf8(c.caption), box);
        group->addButton(button, c.value);
        layout->addWidget(button);
    }
    // The first choice starts checked, so checkedId() names a real choice before the user picks
    // one; choices must not be empty.
    group->button(choices.front().value)->setChecked(true);
    return group;
}

// A choice's caption without its accelerator and sample ("D&ots  . . ." → "Dots").
QString captionOf(std::span<const RVChoice> choices, int value)
{
    for (const RVChoice &c : choices)
        if (c.value == value)
            return QString::fromUtf8(c.caption).remove(QLatin1Char('&')).section(QStringLiteral("  "), 0, 0);
    // A value not among the choices gives an empty cell.
    return {};
}

} // namespace

RVTabStopsPage::RVTabStopsPage(const std::optional<std::vector<RVTab>> &shared, QWidget *parent)
    : QWidget(parent)
    , initial_(shared.value_or(std::vector<RVTab>{}))
{
    position_ = new QSpinBox(this);
    position_->setRange(0, rvlimits::kMaxTabPosition);
    position_->setSuffix(QStringLiteral(" px"));
    position_->setObjectName(QStringLiteral("tabPosition"));
    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Position"), QStringLiteral("Alignment"), QStringLiteral("Leader")});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->setMinimumHeight(140);
    QGroupBox *alignBox, *leaderBox;
    align_ = radioGroup("Alignment", kAlignments, this, alignBox);
    leader_ = radioGroup("Leader", kLeaders, this, leaderBox);

    auto *set = new QPushButton(QStringLiteral("&Set"), this);
    auto *clear = new QPushButton(QStringLiteral("Cl&ear"), this);
    auto *clearAll = new QPushButton(QStringLiteral("Clear &All"), this);
    // Set builds a stop from all three fields; Clear uses only the position, whatever alignment or
    // leader is checked.
    connect(set, &QPushButton::clicked, this, [this] { setTabStop(stopInFields()); });
    connect(clear, &QPushButton::clicked, this, [this] { clearTabStop(position_->value()); });
    connect(clearAll, &QPushButton::clicked, this, &RVTabStopsPage::clearAllTabStops);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // List rows follow tabStops() order, so the row index picks the matching stop.
        if (item)
            showStop(tabStops()[std::size_t(list_->indexOfTopLevelItem(item))]);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set);
    buttons->addWidget(clear);
    buttons->addWidget(clearAll);

    auto *stops = new QVBoxLayout;
    stops->addWidget(fieldLabel("Tab stop &position:", position_));
    stops->addWidget(position_);
    stops->addWidget(list_);
    auto *kinds = new QVBoxLayout;
    kinds->addWidget(alignBox);
    kinds->addWidget(leaderBox);
    kinds->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(stops, 1);
    columns->addLayout(kinds);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    // The note appears only when the selected paragraphs had different stops.
    if (!shared) {
        auto *note = new QLabel(QStringLiteral("The paragraphs have different tab stops. The stops you set or clear "
                                               "change in each paragraph; the others stay."),
                                this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addLayout(buttons);
    showStops();
}

std::vector<RVTab> RVTabStopsPage::tabStops() const
{
    // Recomputed from initial_ and edits_ on every call; the resulting list is not stored.
    return edits_.appliedTo(initial_);
}

void RVTabStopsPage::setTabStop(const RVTab &tab)
{
    // Each of the three changers records the edit and redraws the list before emitting edited(),
    // so listeners already see the new tabStops().
    edits_.set(tab);
    showStops();
    emit edited();
}

void RVTabStopsPage::clearTabStop(int position)
{
    edits_.clear(position);
    showStops();
    emit edited();
}

void RVTabStopsPage::clearAllTabStops()
{
    edits_.clearAll();
    showStops();
    emit edited();
}

void RVTabStopsPage::showStops()
{
    // Blocks currentItemChanged while the list is cleared and refilled, so the handler does not
    // index tabStops() with rows being removed or copy them into the fields.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const RVTab &t : tabStops())
        list_->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("%1 px").arg(t.position),
                                                    captionOf(kAlignments, int(t.align)),
                                                    captionOf(kLeaders, int(t.leader))}));
}

void RVTabStopsPage::showStop(const RVTab &tab)
{
    position_->setValue(tab.position);
    // button() looks up by id, and the ids are the enum values given in kAlignments and kLeaders.
    align_->button(int(tab.align))->setChecked(true);
    leader_->button(int(tab.leader))->setChecked(true);
}

RVTab RVTabStopsPage::stopInFields() const
{
    // checkedId() returns the checked button's id, which is the enum value itself.
    return {position_->value(), RVTabAlign(align_->checkedId()), RVTabLeader(leader_->checkedId())};
}
