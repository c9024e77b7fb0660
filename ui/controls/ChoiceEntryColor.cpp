#include "ui/controls/ChoiceEntryColor.h"

#include "ui/controls/CChoicePopupMenu.h"

#include <algorithm>

void TakeChoiceEntryColor(CChoicePopupMenu*& menu, bool ownKind, int index, std::wstring& text, bool& hasColor,
                          COLORREF& color)
{
    hasColor = false;
    color = 0;
    if (menu != nullptr && ownKind) {
        hasColor = menu->GetItemColor(index, color);
        return;
    }
    menu = nullptr;
    text.clear();
}

CSize ColoredEntryTextExtent(CSize text, bool hasColor, bool hasText)
{
    if (!hasColor || !hasText)
        return text;
    const int square = std::min(static_cast<int>(0.9 * text.cy), static_cast<int>(text.cx));
    return CSize(text.cx + square, text.cy);
}
