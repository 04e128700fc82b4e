/*
 * Edits a document background: a colour, a picture and the picture's position, with a live,
 * scaled-down preview. The constructor builds the colour, picture and preview groups. Every change
 * (setColor, setPicture, a new item in the position combo box) ends in showState, which refreshes
 * the captions, enables the picture controls and hands color_ and backgroundPicture() to the
 * preview. The colour picker and the picture file dialog run through dialogs_, so a cancelled or
 * refused run changes nothing. The picture is held without its position, which lives only in the
 * combo box and is joined to the picture when read back.
 */
#include "RVBackgroundDialog.h"

#include "RVBackgroundPainter.h"
#include "RVColorPicker.h"
#include "RVDialogRunner.h"
#include "RVPictureFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

constexpr int kEditorWidth = 794; // the editor's text width, which the preview shows in small

struct PositionChoice {
    RVBackgroundPosition position;
    const char *caption;
};

// The order here is the combo box's order, so index 0, Tiled, is the fallback the constructor
// uses.
const PositionChoice kPositions[] = {
    {RVBackgroundPosition::Tiled, "Tiled"},
    {RVBackgroundPosition::TiledScrolling, "Tiled, scrolling with the text"},
    {RVBackgroundPosition::Stretched, "Stretched"},
    {RVBackgroundPosition::Centered, "Centered"},
    {RVBackgroundPosition::TopLeft, "Top left"},
    {RVBackgroundPosition::TopRight, "Top right"},
    {RVBackgroundPosition::BottomLeft, "Bottom left"},
    {RVBackgroundPosition::BottomRight, "Bottom right"},
};

// Builds the 16×16 icon for the colour button: filled with the colour and framed in dark grey, or
// white when toQColor gives no valid colour.
QIcon swatch(RVColor color)
{
    QPixmap p(16, 16);
    const QColor c = toQColor(color);
    p.fill(c.isValid() ? c : Qt::white);
    QPainter painter(&p);
    painter.setPen(Qt::darkGray);
    // With a cosmetic pen the rect covers pixels 0 to 15, so 15 rather than 16 keeps the frame
    // inside the 16-pixel map.
    painter.drawRect(0, 0, 15, 15);
    if (!c.isValid()) // no colour: crossed out
        painter.drawLine(0, 15, 15, 0);
    return QIcon(p);
}

} // namespace

// The editor's window in small: the background as the editor draws it, and grey lines for text.
class RVBackgroundPreview : public QFrame
{
public:
    explicit RVBackgroundPreview(QWidget *parent) : QFrame(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setFixedSize(220, 170);
    }

    // Stores copies of what to draw and only schedules a repaint.
    void display(RVColor color, const RVBackgroundPicture &picture)
    {
        color_ = color;
        picture_ = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        const QRect r = contentsRect();
        QPainter p(this);
        p.setClipRect(r);
        p.fillRect(r, palette().color(QPalette::Base));
        p.translate(r.topLeft());
        // Scaling to the contents width lets the painter work in editor pixels. For example, a
        // contents width of 216 gives a scale of 216/794 ≈ 0.272, and a contents height of 166
        // becomes a view 610 editor pixels high.
        const qreal scale = qreal(r.width()) / kEditorWidth;
        p.scale(scale, scale);
        const QSize view(kEditorWidth, int(r.height() / scale));
        // The colour and picture are painted over the whole scaled view before the text bars, so
        // the bars lie on top.
        painter_.paint(p, QRect(QPoint(), view), view, QPoint(), color_, picture_);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Mid));
        static const int lengths[] = {520, 700, 680, 610, 300, 690, 720, 450};
        int y = 40;
        // Bars stand 56 editor pixels apart and are drawn while a whole 20-pixel bar fits; their
        // lengths repeat every eight bars. With a view 610 high the bars start at y = 40, 96, …
        // 544, which makes ten bars, the last two reusing the first two lengths.
        for (int i = 0; y + 20 < view.height(); ++i, y += 56)
            p.drawRect(40, y, lengths[i % std::size(lengths)], 20);
    }

private:
    RVColor color_ = rvNoColor;
    RVBackgroundPicture picture_;
    RVBackgroundPainter painter_;
};

