/*
 * Builds a character map for one font. At construction it keeps only the Unicode blocks in which
 * the raw font has at least one insertable character, lists them in a combo box, and fills a
 * 16-column table with the insertable characters of the chosen block. Each cell keeps its code
 * point under kCodeRole, which characters(), choose() and the selection handlers read back.
 * Changing the block refills the grid and clears the choice. Moving the current cell sets chosen_,
 * and showChosen() then updates the large preview, the code label and the Insert button; a double
 * click chooses the cell's character and accepts.
 */
#include "RVSymbolDialog.h"

#include "RVDialogParts.h"
#include "RVUnicodeBlocks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Cells per grid row: fillGrid puts the i-th shown character at row i / 16, column i % 16, and
// characters() walks the same columns.
constexpr int kColumns = 16;
// Side of each square cell in pixels; it also sets the grid's minimum size.
constexpr int kCell = 30;
// Item data role that holds a cell's code point as uint, so lookups compare numbers and not the
// text shown.
constexpr int kCodeRole = Qt::UserRole;

// Characters a text can hold as text: not controls, formatting marks, unassigned codes, paragraph
// breaks or the mark objects stand on.
bool insertable(char32_t c, const QRawFont &font)
{
    // These three are rejected by value first; the category switch then excludes the remaining
    // control, format, surrogate, unassigned and separator classes.
    if (c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    // Anything else counts only if the raw font has a glyph for it, so the map shows what this
    // font can draw.
    default: return font.supportsCharacter(c);
    }
}

// Stops at the first insertable character; otherwise scans the block from first to last inclusive.
bool blockHasAny(const RVUnicodeBlock &b, const QRawFont &font)
{
    for (char32_t c = b.first; c <= b.last; ++c)
        if (insertable(c, font))
            return true;
    return false;
}

// One-character string from a code point; fromUcs4 yields a surrogate pair above U+FFFF.
QString text(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

RVSymbolDialog::RVSymbolDialog(const QFont &font, QWidget *parent)
    : QDialog(parent)
    , font_(font)
    , raw_(QRawFont::fromFont(font))
{
    setObjectName(QStringLiteral("RVSymbolDialog"));
    setWindowTitle(QStringLiteral("Symbol"));

    // blocks_ holds indexes into unicodeBlocks(), which is the same number the combo items carry
    // as data and that block() and setBlock() use.
    const auto all = unicodeBlocks();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (blockHasAny(all[i], raw_))
            blocks_.push_back(int(i));

    // QRawFont::fromFont may resolve to a family other than the one asked for; when it does, the
    // label names both.
    auto *fontName = new QLabel(font.family() == raw_.familyName()
                                    ? font.family()
                                    : QStringLiteral("%1 (shown in %2)").arg(font.family(), raw_.familyName()),
                                this);
    fontName->setObjectName(QStringLiteral("font"));
    blockBox_ = new QComboBox(this);
    blockBox_->setObjectName(QStringLiteral("subset"));
    for (const int b : blocks_)
        blockBox_->addItem(QLatin1String(all[std::size_t(b)].name), b);
    blockBox_->setMaxVisibleItems(20);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("characters"));
    grid_->setColumnCount(kColumns);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(kCell);
    grid_->verticalHeader()->setDefaultSectionSize(kCell);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Wide enough for 16 cells of 30 px plus the always-shown vertical scroll bar and both frame
    // edges, so no horizontal scrolling is needed; tall enough for ten rows.
    grid_->setMinimumSize(kColumns * kCell + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth(),
                          10 * kCell);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("preview"));
    QFont large = font;
    large.setPointSize(48);
    preview_->setFont(large);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setFixedSize(120, 120);
    preview_->setBackgroundRole(QPalette::Base);
    preview_->setAutoFillBackground(true);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("code"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Font:"), this));
    top->addWidget(fontName, 1);
    top->addSpacing(12);
    top->addWidget(fieldLabel("&Subset:", blockBox_));
    top->addWidget(blockBox_, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addWidget(code_);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(side);

    auto *buttons = new QDialogButtonBox(this);
    insert_ = buttons->addButton(QStringLiteral("&Insert"), QDialogButtonBox::AcceptRole);
    insert_->setObjectName(QStringLiteral("insert"));
    insert_->setDefault(true);
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    // Connected after the combo is filled, so adding items does not refill the grid; the explicit
    // fillGrid() below shows the first block.
    connect(blockBox_, &QComboBox::currentIndexChanged, this, &RVSymbolDialog::fillGrid);
    connect(grid_, &QTableWidget::currentItemChanged, this, [this](QTableWidgetItem *item) {
        // A null current item (grid cleared or reset) means nothing is chosen.
        chosen_ = item ? char32_t(item->data(kCodeRole).toUInt()) : 0;
        showChosen();
    });
    connect(grid_, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem *item) {
        // Goes through choose(), which shows the character's block and selects its cell, then
        // closes the dialog as Insert does.
        choose(char32_t(item->data(kCodeRole).toUInt()));
        accept();
    });
    fillGrid();
}

