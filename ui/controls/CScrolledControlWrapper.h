#pragma once
// The invisible parent of a scrolling control (list box, drag list box, tree): it takes the
// control's place, rectangle and Z order among its siblings, paints the border, lays the control
// out so that its own scroll bars never show, shows two skinned bars in their place with a corner
// box between them, keeps the bars in step with the control and forwards the control's commands
// and notifications to the real parent. The hosted control answers WM_NCCALCSIZE with 0 while
// wrapped (HandleHostedMessage does that for it); it still sets WS_HSCROLL and WS_VSCROLL when it
// needs to scroll, and those two bits are what the wrapper reads.
//
// The kinds differ in the class and style of a control made inside an existing wrapper, in how
// the corner box fills itself, in whether the control may leave part of the wrapper uncovered and
// in the vertical bar's id; each kind's wrapper is a class deriving from this. The list control's
// wrapper also lays out, scrolls and forwards in its own way, through the virtual steps below.
//
// The wrapper is the colour provider of the control it hosts and keeps every default answer.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <functional>
#include <optional>

class CScrolledControlWrapper : public CWnd, public CSkinnedControlColors {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Child ids inside the wrapper.
    static constexpr UINT kCornerBoxId = 97;
    static constexpr UINT kHorizontalBarId = 98;
    static constexpr UINT kVerticalBarId = 96;
    // Each tick copies scroll changes that no message reported into the bars (milliseconds).
    static constexpr UINT_PTR kSyncTimer = 1;
    static constexpr UINT kSyncPeriod = 200;

    // What the corner box between the two bars fills itself with.
    enum class CornerFill {
        ButtonFace,       // the class library's button-face brush
        WindowBackground, // the look's window background (bar face in the dark look)
    };

    // The square between the two bars: it shows only its background, filled as the kind asks,
    // and passes the focus on to the wrapper.
    class CBottomRightRectWnd : public CWnd {
    public:
        static const CRuntimeClass kRuntimeClass;
        const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
        QV_DECLARE_MESSAGE_MAP()

        explicit CBottomRightRectWnd(CornerFill fill) : m_fill(fill) {}

    protected:
        void OnPaint();
        BOOL OnEraseBkgnd(HDC dc);
        void OnSetFocus(HWND previous);

    private:
        CornerFill m_fill;
    };

    // What differs between the kinds of hosted control.
    struct HostedKind {
        // Window class and style of a control made inside a wrapper whose window came first.
        LPCWSTR className = nullptr;
        DWORD childStyle = 0;
        CornerFill cornerFill = CornerFill::WindowBackground;
        // The WM_CTLCOLOR* message the control asks its background brush with, when it may leave
        // part of the wrapper uncovered (a list box keeping to whole rows); 0 when it covers all.
        UINT colorMessage = 0;
        // The child id of the vertical skinned bar.
        UINT verticalBarId = kVerticalBarId;
    };

    // `hosted` is the control object this wrapper is a member of and outlives it. `wrappedFlag`,
    // when given, is the control's own flag that says it lives inside a wrapper; Wrap sets it.
    CScrolledControlWrapper(CWnd* hosted, const HostedKind& kind, bool* wrappedFlag = nullptr);
    ~CScrolledControlWrapper() override;

    // Builds the wrapper round its existing control window, or the control inside the existing
    // wrapper window; nothing when both windows already exist.
    void Wrap();
    // Places the control, the bars and the corner box; nothing unless all of them are windows.
    virtual void Layout();
    // Copies the control's scroll state into the skinned bars, or lays out when a bar's
    // visibility no longer matches the control's scroll-bar bits.
    virtual void SyncScrollBars();

    // The part of the hosted control's own WindowProc that the wrapper relies on: no non-client
    // area while wrapped, the control's own border while not, the bars kept in step after keys,
    // scrolls and wheel turns, and a repaint of an empty control scrolled sideways with its own
    // bar (`countMessage` answers the item count: LB_GETCOUNT, TVM_GETCOUNT). `callDefault` is
    // the control's handling without this step; `borderRegion` is the control's own. Nothing
    // for messages it leaves alone.
    std::optional<LRESULT> HandleHostedMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT countMessage,
                                               platform::GdiHandle<HRGN>& borderRegion,
                                               const std::function<LRESULT(UINT, WPARAM, LPARAM)>& callDefault);

    // The border of `window` (a wrapper, or a control painting its own) within `update` (screen
    // coordinates; 1 or null: the whole window): a frame line, then the rings inward in
    // `innerColor`. `borderRegion` receives the window inside the border, limited to the update
    // region, for the default non-client painting that may follow. Nothing without a border.
    static void PaintBorder(HWND window, HRGN update, COLORREF frameColor, COLORREF innerColor,
                            platform::GdiHandle<HRGN>& borderRegion);
    // The colours a wrapper's border takes for `window`: the look's frame and window colours.
    static COLORREF BorderFrameColor(CWnd* window);
    static COLORREF WindowBackgroundColor(CWnd* window);

    CWnd* GetHosted() const { return m_hosted; }
    CScrollBarEx& GetHorizontalBar() { return m_horizontalBar; }
    CScrollBarEx& GetVerticalBar() { return m_verticalBar; }
    CBottomRightRectWnd& GetCornerBox() { return m_cornerBox; }

protected:
    // Makes the hosted control as a child of this wrapper window, with the kind's class.
    [[nodiscard]] virtual BOOL CreateHosted(DWORD style, const CRect& rect, UINT id);
    // The font a control made inside the wrapper takes when the wrapper's parent has none.
    virtual HFONT GetFallbackFont() const;
    // Runs once Wrap has laid the control out, before the bars' timer starts.
    virtual void OnWrapLaidOut() {}
    // The colour of the border's rings inside its frame line.
    virtual COLORREF GetBorderInnerColor();
    // Passes the hosted control's notification on to the parent in the wrapper's name.
    virtual LRESULT ForwardNotify(WPARAM wParam, LPARAM lParam);

    bool WindowsExist() const;
    HWND HostedWindow() const;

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

    // What the layout gave out last, kept by every kind's layout.
    CRect m_clientRect; // last client rectangle of the wrapper; empty at first
    CRect m_listRect;   // last given to the control; empty at first

private:
    // The skinned bar's scrolling passed on to the hosted control as its own scroll message.
    void ScrollFromBar(bool horizontal, UINT code, UINT position);
    void DrawBorder(HRGN update);

    CWnd* m_hosted; // The control object owns this wrapper as a member.
    HostedKind m_kind;
    bool* m_wrappedFlag; // The control's own field; may be null.
    CScrollBarEx m_horizontalBar;
    CScrollBarEx m_verticalBar;
    CBottomRightRectWnd m_cornerBox;
    UINT_PTR m_timer = 0;
    platform::GdiHandle<HRGN> m_borderRegion;
};
