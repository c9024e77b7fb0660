#pragma once
// A DC on the whole window, frame included, for the object's lifetime (GetWindowDC, then
// ReleaseDC). When the window gives no DC, m_hDC stays null and drawing through it does nothing.
#include "platform/mfc/core/CDC.h"

class CWnd;

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
