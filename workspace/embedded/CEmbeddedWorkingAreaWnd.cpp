#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "app/notify/NotificationCode.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/StringTable.h"
#include "settings/ThumbnailPaneSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

const MessageMap* CEmbeddedWorkingAreaWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CEmbeddedWorkingAreaWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CEmbeddedWorkingAreaWnd::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CEmbeddedWorkingAreaWnd::OnSize>(),
        WindowMessageEntry<WM_MOVE, &CEmbeddedWorkingAreaWnd::OnMove>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CEmbeddedWorkingAreaWnd::OnShowWindow>(),
        WindowMessageEntry<WM_NCCALCSIZE, &CEmbeddedWorkingAreaWnd::OnNcCalcSize>(),
        WindowMessageEntry<WM_NCHITTEST, &CEmbeddedWorkingAreaWnd::OnNcHitTest>(),
        WindowMessageEntry<WM_NCPAINT, &CEmbeddedWorkingAreaWnd::OnNcPaint>(),
        WindowMessageEntry<WM_NCMOUSEMOVE, &CEmbeddedWorkingAreaWnd::OnNcMouseMove>(),
        WindowMessageEntry<WM_NCMOUSELEAVE, &CEmbeddedWorkingAreaWnd::OnNcMouseLeave>(),
        WindowMessageEntry<WM_NCLBUTTONDOWN, &CEmbeddedWorkingAreaWnd::OnNcLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CEmbeddedWorkingAreaWnd::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CEmbeddedWorkingAreaWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CEmbeddedWorkingAreaWnd::OnCaptureChanged>(),
        WindowMessageEntry<WM_NCRBUTTONUP, &CEmbeddedWorkingAreaWnd::OnNcRButtonUp>(),
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 0, 0xFFFF, &CEmbeddedWorkingAreaWnd::OnNeedTipText>(),
        RegisteredMessageEntry<&CEmbeddedWorkingAreaWnd::OnUpdateToolTips>(AFX_WM_UPDATETOOLTIPS),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The inner working area's panes are main-area panes of kind 0.
constexpr std::int32_t kEmbeddedPaneTag = 1;
constexpr std::int32_t kEmbeddedPaneKind = 0;
constexpr DWORD kEmbeddedAreaStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kInnerWorkingAreaStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr UINT kNoWindowId = static_cast<UINT>(-1);

}

void CEmbeddedWorkingAreaWnd::ToolTipDeleter::operator()(CToolTipCtrl* toolTip) const
{
    CTooltipManager::DeleteToolTip(toolTip);
}

CEmbeddedWorkingAreaWnd::CEmbeddedWorkingAreaWnd()
    : CAccessibleChildWnd(this),
      m_innerWorkingArea(std::make_unique<CWorkingAreaWnd>(kEmbeddedPaneTag, kEmbeddedPaneKind))
{
    CaptionButton close;
    close.button = std::make_unique<CMFCCaptionButton>(kCloseHit, FALSE);
    close.tooltip = LoadStringText(kCloseTextId);
    close.paint = [this](CDC& dc) { DrawCloseButton(dc); };
    close.click = [this] { OnCloseButtonClicked(); };
    m_buttons.push_back(std::move(close));
}

CEmbeddedWorkingAreaWnd::~CEmbeddedWorkingAreaWnd()
{
    // Destroyed here, the window still reaches this class's WM_DESTROY handling.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_hotButton = nullptr;
    m_buttons.clear();
    m_innerWorkingArea.reset();
    m_toolTip.reset();
}

bool CEmbeddedWorkingAreaWnd::CanClose()
{
    return true;
}

void CEmbeddedWorkingAreaWnd::OnClose(bool)
{
    if (!m_innerWorkingArea)
        return;
    std::vector<CMultipleViewPane*> panes;
    m_innerWorkingArea->GetPanes(panes);
    for (CMultipleViewPane* pane : panes) {
        if (pane == nullptr)
            continue;
        pane->SetShown(false);
        const CSegment* segment = pane->GetSegment();
        CSegmentManager* manager = pane->GetSegmentManager();
        // Forced: a running magic synchronisation does not keep a hidden area's segment.
        if (segment != nullptr && manager != nullptr && segment->IsPrimaryOrSecondary())
            manager->RemovePaneFromSynchronisation(pane, true);
    }
}

int CEmbeddedWorkingAreaWnd::GetInitialLayoutIndex()
{
    return 0;
}

void CEmbeddedWorkingAreaWnd::OnLayoutApplied(int) {}

ImageSelection CEmbeddedWorkingAreaWnd::GetImageSelection()
{
    return {};
}

