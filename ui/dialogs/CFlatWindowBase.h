#pragma once
// The message handling of the flat frame, added to a window class T: the frame is computed,
// hit-tested and painted by the window itself, its caption buttons are tracked here, and a
// maximised window fills the work area of its monitor. Whether a window is flat is decided at
// WM_CREATE: only top-level windows with a sizing frame or a border, and only while the settings
// want flat windows.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/dialogs/CFlatCaptionIcon.h"
#include "ui/dialogs/CFlatWindow.h"

#include <memory>
#include <type_traits>

class CDialog;
class CFlatCaptionPainter;
class CFlatWindowCaptionDrawer;

// The registered messages of the flat frame; their numbers are the same in every window.
UINT FlatWindowInitialUpdateMessage();
UINT ChangeVisualManagerMessage();

template <class T>
class CFlatWindowBase : public T, public CFlatWindow {
public:
    // The caption buttons, as the hot and pressed state name them.
    static constexpr int kNoButton = 0;
    static constexpr int kMinimizeButton = 1;
    static constexpr int kMaximizeButton = 2;
    static constexpr int kCloseButton = 3;
    // The hit codes of the caption buttons, which the window tracks itself and answers to the
    // system as HTCAPTION.
    static constexpr LRESULT kMinimizeHit = 8;
    static constexpr LRESULT kMaximizeHit = 9;
    static constexpr LRESULT kCloseHit = 20;
    // The frame is recalculated ten more times at this interval after the first update, since
    // some windows finish their layout only after they were shown.
    static constexpr UINT_PTR kRefreshTimerId = 0x55495746;
    static constexpr UINT kRefreshInterval = 500;
    static constexpr int kRefreshTicks = 10;
    // The caption colour by the look.
    static constexpr COLORREF kCaptionColorByLook = static_cast<COLORREF>(-1);

    explicit CFlatWindowBase(CWnd* parentWnd = nullptr);
    CFlatWindowBase(UINT templateId, CWnd* parentWnd) requires std::is_base_of_v<CDialog, T>;
    CFlatWindowBase(LPCWSTR templateName, CWnd* parentWnd) requires std::is_base_of_v<CDialog, T>;
    ~CFlatWindowBase() override;
    CFlatWindowBase(const CFlatWindowBase&) = delete;
    CFlatWindowBase& operator=(const CFlatWindowBase&) = delete;

    using T::GetWindow;
    CWnd* GetWindow() override { return this; }
    bool IsDarkCaption() override { return false; }

    // The "FlatWindow" setting and whether this window wants the flat frame.
    virtual bool IsFlat();
    // The window region for a window of that size: the whole window when maximised, else the
    // visible rectangle.
    virtual void UpdateWindowRegion(SIZE windowSize);
    // Gives up the flat frame when the settings do not want it.
    virtual void ApplyFlatSettings();

    // kCaptionColorByLook: white, or the dark caption colour.
    void SetCaptionColor(COLORREF color) { m_captionColor = color; }
    COLORREF GetCaptionColor() const { return m_captionColor; }
    // The icon group of the resource module drawn in the caption when no small icon was set;
    // -1: none.
    void SetCaptionIconResource(int resourceId) { m_icon.SetResourceId(resourceId); }
    int GetCaptionIconResource() const { return m_icon.GetResourceId(); }

    int GetHotButton() const { return m_hotButton; }
    int GetPressedButton() const { return m_pressedButton; }
    // Whether the frame is active, with or without the flat frame.
    bool IsCaptionActive() const { return m_activeCaption; }
    bool IsFlatWanted() const { return m_flatWanted; }
    int GetRefreshCount() const { return m_refreshCount; }
    HICON GetSmallIcon() const { return m_icon.GetSmallIcon(); }
    // The caption's parts as the window is now, in window coordinates.
    FlatCaptionLayout GetCurrentCaptionLayout();
    // The narrowest window width that shows the whole caption text beside the caption icon and
    // the caption buttons; 0 for a window without a flat caption.
    int GetCaptionMinWidth();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Whether the system menu's close item is disabled or greyed.
    bool IsCloseDisabled();
    void SetFlatWanted(bool wanted) { m_flatWanted = wanted; }

private:
    void Construct(CWnd* parentWnd);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT HitTest(POINT screen);
    bool OnSetCursor(LPARAM lParam);
    void OnNcMouseMove(LRESULT hit, POINT screen);
    bool OnNcLButtonDown(WPARAM hit, LPARAM lParam);
    bool OnLButtonUp(LPARAM lParam);
    bool OnNcLButtonDblClk(WPARAM hit);
    void OnNcRButtonDown(WPARAM hit);
    bool OnRButtonUp(LPARAM lParam);
    void OnCaptureChanged();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnWindowPosChanged(const WINDOWPOS* position);
    // Keeps the active state; only the flat frame is painted here, a system frame by default.
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    void OnNcPaint();
    void OnInitialUpdate();
    void OnRefreshTimer();
    void OnStyleChanging(WPARAM which, STYLESTRUCT* styles);
    void OnChangeVisualManager();
    void UpdateShadows(bool visible);
    void SetRenderingPolicy(bool flat);
    void RedrawFrame();
    int ButtonOfHit(LRESULT hit);
    bool IsMaximized() const;
    SIZE WindowSize() const;

    bool m_flatWanted = true;
    CWnd* m_parentWindow = nullptr;
    COLORREF m_captionColor = kCaptionColorByLook;
    CFlatWindowCaptionDrawer* m_captionDrawer = nullptr;
    // The small icon of WM_SETICON, or the one loaded from the icon resource.
    CFlatCaptionIcon m_icon;
    int m_hotButton = kNoButton;
    int m_pressedButton = kNoButton;
    // Owns the caption-button renderer and the title font.
    std::unique_ptr<CFlatCaptionPainter> m_painter;
    bool m_rightButtonTracking = false;
    LRESULT m_trackedHit = 0;
    bool m_updatePosted = false;
    bool m_created = false;
    int m_refreshCount = 0;
    UINT_PTR m_refreshTimer = 0;
    bool m_activeCaption = false;
    bool m_inLayout = false;
};

extern template class CFlatWindowBase<CWnd>;
