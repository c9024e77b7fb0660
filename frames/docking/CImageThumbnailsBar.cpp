#include "frames/docking/CImageThumbnailsBar.h"

#include "app/core/LanguagePacks.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/PaneMenuTexts.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "settings/ThumbnailPaneSettings.h"

#include <algorithm>
#include <string>

const CRuntimeClass CImageThumbnailsBar::kRuntimeClass =
    CreatableRuntimeClassFor<CImageThumbnailsBar, CAccessibleDockablePane>("CImageThumbnailsBar");
namespace {

// Made by name, as a stored layout names it.
const bool g_imageThumbnailsBarRegistered = AfxClassInit(&CImageThumbnailsBar::kRuntimeClass);

constexpr int kDockedMinimumLength = 100;
constexpr int kFloatingMinimumLength = 300;
constexpr LPCWSTR kDockedInToolsPanelValue = L"IsRecentlyDockedInTB";

CGenericFrameWnd* ThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

bool IsThreadFrameOfKind(int kind)
{
    const CGenericFrameWnd* frame = ThreadFrame();
    return frame != nullptr && frame->GetFrameKind() == kind;
}

// The thread's main frame and its tools panel, when it is the main frame and has one.
struct ToolsPanelPlace {
    CGenericFrameWnd* frame = nullptr;
    CToolsGenericDlg* panel = nullptr;
};

ToolsPanelPlace FindToolsPanel()
{
    CGenericFrameWnd* frame = ThreadFrame();
    if (frame == nullptr || frame->GetFrameKind() != frames::kMainFrameKind)
        return {};
    return {frame, GetToolsPanelServices().GetToolsPanelOf(*frame)};
}

}

const MessageMap* CImageThumbnailsBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CImageThumbnailsBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CImageThumbnailsBar::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CImageThumbnailsBar::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONUP, &CImageThumbnailsBar::OnLButtonUp>(),
        WindowMessageEntry<WM_PAINT, &CImageThumbnailsBar::OnPaint>(),
        WindowMessageEntry<WM_SIZE, &CImageThumbnailsBar::OnSize>(),
        MessageEntry<frames::WM_THUMBNAILS_PALETTE_FORWARD, &CImageThumbnailsBar::OnPaletteForward>(),
    };
    static constexpr MessageMap map{&CAccessibleDockablePane::GetThisMessageMap, entries};
    return &map;
}

CImageThumbnailsBar::CImageThumbnailsBar()
{
    Construct();
}

CImageThumbnailsBar::CImageThumbnailsBar(bool mainPalette, int paletteNumber)
    : m_bMainPalette(mainPalette), m_nPaletteNumber(paletteNumber)
{
    Construct();
}

void CImageThumbnailsBar::Construct()
{
    SetControlName(L"ThumbnailsPane");
    m_pMiniFrameRTC = &CGenericPaneFrameWnd::kRuntimeClass;
    EnableActiveAccessibility();
}

CImageThumbnailsBar::~CImageThumbnailsBar() = default;

void CImageThumbnailsBar::PaletteDeleter::operator()(CThumbnailPaletteWnd* palette) const
{
    GetThumbnailPaletteServices().DeletePalette(palette);
}

void CImageThumbnailsBar::Serialize(CArchive& archive)
{
    CAccessibleDockablePane::Serialize(archive);
    if (archive.IsStoring()) {
        archive << static_cast<BYTE>(m_bMainPalette ? 1 : 0) << static_cast<BYTE>(m_bRecentlyDockedInTB ? 1 : 0);
        return;
    }
    BYTE mainPalette = 0;
    BYTE docked = 0;
    archive >> mainPalette >> docked;
    m_bMainPalette = mainPalette != 0;
    m_bRecentlyDockedInTB = docked != 0;
}

void CImageThumbnailsBar::SetPaletteWnd(OwnedPalette palette)
{
    m_pPaletteWnd = std::move(palette);
    if (m_pPaletteWnd != nullptr)
        GrowToFloatingMinimum(m_recentDockInfo.m_rectRecentFloatingRect);
}

// --- Sizes ------------------------------------------------------------------------------------

void CImageThumbnailsBar::GetMinimumSize(CSize& size, bool horizontal, bool floating) const
{
    if (m_pPaletteWnd == nullptr)
        return;
    const double scale = GetGlobalData().GetInterfaceScale();
    const int across = 2 * static_cast<int>(Settings::GetThumbnailsSize() * scale + 2);
    const SIZE frame = GetThumbnailPaletteServices().GetBlockFrameSize(*m_pPaletteWnd);
    if (!horizontal || floating) {
        size.cx = std::max<LONG>(size.cx, GetSystemMetrics(SM_CXVSCROLL) + across + frame.cx);
        size.cy = std::max<LONG>(size.cy, floating ? kFloatingMinimumLength : kDockedMinimumLength);
    } else {
        size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYHSCROLL) + across + frame.cy);
        size.cx = std::max<LONG>(size.cx, kDockedMinimumLength);
    }
}

