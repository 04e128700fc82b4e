#pragma once
// The tab stops of the paragraph dialog: the list of stops, a stop's position, alignment and leader,
// and Set, Clear and Clear All. What the user does is kept as changes (RVTabStopEdits), so that
// paragraphs with different stops each keep those the user did not touch.

#include "RVTabStops.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QSpinBox;
class QTreeWidget;

class RVTabStopsPage : public QWidget
{
    Q_OBJECT
public:
    // `shared`: the stops every selected paragraph has; nullopt when they differ.
    RVTabStopsPage(const std::optional<std::vector<RVTab>> &shared, QWidget *parent);

    const RVTabStopEdits &edits() const { return edits_; }
    // The stops shown: the shared ones with the changes, or the stops set when they differ.
    std::vector<RVTab> tabStops() const;

    // Set: a stop at the tab's position (in place of one there). Clear: none at the position.
    void setTabStop(const RVTab &tab);
    void clearTabStop(int position);
    void clearAllTabStops();

signals:
    void edited();

private:
    void showStops();
    void showStop(const RVTab &tab);
    RVTab stopInFields() const;

    std::vector<RVTab> initial_;
    RVTabStopEdits edits_;
    QSpinBox *position_;
    QTreeWidget *list_;
    QButtonGroup *align_, *leader_;
};
