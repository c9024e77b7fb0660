#pragma once
// The touch panel: the fixed pane at the right edge of the touch frame, with the navigation
// buttons and the tab list of the four touch pages. The frame and the pages call the operations
// below.
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/docking/CPane.h"
#include "ui/controls/CSkinnedControlColors.h"

class CBaseView;
class CSetupPage;
class CTouchModeCineTabDlg;
class CTouchModeLayoutTabDlg;
class CTouchModeWLTabDlg;
class CTouchModeZoomTabDlg;

namespace odm {
class Image;
}

class CTouchModeGenericDlg : public CPane, public CSkinnedControlColors, public CNotificationTarget {
public:
    CTouchModeGenericDlg();
    ~CTouchModeGenericDlg() override;

    // Refreshes the enabled states of the buttons; `refreshPages` also refreshes the pages.
    void UpdateControls(bool refreshPages);
    // Refreshes the window/level page from the active view, when that page's window exists.
    void RefreshWindowLevelPage();
    // The page of the selected tab, or null.
    [[nodiscard]] CSetupPage* GetSelectedPage() const;

    // The pages (owned; null before the create handler made them).
    [[nodiscard]] CTouchModeWLTabDlg* GetWindowLevelPage() const { return m_windowLevelPage; }
    [[nodiscard]] CTouchModeZoomTabDlg* GetZoomPage() const { return m_zoomPage; }
    [[nodiscard]] CTouchModeLayoutTabDlg* GetLayoutPage() const { return m_layoutPage; }
    [[nodiscard]] CTouchModeCineTabDlg* GetCinePage() const { return m_cinePage; }

protected:
    CTouchModeWLTabDlg* m_windowLevelPage = nullptr;
    CTouchModeZoomTabDlg* m_zoomPage = nullptr;
    CTouchModeLayoutTabDlg* m_layoutPage = nullptr;
    CTouchModeCineTabDlg* m_cinePage = nullptr;
};