int RVSymbolDialog::block() const
{
    return blockBox_->currentData().toInt();
}

void RVSymbolDialog::setBlock(int block)
{
    // A block the combo does not offer is ignored and the shown block stays.
    const int index = blockBox_->findData(block);
    if (index >= 0)
        blockBox_->setCurrentIndex(index);
}

std::vector<char32_t> RVSymbolDialog::characters() const
{
    std::vector<char32_t> out;
    // The last row may be only partly filled; its empty cells have no item and are skipped.
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            if (const QTableWidgetItem *item = grid_->item(r, c))
                out.push_back(char32_t(item->data(kCodeRole).toUInt()));
    return out;
}

bool RVSymbolDialog::choose(char32_t c)
{
    // A character the font lacks, or one outside every known block, clears the current cell, and
    // the currentItemChanged handler then resets chosen_ to 0.
    if (!insertable(c, raw_) || unicodeBlockOf(c) < 0) {
        grid_->setCurrentItem(nullptr);
        return false;
    }
    // If this changes the block, currentIndexChanged refills the grid first, so the search below
    // runs over that block's cells.
    setBlock(unicodeBlockOf(c));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int col = 0; col < kColumns; ++col)
            if (QTableWidgetItem *item = grid_->item(r, col); item && char32_t(item->data(kCodeRole).toUInt()) == c) {
                grid_->setCurrentItem(item);
                grid_->scrollToItem(item);
                return true;
            }
    return false;
}

QString RVSymbolDialog::code() const
{
    // Hex with at least four digits, upper-cased: 169 gives U+00A9 and 0x1F600 gives U+1F600.
    return chosen_ ? QStringLiteral("U+%1").arg(uint(chosen_), 4, 16, QLatin1Char('0')).toUpper() : QString();
}

void RVSymbolDialog::fillGrid()
{
    // clearContents deletes the items but keeps the row count, which is reset below.
    grid_->clearContents();
    grid_->setCurrentItem(nullptr);
    const int b = block();
    std::vector<char32_t> shown;
    // An index outside unicodeBlocks() leaves the grid empty.
    if (b >= 0 && std::size_t(b) < unicodeBlocks().size()) {
        const RVUnicodeBlock &block = unicodeBlocks()[std::size_t(b)];
        for (char32_t c = block.first; c <= block.last; ++c)
            if (insertable(c, raw_))
                shown.push_back(c);
    }
    QFont cellFont = font_;
    cellFont.setPointSize(14);
    // Rounds up: 95 characters give (95 + 15) / 16 = 6 rows, the last holding 15.
    grid_->setRowCount(int((shown.size() + kColumns - 1) / kColumns));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto *item = new QTableWidgetItem(text(shown[i]));
        item->setData(kCodeRole, uint(shown[i]));
        item->setFont(cellFont);
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(QStringLiteral("U+%1").arg(uint(shown[i]), 4, 16, QLatin1Char('0')).toUpper());
        // Row-major placement: the 17th character (i = 16) goes to row 1, column 0.
        grid_->setItem(int(i / kColumns), int(i % kColumns), item);
    }
    // A new block starts with nothing chosen, so Insert stays disabled until a cell is chosen.
    chosen_ = 0;
    showChosen();
}

void RVSymbolDialog::showChosen()
{
    preview_->setText(chosen_ ? text(chosen_) : QString());
    // With nothing chosen the code label shows a dash and Insert is disabled.
    code_->setText(chosen_ ? code() : QStringLiteral("—"));
    insert_->setEnabled(chosen_ != 0);
}
