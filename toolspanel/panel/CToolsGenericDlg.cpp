// The panel's life: making the dock sites, the tab strip, the pages with their sub-dialogs and
// tabs at WM_CREATE, the stored selection and order of the last run, and taking it all down at
// WM_DESTROY; the messages it passes on.
#include "toolspanel/panel/CToolsGenericDlg.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/tables/ResourceSymbols.h"
#include "core/diagnostics/LogFile.h"
#include "frames/bars/CQuickAccessDockSite.h"
#include "platform/controls/TabMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "toolspanel/panel/ToolsPageTable.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <string>
#include <utility>

namespace {

// The window identifier of the tab strip and of every page window.
constexpr UINT kStripId = 1;
constexpr UINT kPageId = 1;
const CRect kNewPageRect(0, 0, 100, 2000);
const CRect kNewThumbnailsRect(0, 0, 150, 800);

// The caption string of the identifier's group, from the identifier table; 0 without one.
UINT CaptionOf(int identifier)
{
    for (const toolspanel::SubDialogIdentifierRow& row : toolspanel::GetSubDialogIdentifiers()) {
        if (row.identifier == identifier && !row.captionName.empty())
            return static_cast<UINT>(LookupStringId(std::string(row.captionName).c_str()));
    }
    return 0;
}

}

const CRuntimeClass CToolsGenericDlg::kRuntimeClass =
    RuntimeClassFor<CToolsGenericDlg, CFlatDialog>("CToolsGenericDlg");

const MessageMap* CToolsGenericDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsGenericDlg::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CToolsGenericDlg::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CToolsGenericDlg::OnSize>(),
        WindowMessageEntry<WM_PAINT, &CToolsGenericDlg::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsGenericDlg::OnEraseBkgnd>(),
        MessageEntry<WM_SETMESSAGESTRING, &CToolsGenericDlg::OnSetMessageString>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsGenericDlg::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsGenericDlg::OnApplicationLookNotification>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsGenericDlg::CToolsGenericDlg(CToolsGenericTab* pane)
    : CAccessibleWnd<CFlatDialog>(IDD_TOOLS_DLG, nullptr), m_pane(pane)
{
}

CToolsGenericDlg::~CToolsGenericDlg()
{
    // The window goes while this class still handles its WM_DESTROY, which takes the pages'
    // windows down before the records delete their objects.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CToolsGenericDlg::OnInitDialog()
{
    const BOOL result = CAccessibleWnd<CFlatDialog>::OnInitDialog();
    NotificationManagerHolder::Get().Register(*this);
    return result;
}

int CToolsGenericDlg::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    CreateDockSites();
    RecalcDockSites();
    CreateTabStrip();
    ConstructSubDialogs();
    CreateThumbnailsPage();
    for (auto& [page, record] : m_pages)
        CreateSubDialogWindows(page, record);
    AddTabs();
    RestoreSelectedTab();
    RestoreTabsOrder();
    RecalcDockSites();
    if (m_tabCtrl)
        m_tabCtrl->RestoreSubDialogs();
    // The context pages keep their tab only while one of their sub-dialogs floats.
    HideContextPages();
    return 0;
}

void CToolsGenericDlg::CreateDockSites()
{
    CDockingManager* docking = AfxGetDockingManager(AfxGetMainWnd());
    const auto make = [&](UINT id, DWORD alignment) {
        auto site = std::make_unique<CQuickAccessDockSite>(id, 1);
        if (!site->Create(WS_CHILD, CRect(), this, alignment, id))
            return std::unique_ptr<CQuickAccessDockSite>();
        site->ShowWindow(SW_SHOW);
        site->SendMessage(WM_SETREDRAW, TRUE, 0);
        // The main frame's docking puts the quick-access toolbar into the site by its identifier.
        if (docking != nullptr)
            docking->AddPane(site.get());
        return site;
    };
    m_topDockSite = make(kTopDockSiteId, CBRS_ALIGN_TOP);
    m_bottomDockSite = make(kBottomDockSiteId, CBRS_ALIGN_BOTTOM);
}

void CToolsGenericDlg::CreateTabStrip()
{
    auto strip = std::make_unique<CToolsTabCtrl>(this);
    if (!strip->Create(WS_VISIBLE | TCS_TOOLTIPS | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, GetPageAreaRect(), kStripId))
        return;
    strip->SetPageArea(GetPageAreaRect());
    m_tabCtrl = std::move(strip);
    BuildTabImages();
}

void CToolsGenericDlg::ConstructSubDialogs()
{
    for (const toolspanel::ToolsPageRow& row : toolspanel::GetToolsPages()) {
        for (const int identifier : row.subDialogs) {
            // The sub-dialog classes come with their own folders; one not registered is left out.
            const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(identifier);
            if (!maker)
                continue;
            std::unique_ptr<CToolsRollUpSubDialog> subDialog = maker(identifier);
            if (!subDialog)
                continue;
            // The look-ups, the stored state and the page go by the identifier: a sub-dialog
            // under another one would stand on the wrong page or twice in the panel.
            if (subDialog->GetIdentifier() != identifier) {
                eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                            "tools panel: the maker of 0x%x made 0x%x (%s); left out", identifier,
                                            subDialog->GetIdentifier(), subDialog->GetIdentifierName().c_str());
                continue;
            }
            AddSubDialog(row.page, std::move(subDialog), CaptionOf(identifier));
        }
    }
}

