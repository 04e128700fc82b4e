/*
 * Shows an RVParaListSettings as two gallery pages of tile buttons, bulleted and numbered, plus a
 * numbering group and a level group. It keeps a working copy in settings_. Each widget's handler
 * writes its own field into settings_. The handlers that change the kind or the level mode then
 * call showSettings, which redraws every widget from settings_: the checked tile, the enabled
 * groups and the spin values. settings() returns that working copy, which follows the user's
 * clicks as they happen.
 */
#include "RVParaListDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Kind = RVParaListSettings::Kind;
using Level = RVParaListSettings::Level;

// In pixels; used for both the pixmap and the button's icon size.
constexpr QSize kTile(96, 72);

// How the gallery draws each bullet: the fonts the bullets are stored with are Windows fonts, so
// the gallery shows the Unicode character that looks the same.
QString bulletGlyph(RVBullet bullet)
{
    // Any bullet value other than these four yields an empty string.
    switch (bullet) {
    case RVBullet::Dot: return QString(QChar(0x2022));
    case RVBullet::Circle: return QString(QChar(0x25E6));
    case RVBullet::Square: return QString(QChar(0x25AA));
    case RVBullet::Arrow: return QString(QChar(0x27A2));
    }
    return {};
}

QString numberLabel(RVListKind kind, int n)
{
    // There are only three numerals because a tile draws three rows; the Roman cases need n from 0
    // to 2. For example, n = 1 gives "ii." or "II.".
    static const char *const kRoman[] = {"i", "ii", "iii"};
    switch (kind) {
    // The letter is offset from 'a': n = 2 gives "c.".
    case RVListKind::LowerAlpha: return QString(QChar(u'a' + n)) + u'.';
    case RVListKind::UpperAlpha: return QString(QChar(u'A' + n)) + u'.';
    case RVListKind::LowerRoman: return QLatin1String(kRoman[n]) + u'.';
    case RVListKind::UpperRoman: return QString::fromLatin1(kRoman[n]).toUpper() + u'.';
    case RVListKind::Decimal:
    case RVListKind::Bullet: break;
    }
    // Decimal and Bullet fall through to 1-based numbers: n = 0 gives "1.".
    return QString::number(n + 1) + u'.';
}

// A tile of the gallery: three lines of a list as the choice shows them, or "None".
QIcon tileIcon(Kind kind, RVBullet bullet, RVListKind numbering, const QFont &font)
{
    QPixmap pixmap(kTile);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, kTile.width() - 1, kTile.height() - 1);
    p.setPen(Qt::black);
    p.setFont(font);
    // The None tile shows only its caption inside the frame.
    if (kind == Kind::None) {
        p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("None"));
        return QIcon(pixmap);
    }
    // 72 / 3 = 24, so each row is a 24-pixel band starting at x = 6 and 84 pixels wide.
    const int rowHeight = kTile.height() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect row(6, i * rowHeight, kTile.width() - 12, rowHeight);
        // The row index i picks the number, so a numbering tile shows its first three labels.
        const QString marker = kind == Kind::Bullets ? bulletGlyph(bullet) : numberLabel(numbering, i);
        QFont markerFont = font;
        if (kind == Kind::Bullets)
            markerFont.setPointSizeF(font.pointSizeF() * 1.3);
        p.setFont(markerFont);
        // The marker is right-aligned in a 24-pixel box. A 3-pixel grey bar starting 30 pixels in
        // stands for the line's text, 84 - 34 = 50 pixels wide.
        p.drawText(QRect(row.left(), row.top(), 24, row.height()), Qt::AlignRight | Qt::AlignVCenter, marker);
        p.fillRect(QRect(row.left() + 30, row.center().y() - 1, row.width() - 34, 3), QColor(150, 150, 150));
    }
    return QIcon(pixmap);
}

} // namespace

