#include "platform/mfc/docking/DockPaneWindowClass.h"

#include "platform/base/LastError.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

LPCWSTR DockPaneWindowClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"Afx:DockPane";
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? L"Afx:DockPane" : nullptr;
}
