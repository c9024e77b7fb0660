#pragma once
// The outer height of a window, by which the panel and its pages stack their parts.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

namespace toolspanel {

// The height of the window's rectangle; 0 for no window or one whose window is not made.
inline int WindowHeight(const CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return 0;
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.Height();
}

}
