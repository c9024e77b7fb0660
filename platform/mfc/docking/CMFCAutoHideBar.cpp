#include "platform/mfc/docking/CMFCAutoHideBar.h"

#include "platform/mfc/docking/CAutoHideDockSite.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <memory>

const CRuntimeClass CMFCAutoHideBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCAutoHideBar, CPane>("CMFCAutoHideBar");
// Stored layouts name it; loading makes it again by that name.
const bool g_autoHideBarListed = AfxClassInit(&CMFCAutoHideBar::kRuntimeClass);

const CRuntimeClass* CMFCAutoHideBar::m_pAutoHideButtonRTS = nullptr;
int CMFCAutoHideBar::m_nShowAHWndDelay = 400;

const MessageMap* CMFCAutoHideBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCAutoHideBar::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCAutoHideBar::OnLButtonDown>(),
        WindowMessageEntry<WM_TIMER, &CMFCAutoHideBar::OnTimer>(),
        WindowMessageEntry<WM_SIZE, &CMFCAutoHideBar::OnSize>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CMFCAutoHideBar::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CPane::GetThisMessageMap, entries};
    return &map;
}

CMFCAutoHideBar::CMFCAutoHideBar() = default;

CMFCAutoHideBar::~CMFCAutoHideBar()
{
    for (const auto& button : m_lstAutoHideButtons) {
        // A pane outliving its bar no longer refers to it.
        if (CDockablePane* pane = button->GetAutoHideWindow(); pane != nullptr && pane->GetAutoHideBar() == this)
            pane->ForgetAutoHideBar();
    }
}

CDockSite* CMFCAutoHideBar::GetParentDockSite() const
{
    return m_pParentDockSite;
}

CSize CMFCAutoHideBar::CalcFixedLayout(BOOL, BOOL)
{
    const bool horizontal = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    if (GetVisibleCount() == 0)
        return CSize{0, 0};
    const int across = GetGlobalData().GetTextHeight(horizontal ? TRUE : FALSE) +
                       static_cast<int>(2 * GetGlobalData().GetInterfaceScale());
    int along = 0;
    for (const auto& button : m_lstAutoHideButtons) {
        if (button->IsVisible()) {
            const CSize size = button->GetSize();
            along += horizontal ? size.cx : size.cy;
        }
    }
    return horizontal ? CSize{along, across} : CSize{across, along};
}

void CMFCAutoHideBar::RepositionButtons()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const bool horizontal = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    int offset = 0;
    for (const auto& button : m_lstAutoHideButtons) {
        if (!button->IsVisible()) {
            button->Move(CRect{});
            continue;
        }
        const CSize size = button->GetSize();
        if (horizontal) {
            button->Move(CRect{client.left + offset, client.top, client.left + offset + size.cx, client.bottom});
            offset += size.cx;
        } else {
            button->Move(CRect{client.left, client.top + offset, client.right, client.top + offset + size.cy});
            offset += size.cy;
        }
    }
}

void CMFCAutoHideBar::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, this, client, client);
    RepositionButtons();
    for (const auto& button : m_lstAutoHideButtons)
        button->OnDraw(dc);
}

void CMFCAutoHideBar::SetActiveInGroup(BOOL active)
{
    m_bActiveInGroup = active;
    if (m_hWnd != nullptr)
        Invalidate();
}

CMFCAutoHideButton* CMFCAutoHideBar::AddAutoHideWindow(CDockablePane* pane, DWORD alignment)
{
    if (pane == nullptr)
        return nullptr;
    const CRuntimeClass* buttonClass = m_pAutoHideButtonRTS;
    if (buttonClass == nullptr || !buttonClass->IsDerivedFrom(RuntimeClassOf<CMFCAutoHideButton>()))
        buttonClass = RuntimeClassOf<CMFCAutoHideButton>();
    std::unique_ptr<CMFCAutoHideButton> made = CreateObjectAs<CMFCAutoHideButton>(buttonClass);
    if (made == nullptr || !made->Create(this, pane, alignment))
        return nullptr;
    CMFCAutoHideButton* button = made.get();
    m_lstAutoHideButtons.push_back(std::move(made));
    RepositionButtons();
    if (m_hWnd != nullptr)
        Invalidate();
    return button;
}

BOOL CMFCAutoHideBar::RemoveAutoHideWindow(CDockablePane* pane)
{
    if (m_hWnd != nullptr)
        KillTimer(kShowTimerId);
    m_bReadyToDisplayAHWnd = FALSE;
    const auto found = std::find_if(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                                    [pane](const auto& button) { return button->GetAutoHideWindow() == pane; });
    if (pane == nullptr || found == m_lstAutoHideButtons.end())
        return FALSE;
    if (m_pHighlightedButton == found->get())
        m_pHighlightedButton = nullptr;
    m_lstAutoHideButtons.erase(found);
    if (m_lstAutoHideButtons.empty()) {
        if (m_hWnd != nullptr)
            ShowWindow(SW_HIDE);
    } else {
        RepositionButtons();
        if (m_hWnd != nullptr)
            Invalidate();
    }
    return TRUE;
}