RVBackgroundDialog::RVBackgroundDialog(RVDialogRunner &dialogs, RVColor color, const RVBackgroundPicture &picture,
                                       QWidget *parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , color_(color)
    , picture_(picture.picture)
{
    setObjectName(QStringLiteral("RVBackgroundDialog"));
    setWindowTitle(QStringLiteral("Background"));

    auto *colorBox = new QGroupBox(QStringLiteral("Color"), this);
    auto *colorForm = new QFormLayout(colorBox);
    colorButton_ = new QPushButton(colorBox);
    colorButton_->setObjectName(QStringLiteral("color"));
    colorButton_->setMinimumWidth(140);
    connect(colorButton_, &QPushButton::clicked, this, &RVBackgroundDialog::chooseColor);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"), colorBox);
    colorLabel->setBuddy(colorButton_);
    colorForm->addRow(colorLabel, colorButton_);

    auto *pictureBox = new QGroupBox(QStringLiteral("Picture"), this);
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    pictureInfo_ = new QLabel(pictureBox);
    pictureLayout->addWidget(pictureInfo_);
    auto *buttons = new QHBoxLayout;
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), pictureBox);
    browse->setObjectName(QStringLiteral("browse"));
    connect(browse, &QPushButton::clicked, this, &RVBackgroundDialog::browse);
    clearButton_ = new QPushButton(QStringLiteral("C&lear"), pictureBox);
    clearButton_->setObjectName(QStringLiteral("clear"));
    connect(clearButton_, &QPushButton::clicked, this, &RVBackgroundDialog::clearPicture);
    buttons->addWidget(browse);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    pictureLayout->addLayout(buttons);
    auto *positionForm = new QFormLayout;
    position_ = new QComboBox(pictureBox);
    position_->setObjectName(QStringLiteral("position"));
    // Each item carries its position as int data, which findData, setPosition and
    // backgroundPicture use to map between items and positions.
    for (const PositionChoice &c : kPositions)
        position_->addItem(QLatin1String(c.caption), int(c.position));
    // A position the list lacks makes findData return -1, so index 0, Tiled, is selected instead.
    const int current = position_->findData(int(picture.position));
    position_->setCurrentIndex(current >= 0 ? current : 0);
    // Connected only after the initial index is set, so that this selection does not call
    // showState before preview_ and the other widgets exist.
    connect(position_, &QComboBox::currentIndexChanged, this, &RVBackgroundDialog::showState);
    auto *positionLabel = new QLabel(QStringLiteral("&Position:"), pictureBox);
    positionLabel->setBuddy(position_);
    positionForm->addRow(positionLabel, position_);
    pictureLayout->addLayout(positionForm);
    pictureLayout->addStretch();

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    preview_ = new RVBackgroundPreview(previewBox);
    previewLayout->addWidget(preview_);

    auto *settings = new QVBoxLayout;
    settings->addWidget(colorBox);
    settings->addWidget(pictureBox, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(settings, 1);
    columns->addWidget(previewBox);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(box);
    // Called directly because no signal has fired yet, so the captions and the preview match the
    // starting colour and picture.
    showState();
}

RVBackgroundPicture RVBackgroundDialog::backgroundPicture() const
{
    // Without picture data a default RVBackgroundPicture is returned whatever the combo box shows,
    // so a cleared picture drops its position as well.
    if (picture_.data.isEmpty())
        return {};
    return {picture_, RVBackgroundPosition(position_->currentData().toInt())};
}

void RVBackgroundDialog::setColor(RVColor color)
{
    color_ = color;
    showState();
}

void RVBackgroundDialog::setPicture(const RVPicture &picture)
{
    picture_ = picture;
    picture_.size = QSize(); // a background is drawn at its own size
    showState();
}

void RVBackgroundDialog::setPosition(RVBackgroundPosition position)
{
    // A position not in the list leaves the selection as it is; a change reaches showState through
    // the combo box signal.
    if (const int index = position_->findData(int(position)); index >= 0)
        position_->setCurrentIndex(index);
}

void RVBackgroundDialog::chooseColor()
{
    RVColorPicker picker(dialogs_, QStringLiteral("No Color"), color_, this);
    picker.adjustSize();
    // The picker opens just below the button's bottom-left corner. If it is not accepted, or the
    // runner shows no dialogs, the colour stays as it was.
    picker.move(colorButton_->mapToGlobal(QPoint(0, colorButton_->height())));
    if (dialogs_.runDialog(picker))
        setColor(picker.chosen());
}

void RVBackgroundDialog::browse()
{
    FileDialogRequest request;
    request.filters = pictureFileFilters();
    const FileDialogResult chosen = dialogs_.openFile(this, request);
    // A cancelled file dialog returns before anything is read.
    if (!chosen.accepted)
        return;
    QString error;
    // On a failed read, error holds the reason; it is shown as a warning titled like this dialog,
    // and the current picture is kept.
    if (const std::optional<RVPicture> picture = readPictureFile(chosen.fileName, &error))
        setPicture(*picture);
    else
        dialogs_.message(this, MessageIcon::Warning, windowTitle(), error);
}

void RVBackgroundDialog::clearPicture()
{
    // An empty picture makes showState disable Clear and Position and makes backgroundPicture()
    // return no picture. The combo box keeps its choice for a later picture.
    setPicture({});
}

void RVBackgroundDialog::showState()
{
    const QColor c = toQColor(color_);
    colorButton_->setIcon(swatch(color_));
    // The caption is the colour as uppercase #RRGGBB, or "No Color" when toQColor gives no valid
    // colour.
    colorButton_->setText(c.isValid() ? c.name().toUpper() : QStringLiteral("No Color"));
    const bool hasPicture = !picture_.data.isEmpty();
    if (!hasPicture) {
        pictureInfo_->setText(QStringLiteral("No picture"));
    } else {
        const QSize size = declaredSize(picture_);
        // Without a declared size only the kind's name is shown. A declared size of 640×480 reads
        // as "<kind>, 640 × 480 pixels".
        pictureInfo_->setText(size.isEmpty() ? pictureKindName(picture_.kind)
                                             : QStringLiteral("%1, %2 × %3 pixels")
                                                   .arg(pictureKindName(picture_.kind))
                                                   .arg(size.width())
                                                   .arg(size.height()));
    }
    // Clear and Position only mean something when there is a picture, so both follow hasPicture.
    clearButton_->setEnabled(hasPicture);
    position_->setEnabled(hasPicture);
    preview_->display(color_, backgroundPicture());
}
