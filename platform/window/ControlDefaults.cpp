#include "platform/window/ControlDefaults.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowTree.h"

#include <mutex>
#include <optional>
#include <shared_mutex>

namespace platform {

namespace {

constexpr WORD kCueFlags = UISF_HIDEFOCUS | UISF_HIDEACCEL;

WORD CuesOf(HWND window)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return 0;
    std::shared_lock guard(WindowLock());
    return record->uiState;
}

// The cues after `action` (UIS_SET, UIS_CLEAR) on `flags`; none for an unknown action.
std::optional<WORD> ChangedCues(WORD cues, WORD action, WORD flags)
{
    flags &= kCueFlags;
    switch (action) {
    case UIS_SET: return static_cast<WORD>(cues | flags);
    case UIS_CLEAR: return static_cast<WORD>(cues & ~flags);
    default: return std::nullopt;
    }
}

// UIS_INITIALIZE becomes UIS_CLEAR: the cues show from the start (see WindowRecord::uiState).
WORD ActionOf(WPARAM wParam)
{
    const WORD action = LOWORD(static_cast<DWORD_PTR>(wParam));
    return action == UIS_INITIALIZE ? UIS_CLEAR : action;
}

}

bool DefaultControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_QUERYUISTATE:
        result = CuesOf(window);
        return true;
    case WM_UPDATEUISTATE: {
        // The window takes the change, then passes it to each of its children.
        const auto changed = ChangedCues(CuesOf(window), ActionOf(wParam), HIWORD(static_cast<DWORD_PTR>(wParam)));
        result = 0;
        if (!changed)
            return true;
        if (const auto record = LookUpWindow(window)) {
            std::unique_lock guard(WindowLock());
            record->uiState = *changed;
        }
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, WM_UPDATEUISTATE, wParam, 0);
        return true;
    }
    case WM_CHANGEUISTATE: {
        // The request climbs to the top-level window, which updates its tree when the cues change.
        result = 0;
        const auto changed = ChangedCues(CuesOf(window), ActionOf(wParam), HIWORD(static_cast<DWORD_PTR>(wParam)));
        if (!changed)
            return true;
        const auto record = LookUpWindow(window);
        HWND parent = nullptr;
        if (record) {
            std::shared_lock guard(WindowLock());
            parent = record->parent;
        }
        if (parent != nullptr)
            SendMessageW(parent, WM_CHANGEUISTATE, wParam, 0);
        else if (*changed != CuesOf(window))
            SendMessageW(window, WM_UPDATEUISTATE, wParam, 0);
        return true;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // Text fields and lists sit on the window colour; everything else on the button face.
        const bool onWindow = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        const int background = onWindow ? COLOR_WINDOW : COLOR_BTNFACE;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        return true;
    }
    default:
        return false;
    }
}

}
