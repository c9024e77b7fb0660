#pragma once
// The frame-wide zoom mode and its application to the bitmap views of the frame's working areas:
// fit to view, true size (one millimetre of the patient is one millimetre on the calibrated
// screen), right size (every view at the same physical scale, the largest at which all images
// fit), one to one (one image pixel per screen pixel) and the two image-roaming modes. Every frame
// owns one, made on first use; it always works on the frame of the calling thread and re-applies
// its mode when views change size or content, when a working area moves and when the monitors'
// calibration changes. Each mode change is announced with notification 49.
#include "app/notify/CNotificationTarget.h"

#include <cstdint>
#include <utility>
#include <vector>

class IFrameView;

class CZoomManager : public CNotificationTarget {
public:
    // Zoom modes; the bitmap views keep the same codes for themselves.
    static constexpr int kFitToView = 0;
    static constexpr int kTrueSize = 1;
    static constexpr int kRightSize = 2;
    static constexpr int kOneToOne = 3;
    static constexpr int kRoaming = 4;
    static constexpr int kRightSizeRoaming = 5;

    // Registers with the notification manager; the destructor unregisters.
    CZoomManager();
    ~CZoomManager() override;
    CZoomManager(const CZoomManager&) = delete;
    CZoomManager& operator=(const CZoomManager&) = delete;

    // Applies the action (a mode code; unknown codes fit) to the frame's views and answers the
    // mode in force afterwards, which differs from the action when the frame refuses it. With
    // `reset` the views drop their own zoom and pan; without it roaming views carry them over.
    int ApplyZoomAction(int action, bool reset);
    int GetMode() const { return m_mode; }
    // The mode to return to when roaming ends.
    int GetModeBeforeRoaming() const { return m_modeBeforeRoaming; }
    // Stores the mode unless it is one of the roaming modes. A view that starts roaming by itself
    // passes the mode it leaves.
    void SetModeBeforeRoaming(int mode);
    // The largest horizontal and vertical counts the roaming views reported.
    std::pair<std::int32_t, std::int32_t> GetRoamingMaxima() const { return {m_roamingMaximumX, m_roamingMaximumY}; }
    // (0, 0) resets both maxima; otherwise each grows to its argument.
    void UpdateRoamingMaxima(std::int32_t horizontal, std::int32_t vertical);
    // The smallest physical fit scale among the active panes' views, 0 when none has one.
    double GetCommonFitScale() const;
    // Every bitmap view of the frame positions itself anew and the roaming layouts start again,
    // after a view in a roaming mode changed.
    void RestartRoaming();

    // Notification handlers. A view changed its size, shown image or section (first: the view,
    // second: the sender's flag): 0, or 1 in the roaming modes, which re-apply nothing.
    INT_PTR OnViewChanged(UINT_PTR view, UINT_PTR flag);
    // A working area or frame window moved (first: the working area).
    void OnWorkingAreaMoved(UINT_PTR area, UINT_PTR);
    // A pane's cells changed (first: the pane).
    void OnPaneChanged(UINT_PTR pane, UINT_PTR);
    // The monitor list or its calibration changed.
    void OnMonitorsChanged(UINT_PTR, UINT_PTR);

    const NotificationMap& GetNotificationMap() const override;

private:
    // True size for each of the views, then the transversal views of the CPR views follow.
    static void ApplyTrueSize(const std::vector<IFrameView*>& views, bool reset);
    void ApplyRightSize(bool reset) const;
    static void ApplyOneToOne(const std::vector<IFrameView*>& views, bool reset);
    static void ApplyFitToView(const std::vector<IFrameView*>& views, bool reset);
    // Every bitmap view with a window, other than the export view, takes the roaming mode.
    static void SetRoamingMode(const std::vector<IFrameView*>& views, int mode);
    static void StartRoamingLayouts();
    static void UpdateCprTransversals();
    static void AnnounceModeChange();

    std::int32_t m_mode = kFitToView;
    std::int32_t m_modeBeforeRoaming = kFitToView;
    std::int32_t m_roamingMaximumX = 0;
    std::int32_t m_roamingMaximumY = 0;
};
