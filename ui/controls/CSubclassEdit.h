#pragma once
// The flat frame of edit windows with a client edge, drawn into their non-client area from the
// "EDIT_EDGE_METRO" style (or its dark-look variant) in one of four looks: normal, hot (pointer
// over the window), focused, read-only (disabled or ES_READONLY). Attached to any existing edit:
// dialogs, combo boxes and CEditEx use it. An up-down control that names itself in the edit's
// "BUDDY_UPDOWN_HWND" property continues the frame around itself; the edit leaves that side open
// and has the buddy repaint whenever the frame's look changes.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "ui/controls/CSubclassWnd.h"

class CSubclassEdit : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The property an up-down control sets on its buddy edit, holding the up-down's handle.
    static constexpr const wchar_t* kBuddyProperty = L"BUDDY_UPDOWN_HWND";
    // Frame colours without the style, by look (COLORREF); the rings inside the outline take
    // the edit's background.
    static constexpr COLORREF kPlainReadOnlyFrame = 0xAFAFAF;
    static constexpr COLORREF kPlainFocusedFrame = 0xE7CFB5;
    static constexpr COLORREF kPlainHotFrame = 0xEDDAC5;
    static constexpr COLORREF kPlainNormalFrame = 0xE6DFDB;

    CSubclassEdit() = default;
    ~CSubclassEdit() override;

    // The edit subclass of `window`, made (auto-deleting) when the window has none yet. A caller
    // that keeps the object as its own clears the auto-delete flag. Null when none can be made.
    static CSubclassEdit* Subclass(HWND window);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The background of the edit (forStatic: as a read-only or disabled edit), as the parent's
    // answer to WM_CTLCOLOREDIT or WM_CTLCOLORSTATIC gives it: the colour of a solid brush, else
    // white.
    virtual COLORREF GetBackgroundColor(HDC dc, bool forStatic);

    // Paints the frame within `region` (screen coordinates; the value 1: the whole window), then
    // lets the default non-client painting draw the rest (scroll bars) inside the border.
    LRESULT DrawFrame(HRGN region);

    bool IsHot() const { return m_hot; }
    bool IsFocused() const { return m_focused; }
    // The look's state index of the style: 0 normal, 1 hot, 2 focused, 3 read-only.
    int FrameState() const;
    // The same for any edit window whose frame is `focused` and `hot`: what a neighbour that
    // continues the frame (an up-down buddy) draws.
    static int FrameStateOf(HWND edit, bool focused, bool hot);

private:
    // The up-down control named by the buddy property, null when it names no window.
    HWND Buddy() const;
    // Whether `client` (client coordinates) lies in the window; decided as the hot flag.
    bool IsOverWindow(POINT client) const;
    // Sets the hot flag; on a change repaints the frame, has the buddy repaint and tells a
    // "ComboBox" parent where the pointer is (`client`, client coordinates).
    void SetHot(bool hot, POINT client);
    // The frame and the buddy repainted after a change of look.
    void RefreshLook();
    // Renews the leave tracking after a move; `inClient` for a move over the client area.
    void TrackLeave(bool inClient) const;

    bool m_hot = false;
    bool m_focused = false;
    // What the default non-client painting got last (screen coordinates); null before.
    platform::GdiHandle<HRGN> m_innerRegion;
};
