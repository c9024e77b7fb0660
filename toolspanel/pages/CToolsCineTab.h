#pragma once
// The cine sub-dialog of the tools panel: play forward, play backward, stop, looping or
// sweeping, the speed in frames per second and a slider over the frames of the image the active
// image view shows. One class serves "CINE1" on the Tools page and "CINE2" on the DSA page.
// Playback runs in the view and the cine threads: the page sends the cine commands to the main
// frame and sets the speed and the frame on the view itself. What it reads from the view lands
// in its fields at once; the controls follow at the panel's next idle pass, by dirty bits.
//
// Files: CToolsCineTab.cpp (making, set-up, looks, notifications), CToolsCineTabState.cpp
// (reading the view, the idle update), CToolsCineTabInput.cpp (buttons, speed, slider).
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/controls/CStatic.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"

#include <cstdint>
#include <string>

class CDataExchange;
class CImageView;

namespace odm {
class Image;
}

class CToolsCineTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_CINE_TAB.
    static constexpr int kSliderId = 1016;        // IDC_SLIDER_SPEED: the shown frame
    static constexpr int kForwardId = 2203;       // IDC_BTN_FW_PLAY
    static constexpr int kBackwardId = 1585;      // IDC_BTN_RW_PLAY
    static constexpr int kStopId = 2202;          // IDC_BTN_STOP
    static constexpr int kSpinId = 1586;          // IDC_SPIN_SPEED: steps of 0.5 frames per second
    static constexpr int kLoopingId = 1694;       // IDC_BTN_LOOPING
    static constexpr int kSweepingId = 1693;      // IDC_BTN_SWEEPING
    static constexpr int kSpeedEditId = 1596;     // IDC_EDIT_SPEED: "%.1f" frames per second
    static constexpr int kFpsLabelId = 17684;     // IDC_STATIC_FPS
    static constexpr int kPositionTextId = 17922; // IDC_STATIC_ACT_FRAME: frame or time
    static constexpr int kPositionLabelId = 1600; // IDC_STATIC_POSITION

    // What the next idle update refreshes.
    static constexpr std::uint32_t kDirtyEnabled = 0x1;
    static constexpr std::uint32_t kDirtySpeed = 0x2;
    static constexpr std::uint32_t kDirtyRange = 0x4;    // also the position text
    static constexpr std::uint32_t kDirtyPosition = 0x8; // also the position text
    static constexpr std::uint32_t kDirtyMode = 0x10;
    static constexpr std::uint32_t kDirtyAll = 0xFFFF;

    // The speeds a user can give, in frames per second; 0 is the view's own timing.
    static constexpr double kMaxSpeed = 50.0;

    // `identifier` is the panel's kCine1SubDialog or kCine2SubDialog.
    explicit CToolsCineTab(int identifier);
    ~CToolsCineTab() override;

    // --- The base's slots.
    // "Cine2" for the DSA page's sub-dialog, else "Cine1".
    std::string GetName() override;
    void OnIdleUpdate() override;
    void UpdateFromView() override { ReadViewState(); }
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT look) override;
    const NotificationMap& GetNotificationMap() const override;

    // The speed typed into the edit (EN_CHANGE).
    virtual void OnSpeedEdited();

    // Takes what the active view shows into the fields, marking what changed.
    void ReadViewState();
    // Whether the main frame's active view is the held image view and shows an image of more
    // than one frame.
    bool IsCineEnabled();
    // The held speed to the held view: 1000 / fps milliseconds per frame, or its own timing
    // for 0.
    void ApplySpeed();

    // --- The fields, for the frames' questions and for tests.
    CImageView* GetView() const { return m_view; }
    const utility::intrusive_ptr<odm::Image>& GetImage() const { return m_image; }
    double GetSpeed() const { return m_fps; }
    int GetCurrentFrame() const { return m_currentFrame; }
    int GetFrameCount() const { return m_frameCount; }
    int GetMode() const { return m_mode; }
    std::uint32_t GetDirty() const { return m_dirty; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnPlayForward();
    void OnPlayBackward();
    void OnStop();
    void OnLooping();
    void OnSweeping();
    void OnSpeedEditChanged() { OnSpeedEdited(); }
    void OnSpeedSpin(NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, UINT position, HWND bar);

    // Notifications 3 (the views changed), 21 (a view's image data changed) and 51 (a
    // segment's images changed, the segment in the first argument).
    INT_PTR OnViewsChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewDataChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnSegmentChanged(UINT_PTR segment, UINT_PTR);

    // The held view while it is still the main frame's active view; null otherwise. The page
    // does not keep its view alive, so a view that stopped being the active one may be gone.
    CImageView* LiveView();

    void LoadButtonImages(UINT look);
    // Sets the edit's text to the speed with one decimal.
    void ShowSpeed(double fps);

    // Not counted: the view belongs to its pane. Used only while it is the active view (LiveView).
    CImageView* m_view = nullptr;
    utility::intrusive_ptr<odm::Image> m_image;
    double m_fps = -1.0;
    int m_currentFrame = 0;
    int m_frameCount = 1;
    int m_mode = 0;
    std::uint32_t m_dirty = kDirtyAll;

    CSliderCtrlEx m_slider;
    CButtonEx m_forward;
    CButtonEx m_backward;
    CButtonEx m_stop;
    CSpinButtonCtrlEx m_spin;
    CButtonEx m_looping;
    CButtonEx m_sweeping;
    CEditEx m_speedEdit;
    CStatic m_fpsLabel;
    CStatic m_positionText;
    CStatic m_positionLabel;
};

namespace toolspanel {
// The makers of both cine sub-dialogs, for the panel.
void RegisterCineTab();
}
