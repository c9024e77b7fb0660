// The tab records and notifications of the strips that keep their own tabs.
#include "ui/controls/OwnTabListMessages.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

namespace ui {

std::wstring TabRecordText(const TCITEMW& item)
{
    // The callback marker is a special pointer value with no text behind it, so it must be ruled
    // out before pszText is read below.
    if ((item.mask & TCIF_TEXT) == 0 || item.pszText == nullptr || item.pszText == LPSTR_TEXTCALLBACKW)
        return {};
    return item.pszText;
}

void CopyTabRecord(std::wstring_view text, LPARAM param, TCITEMW& item)
{
    if ((item.mask & TCIF_IMAGE) != 0)
        item.iImage = -1;
    if ((item.mask & TCIF_PARAM) != 0)
        item.lParam = param;
    if ((item.mask & TCIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        // One place is kept for the terminating zero: cchTextMax = 4 copies at most 3 characters,
        // and 1 gives an empty string. The test above keeps 0 out, which would wrap to a huge size
        // here.
        const std::size_t count = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(text.begin(), count, item.pszText);
        item.pszText[count] = L'\0';
    }
}

LRESULT NotifyTabParent(CWnd& strip, UINT code)
{
    NMHDR header{};
    header.hwndFrom = strip.m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(strip.GetDlgCtrlID());
    header.code = code;
    const HWND parent = ::GetParent(strip.m_hWnd);
    if (parent == nullptr)
        return 0;
    // Sent rather than posted, because the header lives on this stack frame and the parent's
    // answer is the return value.
    return ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}
