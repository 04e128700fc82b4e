#pragma once
// Table Properties: the table's width, alignment, border, cell spacing, padding and background; the
// height of the selected cells' rows; the selected cells' background, four borders, vertical
// alignment and width. Values the selection does not share show nothing and stay as each has them.

#include "RVFieldSet.h"
#include "RVTableProperties.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QTabWidget;
class RVDialogRunner;

class RVTablePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Side { Left, Top, Right, Bottom };

    // The attributes the table, the selected cells' rows and the selected cells share.
    RVTablePropertiesDialog(RVDialogRunner &dialogs, const RVTableAttributes &table, const RVRowAttributes &rows,
                            const RVCellAttributes &cells, QWidget *parent);

    // What the user set.
    RVTableAttributes tableEdited() const { return table_.edited(); }
    RVRowAttributes rowEdited() const { return row_.edited(); }
    RVCellAttributes cellEdited() const { return cell_.edited(); }
    // What the fields show.
    RVTableAttributes tableShowing() const { return table_.showing(); }
    RVCellAttributes cellShowing() const { return cell_.showing(); }

    // The fields, set as the user would set them; sizes in pixels (a percent for a table width in
    // percent).
    void setTableWidth(RVTableWidthType type, int width);
    void setTableAlignment(RVTableAlign align);
    void setTableBorder(int width, RVColor color);
    void setCellSpacing(int pixels);
    void setCellPadding(int pixels);
    void setTableBackColor(RVColor color);
    void setRowHeight(RVRowHeightType type, int pixels);
    void setCellBackColor(RVColor color);
    void setCellBorder(Side side, int width, RVColor color);
    void setCellVAlign(RVCellVAlign align);
    void setCellWidth(int pixels);
    // Shows the page (0 table, 1 row, 2 cell).
    void showPage(int page);

private:
    QWidget *tablePage(RVDialogRunner &dialogs);
    QWidget *rowPage();
    QWidget *cellPage(RVDialogRunner &dialogs);

    RVFieldSet<RVTableProps> table_;
    RVFieldSet<RVRowProps> row_;
    RVFieldSet<RVCellProps> cell_;
    QTabWidget *pages_ = nullptr;
    QComboBox *widthType_ = nullptr, *align_ = nullptr, *heightType_ = nullptr, *vAlign_ = nullptr;
    RVOptionalSpinBox *width_ = nullptr, *borderWidth_ = nullptr, *spacing_ = nullptr, *padding_ = nullptr,
                      *height_ = nullptr, *cellWidth_ = nullptr;
    RVOptionalSpinBox *sideWidth_[4] = {};
    RVColorButton *borderColor_ = nullptr, *backColor_ = nullptr, *cellBackColor_ = nullptr;
    RVColorButton *sideColor_[4] = {};
};