void CImageThumbnailsBar::GrowToFloatingMinimum(CRect& rect) const
{
    CSize size = rect.Size();
    GetMinimumSize(size, false, true);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
}

bool CImageThumbnailsBar::IsHorizontalAlignment() const
{
    const DWORD alignment = GetCurrentAlignment();
    return (alignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 &&
           (alignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
}

CSize CImageThumbnailsBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CAccessibleDockablePane::CalcFixedLayout(stretch, horizontal);
    CSize minimum{0, 0};
    GetMinimumSize(minimum, horizontal != FALSE, IsFloating() != FALSE);
    if (horizontal != FALSE)
        size.cy = std::max(size.cy, minimum.cy);
    else
        size.cx = std::max(size.cx, minimum.cx);
    return size;
}

void CImageThumbnailsBar::GetMinSize(CSize& size) const
{
    if (m_pPaletteWnd == nullptr) {
        CAccessibleDockablePane::GetMinSize(size);
        return;
    }
    size = CSize{0, 0};
    const bool floating = IsFloating() != FALSE;
    GetMinimumSize(size, IsHorizontalAlignment(), floating);
    if (!floating)
        size.cy += GetCaptionHeight();
}

BOOL CImageThumbnailsBar::OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method)
{
    if (m_pPaletteWnd == nullptr)
        return CAccessibleDockablePane::OnBeforeFloat(rect, method);
    GrowToFloatingMinimum(rect);
    return TRUE;
}

void CImageThumbnailsBar::UpdatePaletteArrangement()
{
    if (m_pPaletteWnd == nullptr)
        return;
    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    const bool vertical = IsFloating() != FALSE || !IsHorizontalAlignment();
    if (palettes.IsVertical(*m_pPaletteWnd) != vertical)
        palettes.SetVertical(*m_pPaletteWnd, vertical);
}

CWnd* CImageThumbnailsBar::GetPaletteWindow() const
{
    CWnd* window = m_pPaletteWnd != nullptr ? GetThumbnailPaletteServices().GetWindowOf(*m_pPaletteWnd) : nullptr;
    return window != nullptr && window->m_hWnd != nullptr ? window : nullptr;
}

void CImageThumbnailsBar::RecalcLayout()
{
    UpdatePaletteArrangement();
    CAccessibleDockablePane::RecalcLayout();
}

void CImageThumbnailsBar::OnSize(UINT type, int cx, int cy)
{
    CAccessibleDockablePane::OnSize(type, cx, cy);
    if (m_pPaletteWnd == nullptr)
        return;
    UpdatePaletteArrangement();
    FitPaletteToClient();
}

void CImageThumbnailsBar::FitPaletteToClient()
{
    CWnd* window = GetPaletteWindow();
    if (window == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CSize size = client.Size();
    GetMinimumSize(size, IsHorizontalAlignment(), IsFloating() != FALSE);
    window->MoveWindow(CRect{0, 0, size.cx, size.cy}, TRUE);
    window->Invalidate();
}

// --- Painting ---------------------------------------------------------------------------------

BOOL CImageThumbnailsBar::OnEraseBkgnd(HDC dc)
{
    CWnd* window = GetPaletteWindow();
    if (window == nullptr)
        return CAccessibleDockablePane::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    CRect palette;
    window->GetWindowRect(&palette);
    ScreenToClient(&palette);
    palette.IntersectRect(palette, client);
    if (palette.IsRectEmpty())
        palette = CRect{client.left, client.top, client.left, client.top};
    // The palette paints itself: only what it leaves uncovered gets the bar's background.
    const CRect strips[] = {
        {client.left, client.top, palette.left, client.bottom},
        {palette.right, client.top, client.right, client.bottom},
        {palette.left, client.top, palette.right, palette.top},
        {palette.left, palette.bottom, palette.right, client.bottom},
    };
    CDC target;
    if (target.Attach(dc) == FALSE)
        return TRUE;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    for (const CRect& strip : strips) {
        if (!strip.IsRectEmpty())
            look->OnFillBarBackground(&target, this, strip, strip);
    }
    target.Detach();
    return TRUE;
}

void CImageThumbnailsBar::OnPaint()
{
    // The palette draws everything there is; beginning the paint lets the strips beside it be
    // erased, and ending it validates.
    CPaintDC paint(this);
}

LRESULT CImageThumbnailsBar::OnPaletteForward(WPARAM wParam, LPARAM lParam)
{
    CWnd* window = GetPaletteWindow();
    if (window == nullptr)
        return 0;
    return window->SendMessage(frames::WM_THUMBNAILS_PALETTE_FORWARD, wParam, lParam);
}

// --- Creation and destruction -----------------------------------------------------------------

int CImageThumbnailsBar::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    m_pPaletteWnd.reset(GetThumbnailPaletteServices().CreatePalette(*this, m_bMainPalette));
    if (m_pPaletteWnd == nullptr)
        return -1;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    // The bar goes with its window only once it was made: one whose creation failed is still
    // there for its maker to delete.
    m_bAutoDelete = TRUE;
    return 0;
}

