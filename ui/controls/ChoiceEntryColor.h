#pragma once
// What the entries of coloured and graphic choice popups share: the colour they take from their
// menu, and the room a colour square takes beside an entry's text.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

#include <string>

class CChoicePopupMenu;

// The colour of an entry after the base copy found `menu` for it: the item's colour when the
// menu is of the entry's own kind (`ownKind`); else the entry keeps neither menu nor text, as an
// entry of a menu it cannot draw.
void TakeChoiceEntryColor(CChoicePopupMenu*& menu, bool ownKind, int index, std::wstring& text, bool& hasColor,
                          COLORREF& color);

// The extent of an entry text `text` wide and high: with a colour and a text, widened by the
// square, which is as wide as 0.9 of the text height but never wider than the text.
[[nodiscard]] CSize ColoredEntryTextExtent(CSize text, bool hasColor, bool hasText);
