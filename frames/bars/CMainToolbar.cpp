// The main toolbar's creation, its buttons and where it is docked.
#include "frames/bars/CMainToolbar.h"

#include "app/core/CQuenryApp.h"
#include "frames/bars/CMainToolbarDockSite.h"
#include "frames/bars/MainToolbarButtonTable.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/frames/DockingFrame.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/CachedGetters.h"
#include "settings/ToolbarState.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

const CRuntimeClass CMainToolbar::kRuntimeClass =
    CreatableRuntimeClassFor<CMainToolbar, CQuenryToolBar>("CMainToolbar");

namespace {

const bool g_mainToolbarRegistered = AfxClassInit(&CMainToolbar::kRuntimeClass);

constexpr UINT kMainToolbarResource = 402;
// The large image sets, which have no toolbar resource of their own: the small set's list holds.
constexpr UINT kLargeCommandImages = 403;
constexpr UINT kLargeDarkCommandImages = 405;
constexpr DWORD kFlyByDynamic = CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kTipsFlyByDynamic = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kDockEdges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT};

// The stored places: 1 floating, then the four own dock sites in the order of kDockEdges.
constexpr int kFloatingPlace = 1;
constexpr int kFirstDockedPlace = 2;
// The floating window's right and bottom coordinates when the bar floats again.
constexpr int kFloatingRight = 600;
constexpr int kFloatingBottom = 400;

std::wstring ButtonText(UINT textId)
{
    if (textId == 0)
        return L" ";
    std::wstring text = LoadStringText(textId);
    return text.empty() ? L" " : text;
}

}

CMainToolbar::CMainToolbar() = default;

CMainToolbar::~CMainToolbar() = default;

CMainToolbarDockSite* CMainToolbar::GetOwnDockSite(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_dockSites.size()))
        return nullptr;
    return m_dockSites[static_cast<std::size_t>(index)];
}

int CMainToolbar::GetCommandImage(UINT command) const
{
    const auto found = m_commandPositions.find(command);
    return found != m_commandPositions.end() ? found->second : 0;
}

CMainToolbar* CMainToolbar::CreateMainToolbar(CFrameWnd& frame)
{
    auto bar = std::make_unique<CMainToolbar>();
    const auto giveUp = [&bar]() -> CMainToolbar* {
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
        return nullptr;
    };
    // The window, with resource 402 loaded as the bar's own images.
    if (!CQuenryApp::CreateToolBar(kMainToolbarResource, *bar, frame))
        return giveUp();
    bar->SetControlName(L"MainToolBar");
    // Where each command's image lies.
    const std::optional<platform::ToolBarResource> resource =
        platform::ReadToolBarResource(nullptr, kMainToolbarResource);
    if (!resource)
        return giveUp();
    for (std::size_t i = 0; i < resource->items.size(); ++i)
        if (resource->items[i] != 0)
            bar->m_commandPositions[resource->items[i]] = static_cast<int>(i);
    bar->SetExclusiveRowMode(TRUE);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    bar->CreateDockSites(frame);
    // A language pack without the customise text is broken: the bar is not made.
    try {
        bar->EnableCustomizeButton(FALSE, ID_CUSTOMIZE_MAIN_TOOLBAR, IDS_CUSTOMIZE_TOOLBAR);
    } catch (const std::invalid_argument&) {
        return giveUp();
    }
    bar->EnableTextLabels(Settings::GetShowTextOnToolbar() ? TRUE : FALSE);
    // Until the frame restores the stored place the bar lies in its top site.
    if (CMainToolbarDockSite* top = bar->m_dockSites[0]; top != nullptr)
        bar->DockPane(top, nullptr, DM_RECT);
    return bar.release();
}