RVParaListDialog::RVParaListDialog(const RVParaListSettings &settings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RVParaListDialog"));
    setWindowTitle(QStringLiteral("Bullets and Numbering"));

    pages_ = new QTabWidget(this);
    pages_->addTab(galleryPage(Kind::Bullets), QStringLiteral("&Bulleted"));
    pages_->addTab(galleryPage(Kind::Numbering), QStringLiteral("&Numbered"));

    numberingBox_ = new QGroupBox(QStringLiteral("Numbering"), this);
    start_ = new QSpinBox(numberingBox_);
    // Starts from 0 to kMaxStart, the same bounds setSettings clamps to.
    start_->setRange(0, kMaxStart);
    auto *startLabel = new QLabel(QStringLiteral("&Start at:"), numberingBox_);
    startLabel->setBuddy(start_);
    restart_ = new QButtonGroup(this);
    auto *continueButton = new QRadioButton(QStringLiteral("&Continue the previous list"), numberingBox_);
    auto *restartButton = new QRadioButton(QStringLiteral("&Restart numbering"), numberingBox_);
    // The button ids are Numbering values, so idClicked converts straight back, and showSettings
    // finds the button by int(restart).
    restart_->addButton(continueButton, int(rvlists::Numbering::Continue));
    restart_->addButton(restartButton, int(rvlists::Numbering::Restart));
    auto *startRow = new QHBoxLayout;
    startRow->addWidget(startLabel);
    startRow->addWidget(start_);
    startRow->addStretch();
    auto *numberingLayout = new QVBoxLayout(numberingBox_);
    numberingLayout->addLayout(startRow);
    numberingLayout->addWidget(continueButton);
    numberingLayout->addWidget(restartButton);
    numberingLayout->addStretch();
    // Writes straight into settings_ without a redraw, since no other widget depends on the start
    // value.
    connect(start_, &QSpinBox::valueChanged, this, [this](int value) { settings_.startFrom = value; });
    connect(restart_, &QButtonGroup::idClicked, this,
            [this](int id) { settings_.restart = rvlists::Numbering(id); });

    levelBox_ = new QGroupBox(QStringLiteral("Level"), this);
    levelMode_ = new QButtonGroup(this);
    auto *levelLayout = new QVBoxLayout(levelBox_);
    const std::pair<Level, const char *> modes[] = {{Level::Keep, "&Keep each paragraph's level"},
                                                    {Level::Deeper, "One level &deeper"},
                                                    {Level::Higher, "One level &higher"},
                                                    {Level::Set, "&Level:"}};
    for (const auto &[mode, caption] : modes) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), levelBox_);
        // The ids are Level values; only the Set button gets the level spin box on its row.
        levelMode_->addButton(button, int(mode));
        if (mode != Level::Set) {
            levelLayout->addWidget(button);
            continue;
        }
        levelNo_ = new QSpinBox(levelBox_);
        levelNo_->setRange(1, kLevels);
        auto *row = new QHBoxLayout;
        row->addWidget(button);
        row->addWidget(levelNo_);
        row->addStretch();
        levelLayout->addLayout(row);
    }
    levelLayout->addStretch();
    // After storing the mode, showSettings enables levelNo_ only when the mode is Set.
    connect(levelMode_, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.level = Level(id);
        showSettings();
    });
    // The box shows 1-based levels while settings_ keeps them 0-based: 3 shown stores 2.
    connect(levelNo_, &QSpinBox::valueChanged, this, [this](int value) { settings_.levelNo = value - 1; });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *groups = new QHBoxLayout;
    groups->addWidget(numberingBox_, 1);
    groups->addWidget(levelBox_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // Runs last because it needs every widget, including the tiles of both pages.
    setSettings(settings);
}

