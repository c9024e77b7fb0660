#pragma once
// What the entries of coloured and graphic choice popups share: the room a colour square takes
// beside an entry's text.
#include "platform/mfc/core/CRect.h"

// The extent of an entry text `text` wide and high: with a colour and a text, widened by the
// square, which is as wide as 0.9 of the text height but never wider than the text.
CSize ColoredEntryTextExtent(CSize text, bool hasColor, bool hasText);
