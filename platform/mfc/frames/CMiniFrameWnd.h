#pragma once
// A small frame: an owned pop-up tool window that is never activated. Without WS_CAPTION it
// has no caption (the class library's popup menus and shadow windows are made of it); with
// WS_CAPTION it carries a small caption, as high as a tool window's, by which it is moved.
#include "platform/mfc/frames/CFrameWnd.h"

class CMiniFrameWnd : public CFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMiniFrameWnd();

    // Owned by `parentWnd`'s top-level window (none without one); WS_CHILD and WS_THICKFRAME
    // are dropped, WS_CAPTION asks for the small caption. `id` is kept as the frame's help id.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                CCreateContext* context = nullptr) override;
    // The same with extended styles of the caller's (for instance WS_EX_LAYERED); the frame is
    // always a tool window that is not activated. `parameter` is the creation context.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parentWnd, UINT id, LPVOID parameter = nullptr);
    using CFrameWnd::CreateEx;

    // Whether the frame carries the small caption.
    BOOL HasSmallCaption() const { return (GetStyle() & WS_CAPTION) == WS_CAPTION ? TRUE : FALSE; }

    // Never activated by a click. The caption row is the small one, as the default frame gives
    // every tool window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
