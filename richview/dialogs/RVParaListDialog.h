#pragma once
// Bullets and Numbering: the kind of list for the selected paragraphs (a bullet, a way of
// numbering, or none), where numbering starts and whether it goes on from the list before, and
// the paragraphs' level in their list.

#include "RVLists.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QSpinBox;
class QTabWidget;
class QToolButton;

struct RVParaListSettings {
    enum class Kind { None, Bullets, Numbering };
    enum class Level { Keep, Deeper, Higher, Set };

    Kind kind = Kind::None;
    RVBullet bullet = RVBullet::Dot;               // Bullets
    RVListKind numbering = RVListKind::Decimal;     // Numbering: not Bullet
    int startFrom = 1;                              // Numbering
    rvlists::Numbering restart = rvlists::Numbering::Continue;
    Level level = Level::Keep;
    int levelNo = 0; // Set: 0 the first

    bool operator==(const RVParaListSettings &) const = default;
};

class RVParaListDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows `settings`, on the numbering page when they are numbering.
    RVParaListDialog(const RVParaListSettings &settings, QWidget *parent);

    const RVParaListSettings &settings() const { return settings_; }
    void setSettings(const RVParaListSettings &settings);

    static constexpr int kMaxStart = 32767;
    static constexpr int kLevels = 9;

private:
    struct Tile {
        QToolButton *button;
        RVParaListSettings::Kind kind;
        RVBullet bullet;
        RVListKind numbering;
    };
    QWidget *galleryPage(RVParaListSettings::Kind kind);
    void showSettings();

    RVParaListSettings settings_;
    std::vector<Tile> tiles_;
    QTabWidget *pages_;
    QGroupBox *numberingBox_;
    QSpinBox *start_;
    QButtonGroup *restart_;
    QGroupBox *levelBox_;
    QButtonGroup *levelMode_;
    QSpinBox *levelNo_;
};
