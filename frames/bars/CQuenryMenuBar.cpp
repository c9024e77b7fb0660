// The frame's menu bar: its item class, its layout as a strip of its own in full screen, its
// minimise and close buttons and its moves into and out of the frame's top auto-hide strip.
#include "frames/bars/CQuenryMenuBar.h"

#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "platform/media/MessageBeep.h"
#include "platform/mfc/bars/CMFCToolBarMenuButtonsButton.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"
#include "ui/menus/InsertCopiedMenuButton.h"

const CRuntimeClass CQuenryMenuBar::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryMenuBar, CMFCMenuBar>("CQuenryMenuBar");

namespace {

// Made by name like the other bars of the program.
const bool g_quenryMenuBarRegistered = AfxClassInit(&CQuenryMenuBar::kRuntimeClass);

// The window commands of the bar's own system buttons, in their order along the bar.
constexpr UINT kSystemCommands[] = {SC_MINIMIZE, SC_CLOSE};

bool IsSystemButton(const CMFCToolBarButton* button)
{
    return dynamic_cast<const CMFCToolBarMenuButtonsButton*>(button) != nullptr;
}

}

CQuenryMenuBar::CQuenryMenuBar() : CAccessibleChildWnd(this)
{
    SetMenuButtonRTC(&CQuenryToolBarMenuButton::kRuntimeClass);
    m_bLocked = TRUE;
}

CQuenryMenuBar::~CQuenryMenuBar()
{
    // While this class's slots still answer the window's last messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CQuenryMenuBar::IsFullScreenForm() const
{
    return m_systemButtonCount > 0 || IsInAutoHidePaneFrame(this);
}

// --- Layout -------------------------------------------------------------------------------------------

CSize CQuenryMenuBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    return CMFCMenuBar::CalcFixedLayout(IsFullScreenForm() ? TRUE : stretch, horizontal);
}

HFONT CQuenryMenuBar::SelectDefaultFont(CDC* dc, BOOL)
{
    if (dc == nullptr)
        return nullptr;
    return dc->SelectObject(&GetGlobalData().fontRegular);
}

int CQuenryMenuBar::InsertButton(const CMFCToolBarButton& button, INT_PTR index)
{
    return InsertCopiedMenuButton(*this, button, index);
}

void CQuenryMenuBar::AdjustLocations()
{
    if (!IsFullScreenForm()) {
        CMFCMenuBar::AdjustLocations();
        return;
    }
    // The class library's layout of a maximised child's system buttons places the bar's own ones.
    // The mode is set for the pass alone: SetMaximizeMode would add a second pair of buttons.
    const BOOL maximized = m_bMaximizeMode;
    const CSize systemSize = m_szSystemButton;
    m_bMaximizeMode = TRUE;
    // Menu items fill no columns, so a bar of them may answer no column width: its buttons are
    // then as wide as the row is high.
    const int rowHeight = GetRowHeight();
    const int columnWidth = GetColumnWidth();
    SetSystemButtonsSize(CSize{columnWidth > 0 ? columnWidth : rowHeight, rowHeight});
    CMFCMenuBar::AdjustLocations();
    SetSystemButtonsSize(systemSize);
    m_bMaximizeMode = maximized;
}

// --- Commands -------------------------------------------------------------------------------------------

BOOL CQuenryMenuBar::OnSendCommand(const CMFCToolBarButton* button)
{
    const auto* system = dynamic_cast<const CMFCToolBarMenuButtonsButton*>(button);
    if (system == nullptr || (system->m_uiSystemCommand != SC_CLOSE && system->m_uiSystemCommand != SC_MINIMIZE))
        return CMFCMenuBar::OnSendCommand(button);
    CWnd* frame = GetDockSiteFrameWnd();
    if (frame == nullptr)
        frame = GetParentFrame();
    if (dynamic_cast<CFrameWndEx*>(frame) != nullptr || dynamic_cast<CMDIFrameWndEx*>(frame) != nullptr)
        frame->SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(system->m_uiSystemCommand), 0);
    else
        MessageBeep(static_cast<UINT>(-1));
    return TRUE;
}

// --- Full screen ---------------------------------------------------------------------------------

void CQuenryMenuBar::AddSystemButtons()
{
    for (const UINT command : kSystemCommands) {
        int at = GetCount();
        if (m_pCustomizeBtn != nullptr)
            --at;
        if (CMFCMenuBar::InsertButton(new CMFCToolBarMenuButtonsButton(command), at) >= 0)
            ++m_systemButtonCount;
    }
}