void CMainToolbar::CreateDockSites(CFrameWnd& frame)
{
    CDockingManager* manager = AfxGetDockingManager(&frame);
    if (frame.GetSafeHwnd() == nullptr || manager == nullptr)
        return;
    for (std::size_t i = 0; i < m_dockSites.size(); ++i) {
        auto site = std::make_unique<CMainToolbarDockSite>();
        if (site->Create(WS_CHILD, CRect{}, &frame, kDockEdges[i] | kFlyByDynamic, 0) == FALSE)
            continue;
        site->SetOwner(&frame);
        site->EnableDocking(CBRS_ALIGN_ANY);
        site->SetPaneStyle(site->GetPaneStyle() | kFlyByDynamic);
        // Made after the frame's bars, the site goes beneath them as the frame's own sites lie.
        ::SetWindowPos(site->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        site->ShowWindow(SW_SHOW);
        site->SendMessage(WM_SETREDRAW, TRUE, 0);
        // From here the site's window owns the object, as the frame's own sites do.
        site->m_bAutoDelete = TRUE;
        m_dockSites[i] = site.get();
        manager->AddPane(site.release(), TRUE, FALSE, TRUE);
    }
}

bool CMainToolbar::SetMainToolbarButtons(const std::vector<UINT>& commands)
{
    m_commands = commands;
    const std::vector<UINT> shown = WithoutRemovedToolbarCommands(commands);
    {
        m_settingButtons = true;
        const std::unique_ptr<bool, void (*)(bool*)> layoutsAgain(&m_settingButtons, [](bool* held) { *held = false; });
        SetButtons(shown.data(), static_cast<int>(shown.size()), FALSE);
        for (int i = 0; i < GetCount(); ++i) {
            CMFCToolBarButton* button = GetButton(i);
            if (button != nullptr && button->m_nID != 0)
                button->SetImage(GetCommandImage(button->m_nID));
        }
        // Trailing separators are not shown; the first button stays whatever it is.
        for (int i = GetCount() - 1; i >= 1; --i) {
            CMFCToolBarButton* button = GetButton(i);
            if (button == nullptr || button->m_nID != 0)
                break;
            button->SetVisible(FALSE);
        }
        ConfigureButtons();
    }
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    AdjustLayout();
    return true;
}

void CMainToolbar::AdjustLayout()
{
    if (!m_settingButtons)
        CQuenryToolBar::AdjustLayout();
}

void CMainToolbar::ConfigureButtons()
{
    SetPaneStyle(GetPaneStyle() | kTipsFlyByDynamic);
    EnableDocking(CBRS_ALIGN_ANY);
    const std::vector<frames::MainToolbarButtonRow>& table = frames::GetMainToolbarButtonTable();
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* button = GetButton(i);
        if (button == nullptr || button->m_nID == static_cast<UINT>(-1))
            continue;
        if (frames::FindMainToolbarButtonRow(button->m_nID).text == 0)
            button->m_strText = L" ";
    }
    for (const frames::MainToolbarButtonRow& row : table) {
        const int index = CommandToIndex(row.command);
        if (index < 0)
            continue;
        CMFCToolBarButton* button = GetButton(index);
        button->m_strText = ButtonText(row.text);
        if (!row.kept) {
            RemoveButton(index);
            continue;
        }
        if (row.dropDownClass == nullptr)
            continue;
        // A class that cannot be made leaves the plain button.
        std::unique_ptr<CObject> made(row.dropDownClass->CreateObject());
        auto* dropDown = dynamic_cast<CMFCToolBarButton*>(made.get());
        if (dropDown == nullptr)
            continue;
        dropDown->CopyFrom(*button);
        try {
            ReplaceButton(row.command, *dropDown);
        } catch (const std::invalid_argument&) {
            // The copy the bar would insert cannot be made: the plain button stays.
        }
    }
    if (GetSafeHwnd() == nullptr)
        return;
    ShowPane(TRUE, FALSE, FALSE);
    SetWindowText(LoadStringText(IDS_MFR_BAR_STANDARD).c_str());
}

void CMainToolbar::LoadImages(UINT resourceId)
{
    const std::vector<UINT> commands = m_commands;
    const bool textLabels = AreTextLabels() != FALSE;
    // A missing or damaged resource leaves the bar without its images; nothing else can load them.
    if (!CGenericFrameWnd::LoadToolBarResource(*this, resourceId, true) &&
        (resourceId == kLargeCommandImages || resourceId == kLargeDarkCommandImages))
        (void)CGenericFrameWnd::LoadToolBarResource(*this, resourceId - 1, true);
    // Loading the resource gave the bar the resource's buttons: the bar's own come back.
    m_bTextLabels = textLabels ? TRUE : FALSE;
    SetMainToolbarButtons(commands);
}

void CMainToolbar::ApplyMainToolbarDockingState()
{
    const Settings::MainToolbarDockingState state = Settings::GetMainToolbarDockingState();
    if (state.DockCode == kFloatingPlace) {
        // The stored place is the rectangle's top left and (600, 400) its bottom right; a place
        // right of or below that corner would turn the rectangle over and float the bar
        // elsewhere, so there 600 by 400 is its size.
        CRect rect(state.Left, state.Top, kFloatingRight, kFloatingBottom);
        if (rect.right <= rect.left)
            rect.right = rect.left + kFloatingRight;
        if (rect.bottom <= rect.top)
            rect.bottom = rect.top + kFloatingBottom;
        FloatPane(rect, DM_RECT, true);
        return;
    }
    CMainToolbarDockSite* site = GetOwnDockSite(state.DockCode - kFirstDockedPlace);
    if (site != nullptr)
        DockPane(site, nullptr, DM_RECT);
}

void CMainToolbar::SaveMainToolbarDockingState()
{
    Settings::MainToolbarDockingState state = Settings::GetMainToolbarDockingState();
    if (IsDocked() != FALSE) {
        state.DockCode = kFirstDockedPlace;
        for (std::size_t i = 0; i < m_dockSites.size(); ++i) {
            const CMainToolbarDockSite* site = m_dockSites[i];
            if (site == nullptr || site->GetSafeHwnd() == nullptr)
                continue;
            const std::vector<CPane*> panes = site->GetPaneList();
            if (std::any_of(panes.begin(), panes.end(),
                            [](CPane* pane) { return dynamic_cast<CMainToolbar*>(pane) != nullptr; })) {
                state.DockCode = kFirstDockedPlace + static_cast<int>(i);
                break;
            }
        }
    } else if (CWnd* floating = GetParentMiniFrame(TRUE); floating != nullptr) {
        CRect rect;
        floating->GetWindowRect(&rect);
        state.DockCode = kFloatingPlace;
        state.Top = rect.top;
        state.Left = rect.left;
    }
    Settings::SetMainToolbarDockingState(state);
}