void CImageThumbnailsBar::OnDestroy()
{
    for (CWnd* window : {CGenericFrameWnd::GetThreadMainWnd(), GetDockSiteFrameWnd()}) {
        if (auto* frame = dynamic_cast<CGenericFrameWnd*>(window))
            frame->ForgetMainThumbnailsBar(this);
    }
    CAccessibleDockablePane::OnDestroy();
}

// --- Closing, auto-hide and docking -------------------------------------------------------------

BOOL CImageThumbnailsBar::CanBeClosed() const
{
    if (m_bMainPalette)
        return FALSE;
    return IsThreadFrameOfKind(frames::kDicomPrintFrameKind) ? FALSE : TRUE;
}

BOOL CImageThumbnailsBar::CanAutoHide() const
{
    if (!m_bMainPalette || !IsThreadFrameOfKind(frames::kMainFrameKind) || IsFloating())
        return FALSE;
    const DWORD alignment = GetCurrentAlignment();
    return (alignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? TRUE : FALSE;
}

void CImageThumbnailsBar::OnLButtonUp(UINT flags, CPoint point)
{
    CMFCCaptionButton* pressed = m_pPressedButton;
    CPaneDivider* divider = GetDefaultPaneDivider();
    CPoint screen = point;
    ClientToScreen(&screen);
    if (pressed == nullptr || pressed->GetHit() != AFX_HTPIN || ButtonFromPoint(screen) != pressed ||
        CanAutoHide() == FALSE || divider == nullptr) {
        CAccessibleDockablePane::OnLButtonUp(flags, point);
        return;
    }
    // The pin's press ends here, so that this bar's own auto-hide rule decides where it goes.
    m_pPressedButton = nullptr;
    pressed->m_bPushed = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    DrawCaption();
    SetAutoHideMode(IsAutoHideMode() == FALSE ? TRUE : FALSE, divider->GetCurrentAlignment(), nullptr, TRUE);
}

CMFCAutoHideBar* CImageThumbnailsBar::SetAutoHideMode(BOOL mode, DWORD alignment, CMFCAutoHideBar* currentBar,
                                                      BOOL useTimer)
{
    if ((mode != FALSE) == (IsAutoHideMode() != FALSE))
        return GetAutoHideBar();
    if (mode != FALSE) {
        const UINT barId = CAutoHideToolsPaneButton::BarIdFor(alignment);
        if (barId == 0)
            return nullptr;
        CDockingManager* manager = GetDockingManager();
        auto* own = dynamic_cast<CQuenryDockingManager*>(manager);
        CMFCAutoHideBar* bar = own != nullptr       ? own->FindSideBar(barId)
                               : manager != nullptr ? dynamic_cast<CMFCAutoHideBar*>(manager->FindPaneByID(barId))
                                                    : nullptr;
        if (bar == nullptr)
            return nullptr;
        // The tools panel already slides in at that edge: the palette joins it instead.
        if (CDockablePane* first = bar->GetFirstAHWindow();
            first != nullptr && GetToolsPanelServices().IsToolsPanel(*first)) {
            DockIntoToolsPanel(false);
            return nullptr;
        }
    }
    return CAccessibleDockablePane::SetAutoHideMode(mode, alignment, currentBar, useTimer);
}

BOOL CImageThumbnailsBar::DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method)
{
    const BOOL docked = CAccessibleDockablePane::DockPane(dockSite, rect, method);
    if (docked != FALSE)
        m_bRecentlyDockedInTB = false;
    return docked;
}

void CImageThumbnailsBar::DockIntoToolsPanel(bool activate)
{
    const ToolsPanelPlace place = FindToolsPanel();
    if (place.panel == nullptr)
        return;
    m_bRecentlyDockedInTB = true;
    ToolsPanelServices& tools = GetToolsPanelServices();
    tools.AttachThumbnailsPalette(*place.panel);
    tools.ShowPage(*place.panel, frames::kThumbnailsToolsPage, activate);
    if (place.frame->GetMainThumbnailsBar() != nullptr)
        place.frame->ShowPane(this, FALSE, FALSE, FALSE);
}