BOOL CMFCAutoHideBar::ShowAutoHideWindow(CDockablePane* pane, BOOL show)
{
    CMFCAutoHideButton* button = FindButton(pane);
    if (button == nullptr)
        return FALSE;
    button->ShowButton(show);
    UpdateVisibleState();
    return TRUE;
}

void CMFCAutoHideBar::UpdateVisibleState()
{
    if (m_hWnd == nullptr)
        return;
    const bool anyVisible = GetVisibleCount() > 0;
    const bool shown = (GetStyle() & WS_VISIBLE) != 0;
    if (anyVisible != shown)
        ShowWindow(anyVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    RepositionButtons();
}

int CMFCAutoHideBar::GetVisibleCount() const
{
    return static_cast<int>(std::count_if(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                                          [](const auto& button) { return button->IsVisible(); }));
}

void CMFCAutoHideBar::UnSetAutoHideMode(CDockablePane* firstPaneInGroup)
{
    // Leaving auto-hide mode removes the button from this list: walk a copy.
    std::vector<CMFCAutoHideButton*> buttons;
    for (const auto& button : m_lstAutoHideButtons)
        buttons.push_back(button.get());
    for (CMFCAutoHideButton* button : buttons) {
        if (std::any_of(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                        [button](const auto& listed) { return listed.get() == button; }))
            button->UnSetAutoHideMode(firstPaneInGroup);
    }
}

CMFCAutoHideButton* CMFCAutoHideBar::FindButton(const CDockablePane* pane) const
{
    const auto found = std::find_if(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                                    [pane](const auto& button) { return button->GetAutoHideWindow() == pane; });
    return found != m_lstAutoHideButtons.end() ? found->get() : nullptr;
}

CMFCAutoHideButton* CMFCAutoHideBar::ButtonFromPoint(CPoint point) const
{
    for (const auto& button : m_lstAutoHideButtons) {
        if (button->IsVisible() && button->GetRect().PtInRect(point))
            return button.get();
    }
    return nullptr;
}

CDockablePane* CMFCAutoHideBar::GetFirstAHWindow() const
{
    return m_lstAutoHideButtons.empty() ? nullptr : m_lstAutoHideButtons.front()->GetAutoHideWindow();
}

// --- Pointer and timer ----------------------------------------------------------------------------

void CMFCAutoHideBar::OnMouseMove(UINT, CPoint point)
{
    RepositionButtons();
    CMFCAutoHideButton* button = ButtonFromPoint(point);
    if (button != m_pHighlightedButton) {
        if (m_pHighlightedButton != nullptr)
            m_pHighlightedButton->HighlightButton(FALSE);
        m_pHighlightedButton = button;
        if (button != nullptr)
            button->HighlightButton(TRUE);
        // A move onto another button waits for the delay again.
        m_bReadyToDisplayAHWnd = FALSE;
        Invalidate();
    }
    if (!m_bTracking)
        m_bTracking = platform::TrackMouseLeave(m_hWnd);
    if (button == nullptr || m_bReadyToDisplayAHWnd)
        return;
    CDockablePane* pane = button->GetAutoHideWindow();
    if (pane == nullptr || pane->IsVisible())
        return;
    m_bReadyToDisplayAHWnd = TRUE;
    SetTimer(kShowTimerId, static_cast<UINT>(std::max(0, m_nShowAHWndDelay)), nullptr);
}

void CMFCAutoHideBar::OnMouseLeave()
{
    m_bTracking = FALSE;
    if (m_pHighlightedButton != nullptr) {
        m_pHighlightedButton->HighlightButton(FALSE);
        m_pHighlightedButton = nullptr;
        Invalidate();
    }
}

void CMFCAutoHideBar::OnTimer(UINT_PTR id)
{
    if (id != kShowTimerId) {
        Default();
        return;
    }
    KillTimer(kShowTimerId);
    const BOOL ready = m_bReadyToDisplayAHWnd;
    m_bReadyToDisplayAHWnd = FALSE;
    if (!ready || m_pHighlightedButton == nullptr)
        return;
    // The pointer must still rest on the button it hovered.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CPoint client{cursor};
    ScreenToClient(&client);
    if (ButtonFromPoint(client) != m_pHighlightedButton)
        return;
    CDockablePane* pane = m_pHighlightedButton->GetAutoHideWindow();
    if (pane != nullptr && !pane->IsVisible())
        m_pHighlightedButton->ShowAttachedWindow(TRUE);
}

void CMFCAutoHideBar::OnLButtonDown(UINT, CPoint point)
{
    RepositionButtons();
    CMFCAutoHideButton* button = ButtonFromPoint(point);
    if (button == nullptr) {
        Default();
        return;
    }
    KillTimer(kShowTimerId);
    m_bReadyToDisplayAHWnd = FALSE;
    CDockablePane* pane = button->GetAutoHideWindow();
    if (pane == nullptr)
        return;
    if (!pane->IsVisible())
        pane->Slide(TRUE, FALSE);
    pane->SetFocus();
}

void CMFCAutoHideBar::OnSize(UINT, int, int)
{
    Default();
    RepositionButtons();
    Invalidate();
}
