#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <utility>

const CRuntimeClass CMainFrame::kRuntimeClass = RuntimeClassFor<CMainFrame, CGenericFrameWnd>("CMainFrame");

namespace {

constexpr wchar_t kMainFrameControlName[] = L"QuenryVada.MainFrame";

// Notification codes of the main frame's own map.
constexpr std::uint32_t kKeyPressedInView = 15;
constexpr std::uint32_t kPaneTagChanged = 53;
constexpr std::uint32_t kThumbnailDisplayValue = 110;
constexpr std::uint32_t kThumbnailLayoutChanged = 111;

}

CMainFrame::CMainFrame() : CGenericFrameWnd(1, 0)
{
    // The region tools join the frame's mouse tools when the frame has a tools handler; a tool
    // that cannot be made is left out and the frame goes on without it.
    if (CToolsHandler* handler = GetToolsHandler(); handler != nullptr) {
        MeasurementManagerServices& tools = GetMeasurementManagerServices();
        if (CMouseTool* brush = tools.CreateRoiBrushTool(*handler); brush != nullptr)
            (void)tools.InsertToolOnce(*handler, brush);
        if (CMouseTool* segmentation = tools.CreateRoiSegmentationTool(*handler); segmentation != nullptr)
            (void)tools.InsertToolOnce(*handler, segmentation);
    }
    SetControlName(kMainFrameControlName);
}

// --- The message map ----------------------------------------------------------------------------

const MessageMap* CMainFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        // Creation and exit.
        CommandEntry<ID_APP_EXIT, &CMainFrame::OnAppExit>(),
        UpdateCommandUIEntry<ID_APP_EXIT, &CMainFrame::OnUpdateAlwaysEnabled>(),
        // Shut-down and display changes.
        WindowMessageEntry<WM_CLOSE, &CMainFrame::OnClose>(),
        WindowMessageEntry<WM_DESTROY, &CMainFrame::OnDestroy>(),
        MessageEntry<WM_DISPLAYCHANGE, &CMainFrame::OnDisplayChange>(),
        // Switching a derived view back to its base series (no update rule: always enabled).
        CommandEntry<ID_SWITCH_TO_BASE, &CMainFrame::SwitchToBase>(),
    };
    static constexpr MessageMap map{&CGenericFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CMainFrame::~CMainFrame()
{
    // The base's destructor sees only the base's map, so the frame leaves the manager itself.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing(); manager != nullptr)
        (void)manager->Unregister(*this);
    m_builtInLayouts.clear();
    DestroyBars();
    GetVolumeRenderingServices().DeleteResourceCache(std::exchange(m_pVlmRndResources, nullptr));
    {
        const std::lock_guard lock(m_replacedStudiesLock);
        m_replacedStudies.clear();
    }
}

const NotificationMap& CMainFrame::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMainFrame::OnThumbnailDisplayValue>(kThumbnailDisplayValue),
        NotificationEntry<&CMainFrame::OnThumbnailLayoutChanged>(kThumbnailLayoutChanged),
        NotificationEntry<&CMainFrame::OnPaneTagChanged>(kPaneTagChanged),
        NotificationEntry<&CMainFrame::OnViewKeyPressed>(kKeyPressedInView),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CGenericFrameWnd::GenericNotificationMap(), entries};
    return map;
}

// --- Study loading -----------------------------------------------------------------------------

void CMainFrame::RememberOpenSeries()
{
    (void)CGenericFrameWnd::RunInFrameThread([this] { ++m_rememberOpenSeriesCalls; }, false);
}

void CMainFrame::RememberOpenSeriesInBackground()
{
    (void)CGenericFrameWnd::RunInFrameThread([this] { ++m_rememberInBackgroundCalls; }, false);
}

void CMainFrame::SetBackgroundLoading(bool loading)
{
    (void)CGenericFrameWnd::RunInFrameThread([this, loading] { m_backgroundLoading = loading; }, false);
}

void CMainFrame::PrepareToCloseStudy(const std::string& studyInstanceUid)
{
    (void)studyInstanceUid;
}

bool CMainFrame::IsCorrelationDialogVisible()
{
    if (m_pCorrelationListDlg == nullptr)
        return false;
    CWnd* window = GetRegistrationServices().GetWindowOf(*m_pCorrelationListDlg);
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE &&
           ::IsWindowVisible(window->GetSafeHwnd()) != FALSE;
}

// --- The embedded working areas' owner -----------------------------------------------------------

CWnd* CMainFrame::GetHostWnd()
{
    return CWnd::FromHandle(m_hWndMDIClient);
}

void CMainFrame::OnEmbeddedAreaClosed()
{
    // The tools panel's curved-reformation page is what follows a closed area; without the
    // panel there is nothing to follow.
}

// --- Accessors -----------------------------------------------------------------------------------

CBasePane* CMainFrame::GetMainToolBar()
{
    return m_pMainToolBar;
}

VlmRndResourceCache* CMainFrame::GetVlmRndResources(bool create)
{
    if (m_pVlmRndResources == nullptr && create)
        m_pVlmRndResources = GetVolumeRenderingServices().CreateResourceCache();
    return m_pVlmRndResources;
}

CGenericFrameWnd::SeriesPtr CMainFrame::GetSignaturePaneObject()
{
    // The signature pane comes with its subsystem; until then there is none to ask.
    return nullptr;
}

void CMainFrame::AddExtraScreenFrame(CWorkingAreaFrameWnd* frame)
{
    m_extraScreenFrames.push_back(frame);
}

CFrameWnd* CMainFrame::ExtraScreenFrameWindow(CWorkingAreaFrameWnd* frame)
{
    CFrameWnd* window = frame != nullptr ? GetWorkingAreaServices().GetExtraScreenFrameWindow(*frame) : nullptr;
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE ? window : nullptr;
}

// --- Notifications -------------------------------------------------------------------------------

void CMainFrame::OnPaneTagChanged(UINT_PTR, UINT_PTR)
{
    SetProtocolName({});
}
