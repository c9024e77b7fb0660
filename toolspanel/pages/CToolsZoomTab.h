#pragma once
// The Tools page's zoom sub-dialog: the active view's zoom factor on a logarithmic slider with
// its text, the frame's zoom mode (fit to view, true size, right size, one to one) and the
// magnifier's button. While the slider moves only the active view zooms; a while after the last
// slider event the view's zoom and pan go to its scope, or else to its segment, so that the other
// views follow once instead of at every step.
//
// The base fixes the names of its overrides: GetName gives the settings key (GetSettingsKey),
// UpdateFromView is the refresh from the active view (UpdateFromActiveView), and
// OnApplicationLookChanged is the page's answer to a new look (OnLookChanged).
#include "platform/mfc/controls/CStatic.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CScrollBarEx.h"

#include <string>

class CBaseView;
class CDataExchange;

class CToolsZoomTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_ZOOM_TAB.
    static constexpr int IDC_ZOOM_TXT = 1002;
    static constexpr int IDC_ZOOM_SCROLL = 1001;
    static constexpr int IDC_MAGNIFY = 17917;
    static constexpr int IDC_STATIC_FACTOR = 17945;
    static constexpr int IDC_ZOOM_MODE_BTN = 1685;
    // The icon of the page's window.
    static constexpr UINT kPageIcon = 174;
    // The timer the slider events restart, and its delay in milliseconds.
    static constexpr UINT_PTR kZoomTimer = 1;
    static constexpr int kZoomTimerDelay = 300;
    // The zoom modes of the choice, in its order: the item's text and, as its data, the frame's
    // zoom mode.
    struct ZoomModeItem {
        UINT text;
        int mode;
    };
    static constexpr int kZoomModeCount = 4;
    static const ZoomModeItem kZoomModeItems[kZoomModeCount];
    // The factor shown when there is none.
    static constexpr double kNoFactor = -1;
    // The slider's zoom limits when the view gives none of its own (positions -3322 to 3322).
    static constexpr double kDefaultMinimumZoom = 0.1;
    static constexpr double kDefaultMaximumZoom = 10;

    CToolsZoomTab();
    ~CToolsZoomTab() override;

    std::string GetName() override { return "Zoom"; }
    BOOL OnInitDialog() override;
    // The refresh from the main frame's active view.
    void UpdateFromView() override;
    // The magnifier's picture of the new look.
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    // The factor as the text shows it: "%02.1f %%" of the percent rounded to a tenth, empty for
    // kNoFactor and for a factor that is not finite; not rewritten for a factor within a
    // ten-thousandth of the one shown.
    void ShowZoomFactor(double zoom);

    // --- The slider's scale: position p stands for the factor 2^(p / 1000).
    static double FactorOfPosition(int position);
    // floor(1000 log2 z + 0.5): the bound a limit gives.
    static int BoundOfLimit(double limit);
    // 1000 log2 z + 0.5 truncated toward zero and held within the bounds.
    static int PositionOfFactor(double zoom, int minimum, int maximum);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnTimer(UINT_PTR id);
    void OnZoomModeChanged();
    void OnMagnify();
    // Notifications 2, 3, 38, 49 and 67.
    INT_PTR OnRefreshNotification(UINT_PTR, UINT_PTR);

    // The main frame's active view while the frame has an active pane; null otherwise.
    static CBaseView* ActiveView();
    // The view's smallest and largest zoom: a bitmap view's own, else the defaults; limits that
    // are not positive and finite give the defaults.
    static void GetLimits(CBaseView& view, double& minimum, double& maximum);
    void SetMagnifierImage();

    CStatic m_zoomText;
    CScrollBarEx m_zoomSlider;
    CButtonEx m_magnify;
    CStatic m_factorLabel;
    CChoiceButton m_zoomMode;

    UINT_PTR m_timerId = 0;
    int m_timerDelay = kZoomTimerDelay;
    double m_shownZoom = kNoFactor;
};
