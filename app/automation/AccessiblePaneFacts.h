#pragma once
// What the accessible panes read of a dockable pane: its visibility, docking and auto-hide state,
// its rectangles and caption, its floating mini frame and its caption buttons. The panes of the
// class library answer them from their own state; the mini frame's close button comes from the
// frame class that owns it, which registers its query at start-up.
#include "platform/base/Types.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"

#include <memory>
#include <optional>
#include <vector>

class CWnd;

// The mini frame a floating pane lies in.
struct PaneMiniFrameFacts {
    RECT windowRect{};   // screen coordinates
    int captionHeight = 0;
    // The frame's own close button relative to its window rectangle; none when the frame is of
    // a class that reports no such button.
    std::optional<RECT> closeButton;
};

class IAccessiblePaneFacts {
public:
    virtual ~IAccessiblePaneFacts() = default;

    // The pane's window is visible.
    virtual bool IsPaneWindowVisible() const = 0;
    // The pane reports itself visible (the class library's own answer).
    virtual bool IsPaneVisible() const = 0;
    virtual bool IsPaneFloating() const = 0;
    // The pane's four alignment bits (CBRS_ALIGN_LEFT, _TOP, _RIGHT, _BOTTOM).
    virtual DWORD GetPaneAlignment() const = 0;
    virtual bool IsAutoHideMode() const = 0;
    // In auto-hide mode: the pane is being hidden, or slides in or out.
    virtual bool IsAutoHideHiding() const = 0;
    virtual bool IsAutoHideSliding() const = 0;
    // Screen coordinates.
    virtual RECT GetPaneWindowRect() const = 0;
    virtual int GetPaneCaptionHeight() const = 0;
    // None when the pane lies in no mini frame.
    virtual std::optional<PaneMiniFrameFacts> GetPaneMiniFrame() const = 0;
    // The pane's style allows closing it.
    virtual bool CanPaneClose() const = 0;
    // The pane's caption buttons in its own order (hit code, flags, origin relative to the pane's
    // window rectangle) and their common size.
    virtual const std::vector<std::unique_ptr<CMFCCaptionButton>>& GetPaneCaptionButtons() const = 0;
    virtual SIZE GetCaptionButtonSize() const = 0;
    // A pane dialog: the children the class library counts for the pane (its controls); else 0.
    virtual LONG GetLibraryChildCount() const = 0;
};

// Asks a mini frame for its close button (hit code 20), relative to its window rectangle; none
// when the frame is not of the class that answers it or has no such button.
using PaneFrameCloseButtonQuery = std::optional<RECT> (*)(CWnd* miniFrame);
void RegisterPaneFrameCloseButtonQuery(PaneFrameCloseButtonQuery query);
std::optional<RECT> GetPaneFrameCloseButton(CWnd* miniFrame);
