#pragma once
// The invisible parent of a skinned list: the scrolled-control wrapper hosting a list view. It
// takes the list's place, rectangle and Z order among its siblings, paints the border, lays the
// list out so that the list's own scroll bars never show, shows two skinned bars in their place
// with a corner box between them, keeps the bars in step with the list and forwards the list's
// commands and notifications to the real parent. The list answers WM_NCCALCSIZE with 0 while
// wrapped; the list view still sets WS_HSCROLL and WS_VSCROLL when it needs to scroll, and those
// two bits are what the wrapper reads.
//
// Unlike the other kinds, the list keeps its place while the wrapper's size stays (a trip to the
// full client rectangle and back would repaint it at every tick of the timer), scrolls by
// LVM_SCROLL in pixels, and writes a skinned bar only when its state differs.
//
// The list's notifications, and those of its header that the list passes on, reach the parent
// with the wrapper's id as wParam and the sender's own record, which names the sender: the
// parent's object offers them to the sender's object first, as it does for any control, so the
// list's reflected handlers see them once.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CScrolledControlWrapper.h"

class CListCtrl;

class CListCtrlWrapper : public CScrolledControlWrapper {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The list's vertical bar has a child id of its own.
    static constexpr UINT kVerticalBarId = 99;
    // What a horizontal arrow of the skinned bar scrolls, in pixels; a vertical one scrolls a row.
    static constexpr int kHorizontalLine = 10;

    // The square between the two bars: it only fills itself with the window background.
    using CBottomRightRectWnd = CScrolledControlWrapper::CBottomRightRectWnd;

    // `list` is the list object this wrapper is a member of and outlives it. `wrappedFlag`, when
    // given, is the list's own flag that says it lives inside a wrapper; Attach sets it.
    explicit CListCtrlWrapper(CListCtrl* list, bool* wrappedFlag = nullptr);
    ~CListCtrlWrapper() override;

    // Builds the wrapper round its existing list window, or the list inside the existing wrapper
    // window; nothing when both windows already exist.
    void Attach();
    // Places the list, the bars and the corner box; moves and repaints nothing when no rectangle
    // and no bar visibility changed.
    void RecalcLayout();
    void Layout() override;
    // Copies the list's scroll state into the skinned bars, each written only when it differs.
    void SyncScrollBars() override;
    // The list's own LVM_ENSUREVISIBLE, then, unless partial visibility is acceptable, the item
    // scrolled out from under the skinned horizontal bar. Answers the list's default answer.
    LRESULT EnsureVisible(int item, BOOL partialOk);

protected:
    [[nodiscard]] BOOL CreateHosted(DWORD style, const CRect& rect, UINT id) override;
    HFONT GetFallbackFont() const override;
    void OnWrapLaidOut() override;
    // A disabled list's border rings take the surface colour behind it.
    COLORREF GetBorderInnerColor() override;
    // Layout first for the notifications that change what the list holds.
    LRESULT ForwardNotify(WPARAM wParam, LPARAM lParam) override;

    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnVScroll(UINT code, UINT position, HWND bar);

private:
    // The skinned bar's scrolling turned into LVM_SCROLL on the list.
    void ScrollFromBar(bool horizontal, UINT code);

    CListCtrl* m_list; // The list object owns this wrapper as a member.
};
