#pragma once
// A map of the characters a font has, a block of Unicode at a time: the chosen character shown large
// with its code; Insert or a double click takes it.

#include <QDialog>
#include <QFont>
#include <QRawFont>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class RVSymbolDialog : public QDialog
{
    Q_OBJECT
public:
    RVSymbolDialog(const QFont &font, QWidget *parent);

    // The font whose characters the map shows.
    const QFont &mapFont() const { return font_; }
    // The blocks offered, as indexes of unicodeBlocks(): those the font has characters of.
    const std::vector<int> &blocks() const { return blocks_; }
    // The block shown (an index of unicodeBlocks()).
    int block() const;
    void setBlock(int block);
    // The characters of the block shown, in the order of the map.
    std::vector<char32_t> characters() const;

    // Chooses the character as a click on it does, showing its block; false (nothing chosen) when
    // the font lacks it.
    bool choose(char32_t c);
    // The character chosen; 0 for none.
    char32_t chosen() const { return chosen_; }
    // Its code as the dialog shows it: "U+00A9".
    QString code() const;

private:
    void fillGrid();
    void showChosen();

    QFont font_;
    QRawFont raw_;
    std::vector<int> blocks_;
    char32_t chosen_ = 0;
    QComboBox *blockBox_;
    QTableWidget *grid_;
    QLabel *preview_;
    QLabel *code_;
    QPushButton *insert_;
};
