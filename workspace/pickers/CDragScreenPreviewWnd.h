#pragma once
// The floating, half-transparent picture of a screen that follows the pointer while the user
// drags a screen sideways in a screen picture: only the frames of the screen and its segments.
// It never takes the activation and lets the mouse through to the window below.
//
// The owner makes the object with a filler of the frames, sets the optional fields, calls
// Create, MoveTo and ShowWindow (SW_SHOWNOACTIVATE), calls MoveTo on every mouse move, and at
// the end destroys the window and deletes the object.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDragScreenPreviewWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Frame types: a screen's frame and a segment's; the others (a view cell's) are not drawn.
    static constexpr std::int32_t kScreenFrame = 1;
    static constexpr std::int32_t kSegmentFrame = 2;
    // The constant alpha of the picture.
    static constexpr BYTE kAlpha = 200;

    struct Frame {
        CRect rect;
        std::int32_t type = 0;
    };
    using Frames = std::vector<Frame>;
    // Fills the frame list, in the source control's client coordinates.
    using Filler = std::function<void(Frames& frames)>;

    // Calls `filler` once (when given) to fill the frame list; the filler is not kept.
    explicit CDragScreenPreviewWnd(const Filler& filler);
    ~CDragScreenPreviewWnd() override;

    // Makes the window for the screen rectangle `screen` grabbed at `press` (both in the source
    // control's client coordinates): a pop-up one pixel larger than the screen on every side,
    // with the frames moved into its own coordinates.
    BOOL Create(const RECT& screen, POINT press);
    // Puts the window so that the grab offset lies under `point` (screen coordinates), without
    // activating it.
    void MoveTo(POINT point) const;

    // Escape posts the escape message to the escape target when both are set; the message goes
    // on to the base in every case.
    BOOL PreTranslateMessage(MSG* message) override;

    const CPoint& GetGrabOffset() const { return m_grabOffset; }
    const Frames& GetFrames() const { return m_frames; }

    // Set by the owner after construction: the message posted on Escape (0: none) and the
    // window that gets it (null: none).
    UINT m_escapeMessage = 0;
    HWND m_escapeTarget = nullptr;
    // Every frame drawn white.
    bool m_whiteFrames = false;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);

private:
    CPoint m_grabOffset;
    Frames m_frames;
};
