#pragma once
// How RTF says a list level's marker (\leveltext: a length, then text in which the characters 0 … 8
// stand for the numbers of the levels; \levelnumbers: where those characters are) and which list
// style each list of a file gets.

#include "RVStyle.h"

#include <QByteArray>
#include <QString>
#include <map>

namespace rtflists {

// Fills the marker of level `levelNo`, whose kind is set, from its \leveltext as read (empty when the
// file gave none). A text that shows nothing leaves the level without a marker; one that shows the
// numbers of other levels becomes the level's number text; \levelnfc255 levels ("no number") keep
// only their text.
void readLevelText(RVListLevel &level, int levelNo, bool noNumber, const QString &levelText);

struct LevelText {
    QString text;       // without the length; characters 0 … 8 for the levels' numbers
    QByteArray numbers; // \levelnumbers: the 1-based places of those characters
};
// A bullet level's text as \leveltext can hold it: at most 255 characters, none of them taken for a
// number's place. The paragraph's \listtext says the same.
QString bulletLevelText(const RVListLevel &level);
// The \leveltext and \levelnumbers of a numbered level.
LevelText numberedLevelText(const RVListLevel &level, int levelNo);

// List styles for the lists of a file: equal definitions under different \listid are separate lists
// whose numbers go on separately, so each list id keeps a list style of its own; a list style of
// the sheet (or one another id made) is shared only by equal definitions of the same id.
class ListStyleClaims
{
public:
    // The list style for list `listId` defined as `style`; -1 when the sheet may grow no further.
    int styleFor(TRVStyle &sheet, int listId, const RVListStyle &style, std::size_t maxStyles);

private:
    std::map<int, int> owner_; // list style → the list id that made it or took it
};

} // namespace rtflists
