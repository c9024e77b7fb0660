#pragma once
// The touch panel: the fixed pane at the right edge of the touch frame, with the navigation
// buttons and the tab list of the four touch pages. The frame and the pages call the operations
// below.
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "frames/touch/TouchPanelLayout.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/docking/CPane.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <array>

class IFrameView;
class CButtonEx;
class CGenericFrameWnd;
class CMyTabelator;
class CSetupPage;
class CTouchModeCineTabDlg;
class CTouchModeFrameWnd;
class CTouchModeLayoutTabDlg;
class CTouchModeWLTabDlg;
class CTouchModeZoomTabDlg;

// The control identifiers of the panel's buttons and tab list.
inline constexpr UINT kTouchOpenStudiesButtonId = 1001;
inline constexpr UINT kTouchCloseStudiesButtonId = 1002;
inline constexpr UINT kTouchCloseButtonId = 1003;
inline constexpr UINT kTouchPreviousSeriesButtonId = 1004;
inline constexpr UINT kTouchNextSeriesButtonId = 1005;
inline constexpr UINT kTouchPreviousImageButtonId = 1006;
inline constexpr UINT kTouchNextImageButtonId = 1007;
inline constexpr UINT kTouchTabListId = 1008;

class CTouchModeGenericDlg : public CPane, public CSkinnedControlColors, public CNotificationTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;

    CTouchModeGenericDlg();
    ~CTouchModeGenericDlg() override;
    CTouchModeGenericDlg(const CTouchModeGenericDlg&) = delete;
    CTouchModeGenericDlg& operator=(const CTouchModeGenericDlg&) = delete;

    // The pane's window in `parentFrame` (the touch frame), named `name`, of the rectangle's size;
    // it floats, resizes and closes as a pane.
    BOOL Create(CWnd* parentFrame, LPCWSTR name, UINT id, DWORD style, const RECT& rect);
    using CPane::Create;
    // The stored width, and the work area's height (the stored height when it cannot be asked);
    // the answered height is kept.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    // Refreshes the enabled states of the buttons; `refreshPages` also refreshes the pages.
    void UpdateControls(bool refreshPages);
    // Refreshes the window/level page from the active view, when that page's window exists.
    void RefreshWindowLevelPage();
    // The page of the selected tab, or null.
    CSetupPage* GetSelectedPage() const;
    // Follows the frame's active view (notification 3).
    void SyncFromActiveView();
    // Shows the image in the view: through the view's segment at the view's position, or, without
    // a segment, through its pane.
    static void ShowImageInView(IFrameView* view, const ImagePtr& image, bool sameSeries, bool keepPosition);

    // The pages (owned; null before the create handler made them).
    CTouchModeWLTabDlg* GetWindowLevelPage() const { return m_windowLevelPage; }
    CTouchModeZoomTabDlg* GetZoomPage() const { return m_zoomPage; }
    CTouchModeLayoutTabDlg* GetLayoutPage() const { return m_layoutPage; }
    CTouchModeCineTabDlg* GetCinePage() const { return m_cinePage; }

    // What the panel holds, for the frame and for tests.
    CButtonEx* GetButton(TouchPanelButton button) const { return m_buttons[static_cast<int>(button)]; }
    CMyTabelator* GetTabList() const { return m_tabs; }
    const CImageList& GetTabImages() const { return m_tabImages; }
    const SeriesPtr& GetCurrentSeries() const { return m_currentSeries; }
    const ImagePtr& GetCurrentImage() const { return m_currentImage; }
    void SetCurrent(SeriesPtr series, ImagePtr image);
    CSize GetPanelSize() const { return {m_width, m_height}; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH GetBackgroundBrush(CWnd* control) override;
    const NotificationMap& GetNotificationMap() const override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnEraseBkgnd(HDC dc);
    // The notifications.
    void OnActiveViewChanged(UINT_PTR, UINT_PTR);
    void OnWindowLevelChanged(UINT_PTR, UINT_PTR);

    CTouchModeWLTabDlg* m_windowLevelPage = nullptr;
    CTouchModeZoomTabDlg* m_zoomPage = nullptr;
    CTouchModeLayoutTabDlg* m_layoutPage = nullptr;
    CTouchModeCineTabDlg* m_cinePage = nullptr;

private:
    CGenericFrameWnd* Frame() const;
    CGenericFrameWnd* OwnerFrame() const;
    void CreateTabList(double scale, const TouchPanelLayout& layout);
    void CreatePages();
    void CreateButtons(double scale, const TouchPanelLayout& layout);
    void ShowWindowLevelPage();
    void TakeOverOwnerPicture();
    void StepImages(CButtonEx& button, bool forwards);
    void StepSeries(bool forwards);
    void CloseStudies();
    void EnableButton(TouchPanelButton button, bool enable);

    int m_width = 0;
    int m_height = 0;
    CGenericFrameWnd* m_frame = nullptr;
    CImageList m_tabImages;
    CMyTabelator* m_tabs = nullptr;
    std::array<CButtonEx*, kTouchPanelButtonCount> m_buttons{};
    SeriesPtr m_currentSeries;
    ImagePtr m_currentImage;
    bool m_registered = false;
};