QWidget *RVParaListDialog::galleryPage(Kind kind)
{
    auto *page = new QWidget(this);
    // The chosen tile stands out the way a selection does.
    page->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid palette(mid); padding: 2px; }"
                                       "QToolButton:checked { border: 3px solid palette(highlight); padding: 0px; }"));
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // Every page starts with a None tile. A tile's bullet or numbering outside its kind is never
    // compared, because showSettings checks the bullet only for Bullets tiles and the numbering
    // only for Numbering tiles.
    std::vector<Tile> tiles{{nullptr, Kind::None, RVBullet::Dot, RVListKind::Decimal}};
    if (kind == Kind::Bullets)
        for (RVBullet b : {RVBullet::Dot, RVBullet::Circle, RVBullet::Square, RVBullet::Arrow})
            tiles.push_back({nullptr, Kind::Bullets, b, RVListKind::Decimal});
    else
        for (RVListKind k : {RVListKind::Decimal, RVListKind::LowerAlpha, RVListKind::UpperAlpha, RVListKind::LowerRoman,
                             RVListKind::UpperRoman})
            tiles.push_back({nullptr, Kind::Numbering, RVBullet::Dot, k});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Tile &t = tiles[i];
        t.button = new QToolButton(page);
        t.button->setCheckable(true);
        t.button->setIcon(tileIcon(t.kind, t.bullet, t.numbering, font()));
        t.button->setIconSize(kTile);
        // The tile is copied into the lambda after its button is set. A click stores the kind and
        // only its matching field, so the last bullet chosen survives a switch to numbering.
        connect(t.button, &QToolButton::clicked, this, [this, tile = t] {
            settings_.kind = tile.kind;
            if (tile.kind == Kind::Bullets)
                settings_.bullet = tile.bullet;
            if (tile.kind == Kind::Numbering)
                settings_.numbering = tile.numbering;
            showSettings();
        });
        // Three tiles per row: tile 4 goes to row 1, column 1, so the bulleted page has 5 tiles in
        // two rows and the numbered page 6.
        grid->addWidget(t.button, int(i) / 3, int(i) % 3);
        // tiles_ collects both pages, so when the kind is None both None tiles show as checked.
        tiles_.push_back(t);
    }
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    return page;
}

void RVParaListDialog::setSettings(const RVParaListSettings &settings)
{
    settings_ = settings;
    // Clamped to what the spin boxes accept: startFrom 40000 becomes 32767, and levelNo -1 becomes
    // 0.
    settings_.startFrom = std::clamp(settings_.startFrom, 0, kMaxStart);
    settings_.levelNo = std::clamp(settings_.levelNo, 0, kLevels - 1);
    // The page is chosen only here, so clicks never switch tabs.
    pages_->setCurrentIndex(settings_.kind == Kind::Numbering ? 1 : 0);
    showSettings();
}

void RVParaListDialog::showSettings()
{
    // Blocks the spin boxes' signals so that setting them from settings_ does not run their
    // handlers. The button groups need no block, because setChecked does not emit clicked.
    const QSignalBlocker blockStart(start_), blockLevel(levelNo_);
    for (const Tile &t : tiles_) {
        const bool chosen = t.kind == settings_.kind
                            && (t.kind != Kind::Bullets || t.bullet == settings_.bullet)
                            && (t.kind != Kind::Numbering || t.numbering == settings_.numbering);
        // The tiles are in no button group, so each is set explicitly, which also unchecks the
        // previous choice.
        t.button->setChecked(chosen);
    }
    numberingBox_->setEnabled(settings_.kind == Kind::Numbering);
    start_->setValue(settings_.startFrom);
    // The button is looked up by id, so restart must be one of the two values given buttons.
    restart_->button(int(settings_.restart))->setChecked(true);
    levelBox_->setEnabled(settings_.kind != Kind::None);
    levelMode_->button(int(settings_.level))->setChecked(true);
    // Shown 1-based, as the spin box's range from 1 to kLevels expects.
    levelNo_->setValue(settings_.levelNo + 1);
    levelNo_->setEnabled(settings_.level == Level::Set);
}
