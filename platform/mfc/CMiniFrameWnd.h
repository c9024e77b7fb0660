#pragma once
// A small frame: an owned pop-up tool window without a caption that is never activated. The
// class library's popup menus are made of it.
#include "platform/mfc/CFrameWnd.h"

class CMiniFrameWnd : public CFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMiniFrameWnd();

    // Owned by `parentWnd`'s top-level window (none without one); WS_CHILD and the caption
    // bits of `style` are dropped. `id` is kept as the frame's help id.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                CCreateContext* context = nullptr) override;

    // Never activated by a click.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
