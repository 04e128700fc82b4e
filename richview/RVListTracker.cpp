/*
 * Reads a paragraph's list style and level from its list format; a paragraph outside any list, or
 * in a list without a style number, gets listNo -1.
 */
#include "RVListTracker.h"

#include "RVStyle.h"

#include <QTextBlock>

RVListPlace listPlaceOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    const QTextListFormat f = list->format();
    if (!f.hasProperty(rvprop::ListStyleNo))
        return {};
    return {f.intProperty(rvprop::ListStyleNo), f.intProperty(rvprop::ListLevel)};
}
