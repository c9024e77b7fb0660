#pragma once
// The flat-window part a top-level window adds as a second base: the flags its frame was made
// with and the geometry of the thin border and the caption it draws instead of the system frame.
// All sizes are pixels at the interface scale of the class library's global data.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

class CWnd;

// Which of the four border strips a flat frame draws, and how wide each is.
struct FlatBorderSides {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the parts of a flat caption lie, in window coordinates. Absent parts are empty.
struct FlatCaptionLayout {
    CRect visible;
    FlatBorderSides sides;
    CRect caption;
    CRect minimize;
    CRect maximize;
    CRect close;
    CRect icon;
    // Between the icon (or the caption's left edge) and the leftmost button position.
    CRect title;
    int buttonWidth = 0;
    bool hasMinimize = false;
    bool hasMaximize = false;
};

class CFlatWindow : public CFlatWindowShadowOwner {
public:
    // The caption height in unscaled pixels that stands for "by the kind of window".
    static constexpr int kDefaultCaptionHeight = -1;

    CFlatWindow() = default;
    ~CFlatWindow() override = default;
    CFlatWindow(const CFlatWindow&) = delete;
    CFlatWindow& operator=(const CFlatWindow&) = delete;

    bool IsSizable() override { return m_sizable; }

    virtual CWnd* GetParentWindow();
    virtual CWnd* GetOwnerWindow();
    virtual bool IsDarkCaption() = 0;
    virtual int GetBorderSize();
    virtual int GetCaptionHeight(DWORD style);
    virtual SIZE GetFrameSize(DWORD style);
    virtual CRect GetVisibleRect(SIZE windowSize, DWORD style, DWORD exStyle);
    virtual FlatBorderSides GetBorderSides(DWORD style, DWORD exStyle);

    // The caption's parts for a window of that size and style whose client area starts
    // `clientTop` pixels below the window's top; the icon square only when it has an icon.
    FlatCaptionLayout GetCaptionLayout(SIZE windowSize, DWORD style, DWORD exStyle, int clientTop, bool hasIcon);

    // In unscaled pixels; kDefaultCaptionHeight gives the height by the kind of window.
    void SetCaptionHeight(int height) { m_captionHeight = height; }
    int GetCaptionHeightSetting() const { return m_captionHeight; }
    bool IsFlatFrame() const { return m_flat; }
    bool HasFlatCaption() const { return m_hasCaption; }
    bool IsBordered() const { return m_bordered; }
    bool IsToolWindowFrame() const { return m_toolWindow; }

protected:
    int m_captionHeight = kDefaultCaptionHeight;
    bool m_flat = false;
    bool m_hasCaption = false;
    bool m_sizable = false;
    bool m_bordered = false;
    bool m_toolWindow = false;
};
