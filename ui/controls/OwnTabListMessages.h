#pragma once
// What the program's tab strips that keep their own list of tabs answer alike: the text a tab
// record brings, a tab copied out into a caller's record, the hit test over the tab rectangles
// and the selection notifications to the parent.
#include "platform/controls/TabMessages.h"
#include "platform/mfc/core/CRect.h"

#include <string>
#include <string_view>

class CWnd;

namespace ui {

// The record's text: empty without TCIF_TEXT, for a null text or for the text-callback marker,
// which a strip that owns its texts has nothing to ask back for.
std::wstring TabRecordText(const TCITEMW& item);

// Fills what the record's mask asks for: no image, the parameter, and at most cchTextMax - 1
// characters of the text with their terminating zero (nothing for a null text or cchTextMax <= 0).
void CopyTabRecord(std::wstring_view text, LPARAM param, TCITEMW& item);

// The lowest index whose rectangle holds the point, with TCHT_ONITEM; -1 with TCHT_NOWHERE; -1
// and nothing written for a null record. `rectOf(i)` answers tab i's rectangle.
template <class RectOf>
int HitTestTabRects(int count, RectOf rectOf, TCHITTESTINFO* info)
{
    if (info == nullptr)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (CRect(rectOf(i)).PtInRect(info->pt)) {
            info->flags = TCHT_ONITEM;
            return i;
        }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
}

// Sends WM_NOTIFY with the strip's window, control identifier and `code` to its parent; 0
// without a parent.
LRESULT NotifyTabParent(CWnd& strip, UINT code);

}
