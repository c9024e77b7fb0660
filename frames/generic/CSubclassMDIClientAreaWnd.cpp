#include "frames/generic/CSubclassMDIClientAreaWnd.h"

LRESULT CSubclassMDIClientAreaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}
