/*
 * Widens an entry's text extent to make room for its colour square.
 */
#include "ui/controls/ChoiceEntryColor.h"

#include <algorithm>

CSize ColoredEntryTextExtent(CSize text, bool hasColor, bool hasText)
{
    if (!hasColor || !hasText)
        return text;
    // Text 100 by 20 gives 18; text 5 by 20 gives 5.
    const int square = std::min(static_cast<int>(0.9 * text.cy), static_cast<int>(text.cx));
    return CSize(text.cx + square, text.cy);
}
