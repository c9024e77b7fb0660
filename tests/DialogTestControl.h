#pragma once
// The tests' stand-in for a dialog control: a window class that answers WM_GETDLGCODE with what
// the test sets for it and records the keys, characters and fonts it receives.
#include "platform/controls/DialogFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <map>
#include <vector>

namespace qvtest {

struct DialogControlEvent {
    HWND window;
    UINT message;
    WPARAM wParam;
};

// A text field's "select this range" (EM_SETSEL), which the dialog sends to fields it tabs into.
inline constexpr UINT kDialogTestSelectText = 0x00B1;

// Touched by the test's thread only.
struct DialogControlRecord {
    std::map<HWND, UINT> codes;              // WM_GETDLGCODE answers; 0 when absent
    std::vector<DialogControlEvent> events;  // WM_KEYDOWN, WM_CHAR, WM_SETFONT and EM_SETSEL
    int live = 0;                            // windows of the class that exist
};

inline DialogControlRecord& DialogControls()
{
    static DialogControlRecord record;
    return record;
}

inline LRESULT DialogTestControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogControlRecord& record = DialogControls();
    switch (message) {
    case WM_NCCREATE:
        ++record.live;
        break;
    case WM_NCDESTROY:
        --record.live;
        record.codes.erase(window);
        break;
    case WM_GETDLGCODE: {
        const auto found = record.codes.find(window);
        return found != record.codes.end() ? found->second : 0;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SETFONT:
    case kDialogTestSelectText:
        record.events.push_back({window, message, wParam});
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

inline LPCWSTR DialogTestControlClass()
{
    return WindowClassOnce(L"DialogTestControl", &DialogTestControlProcedure);
}

}