bool CEmbeddedWorkingAreaWnd::CreateInOwner(CEmbeddedWorkingAreaGenericOwner* owner)
{
    if (owner == nullptr)
        return false;
    CWnd* host = owner->GetHostWindow();
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return false;
    const std::wstring title = GetTitle();
    if (Create(nullptr, title.c_str(), kEmbeddedAreaStyle, CRect(0, 0, 1, 1), host, kNoWindowId) == FALSE)
        return false;
    owner->SetEmbeddedWorkingArea(this);
    return true;
}

BOOL CEmbeddedWorkingAreaWnd::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr) {
        switch (message->message) {
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONUP:
        case WM_NCMOUSELEAVE:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            m_toolTip->RelayEvent(message);
            break;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(message);
}

const NotificationMap& CEmbeddedWorkingAreaWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CEmbeddedWorkingAreaWnd::OnApplicationLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

int CEmbeddedWorkingAreaWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    if (m_innerWorkingArea && m_innerWorkingArea->Create(nullptr, L"", kInnerWorkingAreaStyle, CRect(0, 0, 1, 1), this,
                                                         kNoWindowId) != FALSE) {
        m_innerWorkingArea->SetParent(this);
        m_innerWorkingArea->SetHostMode(CWorkingAreaWnd::kEmbeddedHostMode);
        m_innerWorkingArea->SetScrollBarsVisible(Settings::GetShowMainfrmWAScrollbars());
    }
    CreateToolTip();
    const std::wstring title = GetTitle();
    SetWindowText(title.c_str());
    SendMessage(WM_NCPAINT);
    NotificationManagerHolder::Get().Register(*this);
    SetFocus();
    return 0;
}

void CEmbeddedWorkingAreaWnd::OnDestroy()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    m_hotButton = nullptr;
    m_buttons.clear();
    if (m_innerWorkingArea && m_innerWorkingArea->GetSafeHwnd() != nullptr) {
        m_innerWorkingArea->DestroyWindow();
        m_innerWorkingArea.reset();
    }
    m_toolTip.reset();
    Default();
}

void CEmbeddedWorkingAreaWnd::OnSize(UINT, int, int)
{
    Default();
    if (!m_innerWorkingArea || m_innerWorkingArea->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_innerWorkingArea->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                     SWP_NOACTIVATE | SWP_NOZORDER);
    m_innerWorkingArea->RecalcLayout(false, false, true);
}

void CEmbeddedWorkingAreaWnd::OnMove(int, int)
{
    Default();
    // The frames take the moved area as their role of it.
    IFrameWorkingArea* moved = m_innerWorkingArea.get();
    NotificationManagerHolder::Get().Send(NotificationCode::FrameMoved, reinterpret_cast<UINT_PTR>(moved));
}

void CEmbeddedWorkingAreaWnd::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show == FALSE) {
        event_EmbeddedWorkingAreaHidden.Emit(this);
        return;
    }
    CWnd* parent = GetParent();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || !m_innerWorkingArea ||
        m_innerWorkingArea->GetSafeHwnd() == nullptr)
        return;
    // The parent may have changed its size while the area was hidden.
    CRect cover;
    parent->GetClientRect(&cover);
    SetWindowPos(nullptr, cover.left, cover.top, cover.Width(), cover.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    event_EmbeddedWorkingAreaShown.Emit(this);
}

void CEmbeddedWorkingAreaWnd::CreateToolTip()
{
    m_toolTip.reset();
    CToolTipCtrl* made = nullptr;
    const BOOL created = CTooltipManager::CreateToolTip(made, this, AFX_TOOLTIP_TYPE_DOCKBAR);
    m_toolTip.reset(made);
    if (created == FALSE || m_toolTip == nullptr)
        return;
    const CRect none;
    for (const CaptionButton& entry : m_buttons) {
        if (!entry.button || entry.button->GetHit() == 0)
            continue;
        const LPCWSTR text = entry.tooltip.empty() ? LPSTR_TEXTCALLBACKW : entry.tooltip.c_str();
        m_toolTip->AddTool(this, text, &none, entry.button->GetHit());
    }
}

BOOL CEmbeddedWorkingAreaWnd::OnNeedTipText(UINT, NMHDR* header, LRESULT* result)
{
    if (header == nullptr || m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr ||
        header->hwndFrom != m_toolTip->GetSafeHwnd())
        return FALSE;
    // Tools without a text of their own show nothing.
    m_toolTipText.clear();
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    info->lpszText = m_toolTipText.data();
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

LRESULT CEmbeddedWorkingAreaWnd::OnUpdateToolTips(WPARAM types, LPARAM)
{
    if ((static_cast<UINT>(types) & AFX_TOOLTIP_TYPE_DOCKBAR) == 0)
        return 0;
    CreateToolTip();
    // The buttons keep their places: their tools take them again.
    PlaceToolRects(GetCaptionHeight());
    return 0;
}

INT_PTR CEmbeddedWorkingAreaWnd::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
}