void CImageThumbnailsBar::UndockFromToolsPanel()
{
    const ToolsPanelPlace place = FindToolsPanel();
    if (place.panel == nullptr)
        return;
    m_bRecentlyDockedInTB = false;
    ToolsPanelServices& tools = GetToolsPanelServices();
    tools.ReleaseThumbnailsPalette(*place.panel);
    tools.HidePage(*place.panel, frames::kThumbnailsToolsPage);
    if (place.frame->GetMainThumbnailsBar() != nullptr)
        place.frame->ShowPane(this, TRUE, place.frame->IsWindowVisible() ? FALSE : TRUE, FALSE);
}

// --- Pane menu ----------------------------------------------------------------------------------

BOOL CImageThumbnailsBar::OnBeforeShowPaneMenu(CMenu& menu)
{
    ApplyPaneMenuTexts(menu);
    if (!m_bMainPalette)
        return TRUE;
    const ToolsPanelPlace place = FindToolsPanel();
    if (place.panel != nullptr && !GetToolsPanelServices().IsPageShown(*place.panel, frames::kThumbnailsToolsPage)) {
        const std::wstring text = LoadResourceStringPart(IDS_PANE_CTX_MENU_DOCK_INTO_TOOLS_PANEL, -1);
        menu.AppendMenu(MF_STRING, frames::ID_DOCK_INTO_TOOLS_PANEL, text.c_str());
    }
    return TRUE;
}

BOOL CImageThumbnailsBar::OnAfterShowPaneMenu(int command)
{
    if (command != static_cast<int>(frames::ID_DOCK_INTO_TOOLS_PANEL))
        return CAccessibleDockablePane::OnAfterShowPaneMenu(command);
    if (IsFloating() == FALSE) {
        if (IsAutoHideMode() != FALSE) {
            const CPaneDivider* divider = GetDefaultPaneDivider();
            SetAutoHideMode(FALSE, divider != nullptr ? divider->GetCurrentAlignment() : 0);
        }
        FloatPane(m_recentDockInfo.m_rectRecentFloatingRect, DM_UNKNOWN, false);
    }
    DockIntoToolsPanel(true);
    return FALSE;
}

// --- Stored state ---------------------------------------------------------------------------------

BOOL CImageThumbnailsBar::SaveState(LPCWSTR profileName, int index, UINT id)
{
    const BOOL saved = CAccessibleDockablePane::SaveState(profileName, index, id);
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return FALSE;
    const std::wstring section = GetStateSection(profileName, index, id);
    const BOOL written =
        application->WriteProfileInt(section.c_str(), kDockedInToolsPanelValue, m_bRecentlyDockedInTB ? 1 : 0);
    return saved != FALSE && written != FALSE ? TRUE : FALSE;
}

BOOL CImageThumbnailsBar::LoadState(LPCWSTR profileName, int index, UINT id)
{
    const BOOL loaded = CAccessibleDockablePane::LoadState(profileName, index, id);
    const auto* frame = dynamic_cast<const CGenericFrameWnd*>(GetDockSiteFrameWnd());
    if (frame == nullptr || frame->GetFrameKind() != frames::kMainFrameKind) {
        m_bRecentlyDockedInTB = false;
        return loaded;
    }
    const auto parkInToolsPanel = [this] {
        m_bRecentlyDockedInTB = true;
        m_recentDockInfo.m_bRecentVisibleState = FALSE;
        DockIntoToolsPanel(false);
    };
    // First start: the palette begins in the tools panel.
    if (loaded == FALSE) {
        parkInToolsPanel();
        return TRUE;
    }
    const std::wstring section = GetStateSection(profileName, index, id);
    DWORD stored = 0;
    if (platform::ReadProfileDword(section.c_str(), kDockedInToolsPanelValue, stored) && stored == 1) {
        parkInToolsPanel();
    } else {
        m_bRecentlyDockedInTB = false;
        UndockFromToolsPanel();
    }
    return loaded;
}

// --- Accessibility ----------------------------------------------------------------------------------

int CImageThumbnailsBar::GetAccessibleChildCount()
{
    return CAccessibleDockablePane::GetAccessibleChildCount() + (m_pPaletteWnd != nullptr ? 1 : 0);
}

CAccessibleChild* CImageThumbnailsBar::GetAccessibleChild(int index)
{
    if (m_pPaletteWnd == nullptr)
        return CAccessibleDockablePane::GetAccessibleChild(index);
    if (index == 0)
        return GetThumbnailPaletteServices().GetAccessiblePart(*m_pPaletteWnd);
    return CAccessibleDockablePane::GetAccessibleChild(index - 1);
}

bool CImageThumbnailsBar::WritePaneStateJson(Json::Value& state)
{
    state["mainPalette"] = m_bMainPalette;
    state["paletteNumber"] = m_nPaletteNumber;
    return CAccessibleDockablePane::WritePaneStateJson(state);
}
