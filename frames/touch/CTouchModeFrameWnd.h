#pragma once
// The frame of touch mode: a full-screen frame on a GUI thread of its own, with the touch panel
// docked at its right edge. The panel and its pages call the operations below.
#include "frames/generic/CGenericFrameWnd.h"

#include <memory>
#include <string>

class IFrameView;
class CMainFrame;
class CTouchModeGenericDlg;

class CTouchModeFrameWnd : public CGenericFrameWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    // The accessible name of the frame's window.
    static constexpr const wchar_t* kControlName = L"QuenryVada.TouchModeFrame";
    // The panel's width at the interface scale 1.
    static constexpr int kPanelWidth = 250;
    // The working area's own pane layout.
    static constexpr const wchar_t* kWorkingAreaKey = L"Settings\\Touch mode\\WorkingArea\\";

    CTouchModeFrameWnd();
    ~CTouchModeFrameWnd() override;

    int GetFrameKind() const override;

    // The main frame this frame was opened from (it outlives the touch frame).
    void SetOwnerFrame(CGenericFrameWnd* owner) { m_ownerFrame = owner; }
    CGenericFrameWnd* GetOwnerFrame() const { return m_ownerFrame; }
    CTouchModeGenericDlg* GetPanel() const { return m_panel.get(); }

    // --- What the panel and its pages call ------------------------------------------------------
    // Sets the active view's view mode from the panel's selected tab (while studies are open).
    void ApplyTabViewMode();
    // Asks the panel's cine page to stop the cine of the active view.
    void StopCineForPanel();
    // Passes the view's zoom and pan to its segment, so that the segment's other views follow.
    void ApplyViewZoomPanToSegment(IFrameView* view);

    // --- The frame's hooks ----------------------------------------------------------------------
    // Full screen at (0, 0), or at the top-left corner of the owner frame's screen.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    // Only the modes the touch pages work with: none, move, zoom and window/level, each with its
    // active variant; any other is refused (0) and nothing changes.
    BOOL SetFrameViewMode(int mode) override;
    // An image view that shows an object became active: the generic hook, then the panel hears
    // of it (notification 3).
    void OnViewActivated(IFrameView* view) override;
    // A view's display parameters changed: the broadcast of notification 38, then the panel's
    // window/level page follows.
    void OnViewDisplayChanged(IFrameView* view);
    // A series (or all, null) changed: the object-update hook with the change kind as its flag.
    void OnSeriesChanged(const SeriesPtr& series, int changeKind) override;
    // The open studies changed (the main frame refreshes every frame this way): RefreshDisplays.
    void OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred) override;
    // The object-update hook: with `flag`, an empty series view in the active pane gets the
    // first image of the first open series; always the panel, the tab's view mode and the
    // segments showing the series follow.
    void OnObjectUpdated(const SeriesPtr& series, bool flag);
    void RefreshDisplays();
    // Clears every cell of the active pane, from the last to the first.
    void OnClearAllViews();
    // ID_WL_PRESET_F2 to ID_WL_PRESET_F9: the modality's preset bound to that function key.
    void OnWindowLevelPresetKey(UINT id);

protected:
    // Whether the program was started in touch-screen mode (closing this frame then ends it).
    virtual bool IsTouchScreenStart() const;
    // Makes the panel object (its window is made by the create handler).
    virtual std::unique_ptr<CTouchModeGenericDlg> MakePanel();

    int CreateFrameContent(CREATESTRUCTW* create) override;
    void OnClose();
    void OnDestroy();
    LRESULT OnNcCalcSizeDefault(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaintNothing(WPARAM wParam, LPARAM lParam);
    BOOL OnCloseStudies(UINT id);
    void OnOpenStudy();
    void OnUpdateOpenStudy(CCmdUI* cmdUI);
    void OnAppExit();

    CGenericFrameWnd* m_ownerFrame = nullptr;
    // Made in the create handler, deleted on destroy.
    std::unique_ptr<CTouchModeGenericDlg> m_panel;

private:
    // The screen rectangle the frame opens on, from the owner frame's place; false to keep (0, 0).
    [[nodiscard]] bool FindOwnerScreen(RECT& screen) const;
    // The panel's rectangle in client coordinates.
    RECT ComputePanelRect();
    // Shows the first image of the first open series in the empty active view.
    void ShowFirstOpenImage();
};
