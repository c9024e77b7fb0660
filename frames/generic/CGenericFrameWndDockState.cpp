// The frame's docking: its dock sites, the full-screen mode query, the layout with the working
// area, the docking state stored below the frame kind's dock-state key, and the toolbar resources
// its bars load.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/FrameSettingsLock.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "settings/FrameKeys.h"

#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr int kDisabledImageLuminance = 50;

// Points the application's registry base at the frame's dock-state key for as long as it lives
// and answers the profile path of that key. An application without a workspace base keeps the
// key as the path itself.
class DockStateBase {
public:
    explicit DockStateBase(const CGenericFrameWnd& frame)
        : m_application(dynamic_cast<CWinAppEx*>(AfxGetApp())), m_key(Settings::GetDockStateKey(&frame))
    {
        m_path = m_application != nullptr ? m_application->SetRegistryBase(m_key.c_str()) : m_key + L"\\";
    }
    ~DockStateBase()
    {
        if (m_application != nullptr)
            m_application->SetRegistryBase(nullptr);
    }
    DockStateBase(const DockStateBase&) = delete;
    DockStateBase& operator=(const DockStateBase&) = delete;

    const std::wstring& Path() const { return m_path; }
    CWinAppEx* Application() const { return m_application; }

private:
    CWinAppEx* m_application;
    std::wstring m_key;
    std::wstring m_path;
};

}

std::vector<CDockSite*> CGenericFrameWnd::GetDockSites()
{
    std::vector<CDockSite*> sites;
    if (CDockingManager* manager = GetDockingManager()) {
        for (const DWORD edge : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            if (CDockSite* site = manager->FindDockSite(edge, TRUE))
                sites.push_back(site);
        }
    }
    if (CBasePane* toolbar = GetMainToolBar()) {
        if (CDockSite* site = toolbar->GetParentDockSite())
            sites.push_back(site);
    }
    return sites;
}

int CGenericFrameWnd::GetFullScreenMode() const
{
    // Without a full-screen state the mode is only recorded (the frame is never full screen).
    if (m_fullScreenState != nullptr && !GetFullScreenState().IsFullScreen())
        m_fullScreenMode = 0;
    return m_fullScreenMode;
}

void CGenericFrameWnd::NotifyFrameSettingsChanged()
{
    // Code 38 without arguments: the receivers read the frame settings again.
    NotificationManagerHolder::Get().Send(NotificationCode::ZoomModeChanged);
}

void CGenericFrameWnd::RecalcLayoutWithWorkingArea(BOOL notify)
{
    CMDIFrameWndEx::RecalcLayout(notify);
    if (m_workingArea != nullptr)
        m_workingArea->RecalcLayout();
}

void CGenericFrameWnd::SaveFrameState()
{
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return;
    const std::lock_guard hold(frames::FrameSettingsLock());
    const DockStateBase base(*this);
    // The manager stores every pane's own state below the path, its floating frames' and then
    // the layout.
    manager->SaveState(base.Path().c_str(), m_nIDHelp);
}

void CGenericFrameWnd::LoadFrameState()
{
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return;
    const std::lock_guard hold(frames::FrameSettingsLock());
    const DockStateBase base(*this);
    // A missing, damaged or foreign stored layout is refused by the manager: the frame keeps the
    // layout it has.
    if (manager->LoadState(base.Path().c_str(), m_nIDHelp) != FALSE)
        manager->SetDockState();
    if (base.Application() != nullptr && base.Application()->IsRelayoutAfterLoad() != FALSE) {
        // The panes lay themselves out again, then the frame.
        manager->RecalcLayout(TRUE);
    }
    if (IsZoomed() != FALSE)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool CGenericFrameWnd::LoadToolBarResource(CMFCToolBar& toolbar, UINT resourceId, bool scaled)
{
    if (resourceId == 0)
        return false;
    // Read from the module the toolbar loads from, so that the sizes are those of what it loads.
    const std::optional<platform::ToolBarResource> resource = platform::ReadToolBarResource(nullptr, resourceId);
    if (!resource)
        return false;
    const double scale = scaled ? GetGlobalData().GetInterfaceScale() : 1.0;
    const CSize image(static_cast<int>(resource->imageWidth * scale), static_cast<int>(resource->imageHeight * scale));
    const CSize button(image.cx + 6, image.cy + 6);
    // The bar keeps the resource's images as its own; its disabled buttons are drawn from their
    // grey copy at the library's disabled luminance, set to 50 % here.
    CMFCToolBarImages::SetDisabledImageLuminance(kDisabledImageLuminance);
    if (toolbar.LoadToolBar(resourceId, 0, 0, TRUE) == FALSE)
        return false;
    toolbar.SetLockedSizes(button, image);
    toolbar.AdjustLayout();
    return true;
}