ToolsPageRecord* CToolsGenericDlg::CreatePage(int page)
{
    const toolspanel::ToolsPageRow* row = toolspanel::FindToolsPage(page);
    if (row == nullptr)
        return nullptr;
    const std::wstring name(row->name);
    auto rollup = std::make_unique<CToolsRollupCtrl>(page, name);
    if (!rollup->Create(rollup->GetWindowClassName().c_str(), L"ToolsRollupCtrl",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, kNewPageRect, this, kPageId))
        return nullptr;
    rollup->SetWindowText(name.c_str());
    rollup->SetHost(this);
    ToolsPageRecord& record = m_pages[page];
    record.m_window = std::move(rollup);
    return &record;
}

void CToolsGenericDlg::AddSubDialog(int page, std::unique_ptr<CToolsRollUpSubDialog> subDialog, UINT captionId)
{
    ToolsPageRecord* record = nullptr;
    if (const auto found = m_pages.find(page); found != m_pages.end())
        record = &found->second;
    else
        record = CreatePage(page);
    if (record == nullptr) {
        eventlog::TheLogger().Print(eventlog::kLevelWarning, "tools panel: page %d cannot be made; %s left out", page,
                                    subDialog->GetIdentifierName().c_str());
        return;
    }
    std::wstring caption = LoadStringText(captionId);
    // A sub-dialog stored as floating has no place on its page: it goes after those before it.
    int number = subDialog->GetOrderNumber();
    if (number < 0)
        number = static_cast<int>(record->m_subDialogs.size());
    // A taken number sends it to the end. Stored numbers come from outside, so a spare number
    // may be taken as well; the next free one is used rather than losing the sub-dialog.
    while (record->m_subDialogs.contains(number))
        number = record->m_nextSpareNumber++;
    record->m_subDialogs.emplace(number, ToolsPageRecord::Entry{std::move(subDialog), std::move(caption)});
}

void CToolsGenericDlg::CreateThumbnailsPage()
{
    auto thumbnails = std::make_unique<CToolsThmbWnd>();
    if (!thumbnails->Create(WS_CHILD | WS_CLIPCHILDREN, kNewThumbnailsRect, this, kPageId))
        return;
    thumbnails->SetWindowText(L"Thumbnails");
    m_pages[kThumbnailsPage].m_window = std::move(thumbnails);
}

void CToolsGenericDlg::CreateSubDialogWindows(int page, ToolsPageRecord& record)
{
    auto* rollup = dynamic_cast<CToolsRollupCtrl*>(record.m_window.get());
    if (rollup == nullptr)
        return;
    int index = 0;
    for (auto entry = record.m_subDialogs.begin(); entry != record.m_subDialogs.end();) {
        CToolsRollUpSubDialog& subDialog = *entry->second.subDialog;
        subDialog.SetCreationIndex(index);
        if (!subDialog.Create(subDialog.GetTemplateId(), rollup)) {
            // Without a window it could neither show nor be found: it leaves the page.
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "tools panel: %s has no window; left out of page %d",
                                        subDialog.GetIdentifierName().c_str(), page);
            entry = record.m_subDialogs.erase(entry);
            continue;
        }
        subDialog.ModifyStyle(0, WS_CLIPCHILDREN);
        rollup->InsertSubDialog(entry->second.caption, &subDialog, index);
        ++index;
        ++entry;
    }
}

void CToolsGenericDlg::AddTabs()
{
    if (!m_tabCtrl)
        return;
    for (const toolspanel::ToolsPageRow& row : toolspanel::GetToolsPages()) {
        const auto record = m_pages.find(row.page);
        if (record == m_pages.end() || !record->second.m_window)
            continue;
        const bool thumbnails = row.page == kThumbnailsPage;
        // Dragging the Thumbnails tab out of the strip undocks the thumbnail palette.
        m_tabCtrl->AddPage(record->second.m_window.get(), row.image, row.page, L"", LoadStringText(row.tooltip),
                           thumbnails);
        if (thumbnails)
            m_tabCtrl->HidePage(kThumbnailsPage);
    }
    for (const int page : {kAutoRoiPage, kAnalysesPage, kCprPage})
        m_tabCtrl->HidePage(page);
}

void CToolsGenericDlg::OnDestroy()
{
    if (m_tabCtrl) {
        m_tabCtrl->DestroyWindow();
        m_tabCtrl.reset();
    }
    for (auto& [page, record] : m_pages) {
        for (auto& [number, entry] : record.m_subDialogs) {
            if (entry.subDialog->GetSafeHwnd() != nullptr)
                entry.subDialog->DestroyWindow();
        }
    }
    ReleaseDockSites();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    Default();
}

void CToolsGenericDlg::ReleaseDockSites()
{
    CDockingManager* docking = AfxGetDockingManager(AfxGetMainWnd());
    for (CQuickAccessDockSite* site : {m_topDockSite.get(), m_bottomDockSite.get()}) {
        if (site == nullptr)
            continue;
        // A bar lying in the site would go down with its window and keep pointing at the site.
        for (CPane* pane : site->GetPaneList())
            site->RemovePane(pane);
        if (docking != nullptr)
            docking->RemovePaneFromDockManager(site, FALSE);
    }
}

void CToolsGenericDlg::OnSize(UINT type, int width, int height)
{
    CSkinnedDialog::OnSize(type, width, height);
    RecalcDockSites();
}

BOOL CToolsGenericDlg::OnEraseBkgnd(HDC)
{
    // The paint covers everything the children leave.
    return TRUE;
}

LRESULT CToolsGenericDlg::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The prompts of the panel's controls belong in the main window's status bar.
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow == nullptr || mainWindow->GetSafeHwnd() == nullptr || mainWindow == this)
        return 0;
    return mainWindow->SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

INT_PTR CToolsGenericDlg::OnApplicationLookNotification(UINT_PTR, UINT_PTR)
{
    BuildTabImages();
    return 1;
}
