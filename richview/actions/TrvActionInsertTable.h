#pragma once
// Table > Insert Table: the new table's size, width and borders from a dialog, the table in place of
// the selection. The same action offers a grid of cells to pick the size from for a tool button
// (gridMenu): the picked table gets the width and borders the dialog was last accepted with.

#include "RVTableEditing.h"
#include "TrvAction.h"

#include <memory>

class QMenu;
class RVTableGridPicker;

class TrvActionInsertTable : public TrvAction
{
    Q_OBJECT
public:
    TrvActionInsertTable(RVActionContext &context, QObject *parent);
    ~TrvActionInsertTable() override;

    void execute() override;
    void update() override;

    // The drop-down for a tool button, holding the grid; a pick closes it and inserts the table.
    QMenu *gridMenu() const { return menu_.get(); }
    RVTableGridPicker *gridPicker() const { return picker_; }

private:
    void insert(const rvtable::RVNewTable &table);

    rvtable::RVNewTable last_;
    std::unique_ptr<QMenu> menu_;
    RVTableGridPicker *picker_;
};
