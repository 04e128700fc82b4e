/*
 * Builds a popup with a no-colour button, a grid of fixed colour swatches and a "More Colors..."
 * button; every choice ends in choose, which stores chosen_ and accepts the popup. chooseMore runs
 * a QColorDialog through dialogs_. It then either chooses that dialog's colour or rejects the
 * popup, so callers see acceptance only when a colour was picked.
 */
#include "RVColorPicker.h"

#include "RVDialogRunner.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 8;
constexpr int kSwatch = 18;

QIcon swatch(RVColor color)
{
    QPixmap p(kSwatch, kSwatch);
    p.fill(toQColor(color));
    // The temporary painter draws a frame with its default pen inside the 18-pixel map and is
    // destroyed at the end of the statement, before the pixmap becomes the icon.
    QPainter(&p).drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(p);
}

} // namespace

const std::vector<RVColor> &RVColorPicker::standardColors()
{
    // Built on the first call and shared after that; its 40 entries fill five rows of kColumns.
    static const std::vector<RVColor> colors = [] {
        const int rgb[][3] = {
            {0, 0, 0},       {153, 51, 0},    {51, 51, 0},     {0, 51, 0},      {0, 51, 102},    {0, 0, 128},     {51, 51, 153},   {51, 51, 51},
            {128, 0, 0},     {255, 102, 0},   {128, 128, 0},   {0, 128, 0},     {0, 128, 128},   {0, 0, 255},     {102, 102, 153}, {128, 128, 128},
            {255, 0, 0},     {255, 153, 0},   {153, 204, 0},   {51, 153, 102},  {51, 204, 204},  {51, 102, 255},  {128, 0, 128},   {153, 153, 153},
            {255, 0, 255},   {255, 204, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 204, 255},   {153, 51, 102},  {192, 192, 192},
            {255, 153, 204}, {255, 204, 153}, {255, 255, 153}, {204, 255, 204}, {204, 255, 255}, {153, 204, 255}, {204, 153, 255}, {255, 255, 255},
        };
        std::vector<RVColor> v;
        for (const auto &c : rgb)
            v.push_back(rvColor(c[0], c[1], c[2]));
        return v;
    }();
    return colors;
}

RVColorPicker::RVColorPicker(RVDialogRunner &dialogs, const QString &noColorCaption, RVColor current, QWidget *parent)
    : QDialog(parent, Qt::Popup)
    , dialogs_(dialogs)
    , chosen_(current)
{
    setObjectName(QStringLiteral("RVColorPicker"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *none = new QPushButton(noColorCaption, this);
    none->setFlat(true);
    connect(none, &QPushButton::clicked, this, [this] { choose(rvNoColor); });
    layout->addWidget(none);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    const std::vector<RVColor> &colors = standardColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setIcon(swatch(colors[i]));
        b->setAutoRaise(true);
        b->setCheckable(true);
        // Only a swatch equal to current starts checked, which marks the colour the caller passed
        // in.
        b->setChecked(colors[i] == current);
        const QColor c = toQColor(colors[i]);
        b->setToolTip(c.name());
        connect(b, &QToolButton::clicked, this, [this, color = colors[i]] { choose(color); });
        // Row and column come from the index: entry 13, for example, goes to row 1, column 5.
        grid->addWidget(b, int(i) / kColumns, int(i) % kColumns);
    }
    layout->addLayout(grid);
    auto *more = new QPushButton(QStringLiteral("More Colors..."), this);
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this, &RVColorPicker::chooseMore);
    layout->addWidget(more);
}

void RVColorPicker::choose(RVColor color)
{
    chosen_ = color;
    accept();
}

void RVColorPicker::chooseMore()
{
    // rvNoColor is replaced by 0 as the dialog's starting value.
    QColorDialog dialog(toQColor(chosen_ == rvNoColor ? 0 : chosen_), parentWidget());
    dialog.setWindowTitle(QStringLiteral("Color"));
    // A cancelled colour dialog rejects the picker as well, so the caller keeps its colour.
    if (!dialogs_.runDialog(dialog)) {
        reject();
        return;
    }
    const QColor c = dialog.currentColor();
    // Only red, green and blue are read, so any alpha from the dialog is dropped.
    choose(rvColor(c.red(), c.green(), c.blue()));
}
