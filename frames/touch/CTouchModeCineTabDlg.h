#pragma once
// The cine page of the touch panel: playing, stopping and stepping the frames of the active
// image view, the frame rate and the frame slider. While the page's cine plays, the view's pane
// shows one cell; stopping gives the pane back the grid it had.
#include "frames/touch/CTouchModeTabPage.h"
#include "platform/mfc/controls/CStatic.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CSliderCtrlEx.h"

class CDataExchange;
class IFrameImageView;
class CTouchModeFrameWnd;

class CTouchModeCineTabDlg : public CTouchModeTabPage {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The identifiers of the page's controls in its template.
    static constexpr int kBackwardId = 17685;
    static constexpr int kForwardId = 1690;
    static constexpr int kStopId = 2202;
    static constexpr int kLoopingId = 1694;
    static constexpr int kSweepingId = 1693;
    static constexpr int kFrameRateDownId = 1695;
    static constexpr int kFrameRateUpId = 1696;
    static constexpr int kSliderId = 1016;
    static constexpr int kFrameTextId = 17687;
    static constexpr int kFrameRateTextId = 17684;
    // The frame rates the frame-rate buttons step between.
    static constexpr double kMaxFrameRate = 50.0;

    CTouchModeCineTabDlg();
    ~CTouchModeCineTabDlg() override;

    BOOL OnInitDialog() override;
    const NotificationMap& GetNotificationMap() const override;

    // Places the controls once the page is in the tab list, and reads its repeat configuration.
    void LayoutControls();
    // Follows the frame's active view (notification 3, and when the page is shown).
    void SyncFromActiveView();
    // Stops the cine of the active image view and gives its pane back the grid it had.
    void StopCine();
    // The controls from the current view; false (controls disabled) when it has fewer than two
    // frames.
    bool Refresh();
    // The view's processing changed (notification 21): with subtraction on, the page refreshes
    // with the cine held, and a cine that was playing goes on.
    void OnProcessingChanged();
    // All ten controls take the state; disabling empties the slider's range and both texts.
    void EnableControls(bool enable);

    IFrameImageView* GetCurrentView() const { return m_view; }
    double GetFrameRate() const { return m_frameRate; }
    int GetSavedColumns() const { return m_savedColumns; }
    int GetSavedRows() const { return m_savedRows; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    bool AllControlsBound() const override;
    // The controls follow the active view; then the touch frame gives it the page's view mode,
    // studies open or not.
    void OnPageShown() override;

private:
    void OnBackward();
    void OnForward();
    void OnStop();
    void OnLooping();
    void OnSweeping();
    void OnFrameRateDown();
    void OnFrameRateUp();
    void OnHScroll(UINT code, UINT position, HWND bar);
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnSubtractionChanged(UINT_PTR, UINT_PTR);

    void StartCine(bool forward);
    void SetCineModeOfView(int mode);
    void FrameRateStepped(CButtonEx& pressed, CButtonEx& other);
    // The frame rate that the view's cine interval gives (0 without an interval), shown.
    void ReadFrameRateFromView();
    void ShowFrameRate();
    void RestoreSavedGrid();
    void PassModeAndSpeedToOtherViews();

    IFrameImageView* m_view = nullptr; // not owned
    double m_frameRate = 0.0;
    int m_savedColumns = 1;
    int m_savedRows = 1;

    CButtonEx m_backward;
    CButtonEx m_forward;
    CButtonEx m_stop;
    CButtonEx m_looping;
    CButtonEx m_sweeping;
    CButtonEx m_frameRateDown;
    CButtonEx m_frameRateUp;
    CSliderCtrlEx m_slider;
    CStatic m_frameText;
    CStatic m_frameRateText;
};
