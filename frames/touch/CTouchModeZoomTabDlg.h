#pragma once
// The zoom page of the touch panel: press-and-hold zoom and pan buttons for the active image
// view, and its reset.
#include "frames/generic/ResumeCineOnExit.h"
#include "ui/controls/CButtonEx.h"
#include "frames/touch/CTouchModeTabPage.h"

class IFrameBitmapView;
class IFrameView;

class CTouchModeZoomTabDlg : public CTouchModeTabPage {
    QV_DECLARE_MESSAGE_MAP()

public:
    // The controls of the page's template.
    static constexpr int kZoomInId = 1685;
    static constexpr int kZoomOutId = 17682;
    static constexpr int kPanUpId = 1686;
    static constexpr int kPanDownId = 1689;
    static constexpr int kPanLeftId = 1687;
    static constexpr int kPanRightId = 1688;
    static constexpr int kResetId = 1690;
    static constexpr int kZoomTextId = 17683;
    // The zoom the buttons keep to, as a factor of the view's fitted size.
    static constexpr double kSmallestZoom = 0.5;
    static constexpr double kLargestZoom = 8.0;

    CTouchModeZoomTabDlg();
    ~CTouchModeZoomTabDlg() override;

    // Places the controls once the page is in the tab list, and looks the view up.
    void LayoutControls();
    // The page's view becomes the frame's current view (notification 3).
    void LookUpView();
    // The enabled states and the zoom text; `lookUpView` first looks the view up.
    void UpdateControls(bool lookUpView);

    // The view the page works on, or null; the zoom as last read or set.
    IFrameView* GetView() const { return m_view; }
    double GetZoom() const { return m_zoom; }
    CButtonEx& GetButton(int id);

    BOOL OnInitDialog() override;
    const NotificationMap& GetNotificationMap() const override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnViewChanged(UINT_PTR, UINT_PTR);
    void OnZoomClicked(CButtonEx& pressed, CButtonEx& other);
    void OnZoomIn() { OnZoomClicked(m_zoomIn, m_zoomOut); }
    void OnZoomOut() { OnZoomClicked(m_zoomOut, m_zoomIn); }
    // Moves the pan offset by the button's step (scaled by the zoom) in the direction given.
    void OnPanClicked(CButtonEx& pressed, double xSign, double ySign);
    void OnPanUp() { OnPanClicked(m_panUp, 0, 1); }
    void OnPanDown() { OnPanClicked(m_panDown, 0, -1); }
    void OnPanLeft() { OnPanClicked(m_panLeft, 1, 0); }
    void OnPanRight() { OnPanClicked(m_panRight, -1, 0); }
    void OnReset();
    // The view's zoom and pan go to its segment, so that the segment's other views follow.
    void PassZoomPanToSegment();
    bool ViewShowsObject() const;
    // The page's view as a bitmap view, or null.
    IFrameBitmapView* BitmapView() const;
    // Suspends the view's running cine while a change is made; the holder resumes it.
    frames::ResumeCineOnExit SuspendCine() const;

    IFrameView* m_view = nullptr; // not owned
    double m_zoom = 1.0;

    CButtonEx m_zoomIn;
    CButtonEx m_zoomOut;
    CButtonEx m_panUp;
    CButtonEx m_panDown;
    CButtonEx m_panLeft;
    CButtonEx m_panRight;
    CButtonEx m_reset;
};
