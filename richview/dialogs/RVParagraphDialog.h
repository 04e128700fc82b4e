#pragma once
// The paragraph dialog: alignment, indents, spacing and line spacing; keeping lines together and
// with the next paragraph, a page break before; tab stops; a preview. It opens showing what the
// selected paragraphs share and changes only what the user set.

#include "RVFieldSet.h"
#include "RVParaStyleDialog.h"

class QComboBox;
class RVParagraphPreview;
class RVTabStopsPage;

class RVParagraphDialog : public RVParaStyleDialog
{
    Q_OBJECT
public:
    // `selection`: the attributes the selected paragraphs share.
    RVParagraphDialog(const RVParaAttributes &selection, QWidget *parent);

    RVParaStyle appliedTo(RVParaStyle style) const override;
    bool changesAnything() const override;

    // Every attribute the dialog shows a value of (tab stops when the paragraphs share them).
    RVParaAttributes showing() const;
    std::vector<RVTab> tabStops() const;

    // The fields, set as the user would set them. Indents and spacing are in pixels, line spacing
    // in percent of a single line.
    void setAlignment(RVAlignment alignment);
    void setLeftIndent(int pixels);
    void setRightIndent(int pixels);
    void setFirstIndent(int pixels);
    void setSpaceBefore(int pixels);
    void setSpaceAfter(int pixels);
    void setLineSpacing(int percent);
    void setKeepLinesTogether(bool on);
    void setKeepWithNext(bool on);
    void setPageBreakBefore(bool on);
    void setTabStop(const RVTab &tab);
    void clearTabStop(int position);
    void clearAllTabStops();

private:
    QWidget *indentsPage();
    QWidget *flowPage();
    void bindLineSpacing();

    RVFieldSet<RVParaStyle> fields_;
    QComboBox *alignment_ = nullptr, *lineSpacing_ = nullptr;
    RVOptionalSpinBox *left_ = nullptr, *right_ = nullptr, *first_ = nullptr, *before_ = nullptr, *after_ = nullptr,
                      *lineSpacingPercent_ = nullptr;
    QCheckBox *keepLines_ = nullptr, *keepWithNext_ = nullptr, *pageBreak_ = nullptr;
    RVTabStopsPage *tabs_ = nullptr;
    RVParagraphPreview *preview_ = nullptr;
};
