#pragma once
// A DC on a window's client area for the object's lifetime (GetDC, then ReleaseDC); a null
// window gives a DC of the screen. When the window gives no DC, m_hDC stays null and drawing
// through it does nothing.
#include "platform/mfc/core/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