void CQuenryMenuBar::RemoveSystemButtons()
{
    // Only system buttons go: a menu filled again meanwhile took them with its old items, and
    // counting blindly from the end would take the new items instead.
    for (; m_systemButtonCount > 0; --m_systemButtonCount) {
        int last = GetCount() - 1;
        if (last >= 0 && GetButton(last)->IsCustomizeButton())
            --last;
        if (last < 0 || !IsSystemButton(GetButton(last)))
            break;
        RemoveButton(last);
    }
    m_systemButtonCount = 0;
}

bool CQuenryMenuBar::SetFullScreenPlacement(bool intoAutoHide, bool withSystemButtons, bool showAutoHide)
{
    const int systemButtons = m_systemButtonCount;
    if (withSystemButtons && m_systemButtonCount == 0)
        AddSystemButtons();
    else if (!withSystemButtons && m_systemButtonCount > 0)
        RemoveSystemButtons();
    if (systemButtons != m_systemButtonCount && m_hWnd != nullptr)
        AdjustLayout();

    if (CAutoHidePaneFrameWnd* strip = GetAutoHidePaneFrame(this); intoAutoHide == (strip != nullptr)) {
        if (strip != nullptr)
            strip->ShowStrip(showAutoHide);
        return true;
    }
    if (intoAutoHide)
        return MoveIntoAutoHideFrame(showAutoHide);
    MoveOutOfAutoHideFrame();
    return true;
}

bool CQuenryMenuBar::MoveIntoAutoHideFrame(bool showAutoHide)
{
    if (m_hWnd == nullptr)
        return false;
    // The bar leaves a floating mini frame only once it is sure to move in: a bar that refuses,
    // or a frame without a strip, leaves it floating where it was, still listed by its frame.
    CWnd* frame = GetDockSiteFrameWnd();
    CDockingManager* manager = AfxGetDockingManager(frame);
    CRect rect;
    GetWindowRect(&rect);
    if (!OnBeforeFloat(rect, DM_UNKNOWN))
        return false;
    CAutoHidePaneFrameWnd* strip = GetAutoHidePaneFrame(this);
    if (strip == nullptr)
        strip = GetAutoHideFrame(CBRS_ALIGN_TOP, frame);
    if (strip == nullptr)
        return false;
    if (CPaneFrameWnd* floating = CPane::GetParentMiniFrame(TRUE);
        floating != nullptr && dynamic_cast<CAutoHidePaneFrameWnd*>(floating) == nullptr)
        floating->RemovePane(this, FALSE);

    StoreRecentDockSiteInfo();
    if (manager != nullptr)
        manager->RemovePaneFromDockManager(this, FALSE, TRUE, FALSE, nullptr);
    if (auto* frameWindow = dynamic_cast<CFrameWnd*>(frame))
        frameWindow->RecalcLayout();
    CWnd* oldParent = GetParent();
    OnBeforeChangeParent(strip, FALSE);
    SetParent(strip);
    if (CDockSite* site = GetParentDockSite()) {
        OnAfterChangeParent(site);
        // The dock site lets the bar go: its row would otherwise still lay the bar out.
        site->RemovePane(this);
    } else {
        OnAfterChangeParent(oldParent);
    }
    strip->SetCaptionButtons();
    strip->AddPane(this);
    OnAfterFloat();
    RecalcLayout();
    if (showAutoHide)
        strip->ShowStrip(true);
    AdjustLayout();
    AdjustSizeImmediate(TRUE);
    return true;
}

void CQuenryMenuBar::MoveOutOfAutoHideFrame()
{
    CAutoHidePaneFrameWnd* strip = GetAutoHidePaneFrame(this);
    if (strip == nullptr || m_hWnd == nullptr)
        return;
    CWnd* frame = GetDockSiteFrameWnd();
    strip->RemovePane(this, FALSE);
    if (frame != nullptr && GetParent() != frame)
        SetParent(frame);
    if (CDockingManager* manager = AfxGetDockingManager(frame))
        manager->AddPane(this, FALSE, FALSE, FALSE);
    if (auto* frameWindow = dynamic_cast<CFrameWnd*>(frame))
        frameWindow->RecalcLayout();
}
