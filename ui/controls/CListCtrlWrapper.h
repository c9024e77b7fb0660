#pragma once
// The invisible parent of a skinned list: it takes the list's place, rectangle and Z order among
// its siblings, paints the border, lays the list out so that the list's own scroll bars never
// show, shows two skinned bars in their place with a corner box between them, keeps the bars in
// step with the list and forwards the list's commands and notifications to the real parent.
// The list answers WM_NCCALCSIZE with 0 while wrapped; the list view still sets WS_HSCROLL and
// WS_VSCROLL when it needs to scroll, and those two bits are what the wrapper reads.
//
// The list's notifications reach the parent with the wrapper's id as wParam and the list's own
// record, which names the list: the parent's object offers them to the list's object first, as
// it does for any control, so the list's reflected handlers see them once.
//
// The wrapper is the colour provider of the list it hosts and keeps every default answer.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSkinnedControlColors.h"

class CListCtrl;

class CListCtrlWrapper : public CWnd, public CSkinnedControlColors {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Child ids inside the wrapper.
    static constexpr UINT kCornerBoxId = 97;
    static constexpr UINT kHorizontalBarId = 98;
    static constexpr UINT kVerticalBarId = 99;
    // Each tick copies scroll changes that no message reported into the bars (milliseconds).
    static constexpr UINT_PTR kSyncTimer = 1;
    static constexpr UINT kSyncPeriod = 200;
    // What a horizontal arrow of the skinned bar scrolls, in pixels; a vertical one scrolls a row.
    static constexpr int kHorizontalLine = 10;

    // The square between the two bars: it only fills itself with the window background.
    class CBottomRightRectWnd : public CWnd {
    public:
        static const CRuntimeClass kRuntimeClass;
        [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
        QV_DECLARE_MESSAGE_MAP()

    protected:
        void OnPaint();
        BOOL OnEraseBkgnd(HDC dc);
        void OnSetFocus(HWND previous);
    };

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
    // Copies the list's scroll state into the skinned bars, each written only when it differs.
    void SyncScrollBars();
    // The list's own LVM_ENSUREVISIBLE, then, unless partial visibility is acceptable, the item
    // scrolled out from under the skinned horizontal bar. Answers the list's default answer.
    LRESULT EnsureVisible(int item, BOOL partialOk);

    // The border of `window` (a wrapper, or a list painting its own) within `update` (screen
    // coordinates; 1 or null: the whole window): a frame line, then the rings inward in
    // `innerColor`. `borderRegion` receives the window inside the border, limited to the update
    // region, for the default non-client painting that may follow. Nothing without a border.
    static void PaintBorder(HWND window, HRGN update, COLORREF frameColor, COLORREF innerColor,
                            platform::GdiHandle<HRGN>& borderRegion);
    // The colours the wrapper's border takes for `window`: the look's frame and window colours.
    [[nodiscard]] static COLORREF BorderFrameColor(CWnd* window);
    [[nodiscard]] static COLORREF WindowBackgroundColor(CWnd* window);

    [[nodiscard]] CScrollBarEx& GetHorizontalBar() { return m_horizontalBar; }
    [[nodiscard]] CScrollBarEx& GetVerticalBar() { return m_verticalBar; }
    [[nodiscard]] CBottomRightRectWnd& GetCornerBox() { return m_cornerBox; }

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnVScroll(UINT code, UINT position, HWND bar);
    void OnSetFocus(HWND previous);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();

private:
    [[nodiscard]] bool WindowsExist() const;
    // The skinned bar's scrolling turned into LVM_SCROLL on the list.
    void ScrollFromBar(bool horizontal, UINT code);
    // The WM_NCPAINT of the wrapper: its border, and no default non-client painting.
    void DrawBorder(HRGN update);
    // Forwards the list's notification to the parent in the wrapper's name; layout first for
    // the notifications that change what the list holds.
    LRESULT ForwardNotify(WPARAM wParam, LPARAM lParam);

    CListCtrl* m_list;   // The list object owns this wrapper as a member.
    bool* m_wrappedFlag; // The list's own field; may be null.
    CScrollBarEx m_horizontalBar;
    CScrollBarEx m_verticalBar;
    CBottomRightRectWnd m_cornerBox;
    CRect m_listRect;   // last given to the list; empty at first
    CRect m_clientRect; // last client rectangle of the wrapper; empty at first
    UINT_PTR m_timer = 0;
    platform::GdiHandle<HRGN> m_borderRegion;
};
