#pragma once
// The DC of a window's paint (BeginPaint when made, EndPaint when destroyed). Making one
// validates the update region. When the paint cannot begin (a window of another thread, a
// message-only window) m_hDC stays null and drawing through it does nothing.
#include "platform/mfc/core/CDC.h"
#include "platform/window/PaintFunctions.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
