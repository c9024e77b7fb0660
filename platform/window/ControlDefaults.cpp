#include "platform/window/ControlDefaults.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/ControlMessages.h"

namespace platform {

bool DefaultControlProcedure(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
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
