/*
 * Lists the studies of the local store on the explorer's search page, keeps the selection in
 * m_chosen and ends the explorer when studies are to be opened. OnInitDialog prepares the controls
 * and stored column layouts, then loads the list through Refresh, which also sets the state of the
 * open button. Refresh messages and changes of the local store lead back to Refresh, while the
 * DICOMDIR menu posts a search command. OpenSelected leaves the selection in m_chosen, where
 * CStudiesExplorer::CarryOutCommand picks it up, so the page object has to outlive the modal loop.
 * OnDestroy stores the layouts while the list window still exists.
 */
#include "browser/explorer/CStudiesSearchDlg.h"

#include "app/core/CQuenryApp.h"
#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "browser/explorer/CStudiesExplorer.h"
#include "browser/explorer/ControlNameReply.h"
#include "dicom/ListOfStudies.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ImageResources.h"
#include "platform/gdi/FaceName.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/BehaviourSettings.h"
#include "settings/FrameKeys.h"
#include "settings/ViewToolSettings.h"
#include "studies/KeywordDictionary.h"
#include "studies/StudiesSourceRegistry.h"

#include <cwchar>
#include <iterator>

namespace {

const zodcm::StudiesSourceKey kLocalStoreKey(zodcm::StudiesSourceKey::kLocalStudies);
// The list font's face; the platform draws a face it lacks in its default family.
constexpr char kListFontFaceUtf8[] = "Arial Unicode MS";

}

// Messages without an entry here go on to the base page's map. The two search commands are posted
// by this page itself, so they arrive from the message queue and not from inside the handler that
// asked for them.
const MessageMap* CStudiesSearchDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kSearchCommand, &CStudiesSearchDlg::SearchFresh>(),
        CommandEntry<kSearchKeepingCommand, &CStudiesSearchDlg::SearchKeeping>(),
        CommandEntry<kOpenButtonId, &CStudiesSearchDlg::OpenSelected>(),
        MessageEntry<kRefreshMessage, &CStudiesSearchDlg::OnRefreshMessage>(),
    };
    static constexpr MessageMap map{&CStudiesExplorerTab::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CStudiesSearchDlg::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CStudiesSearchDlg::OnStudiesListChanged>(NotificationCode::LocalStudiesListChanged),
        kEndOfNotificationMap,
    };
    // Static because the caller gets a reference and the map keeps a pointer to the base's map; it
    // is built on the first call and shared by all pages of this class.
    static const NotificationMap map{&CStudiesExplorerTab::GetNotificationMap(), entries};
    return map;
}

// The source key starts with the local kind, which Refresh takes as already loaded; OnInitDialog
// therefore replaces it with an empty key to force the first load.
CStudiesSearchDlg::CStudiesSearchDlg(CWnd* explorer, CWnd* owner)
    : CStudiesExplorerTab(kTemplateId, explorer),
      m_list(this),
      m_services(owner, nullptr),
      m_sourceKey(zodcm::StudiesSourceKey::kLocalStudies)
{
    SetControlName(kControlName);
}

// Covers a page that is still registered because OnDestroy did not run; after OnDestroy the flag
// is false and nothing happens here. The manager is asked for with Existing, which can answer
// null.
CStudiesSearchDlg::~CStudiesSearchDlg()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
}

// Exchanges no fields of its own, so UpdateData on this page moves only what the base class
// exchanges.
void CStudiesSearchDlg::DoDataExchange(CDataExchange* exchange)
{
    CStudiesExplorerTab::DoDataExchange(exchange);
}

BOOL CStudiesSearchDlg::OnInitDialog()
{
    // The list and the open button are taken over before the skinned dialog gives the other
    // children skinned objects of its own.
    m_list.SubclassDlgItem(kListId, this);
    m_openButton.SubclassDlgItem(kOpenButtonId, this);
    CStudiesExplorerTab::OnInitDialog();
    m_registered = NotificationManagerHolder::Get().Register(*this, 1);

    EnableResizing(false);
    if (m_list.GetSafeHwnd() != nullptr)
        AddAnchor(m_list.GetSafeHwnd(), kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom);
    if (m_openButton.GetSafeHwnd() != nullptr)
        AddAnchor(m_openButton.GetSafeHwnd(), kAnchorLeft | kAnchorBottom);
    // The DICOMDIR button shares the open button's strip below the list.
    if (const HWND dicomdir = ::GetDlgItem(m_hWnd, kDicomdirButtonId))
        AddAnchor(dicomdir, kAnchorLeft | kAnchorBottom);
    EnableToolTips(TRUE);
    EnableTrackingToolTips(TRUE);

    // The header is a child window that belongs to the list control, so only its handle is kept;
    // without a list it is null.
    m_headerWnd = m_list.GetSafeHwnd() != nullptr
                      ? reinterpret_cast<HWND>(::SendMessageW(m_list.GetSafeHwnd(), LVM_GETHEADER, 0, 0))
                      : nullptr;
    KeywordDictionary::LoadAll();
    // LR_SHARED leaves the icon in the system's ownership, so the page must not destroy it.
    if (const HICON icon = static_cast<HICON>(LoadImageW(
            AfxGetResourceHandle(), MAKEINTRESOURCEW(CStudiesExplorer::kIconId), IMAGE_ICON, 16, 16, LR_SHARED)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    CGlobalData& global = GetGlobalData();
    if (global.fontRegular.GetSafeHandle() != nullptr && m_list.GetSafeHwnd() != nullptr) {
        // The list font is the regular application font with only its face name changed, so size
        // and weight follow the global font. WM_SETFONT does not hand over ownership: m_font must
        // live as long as the list draws with it. If a step fails, the list keeps the font it had.
        LOGFONTW face{};
        if (global.fontRegular.GetLogFont(&face) != 0) {
            platform::SetFaceName(face, kListFontFaceUtf8);
            m_font.DeleteObject();
            if (m_font.CreateFontIndirect(&face))
                m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
        }
    }

    CRect window;
    GetWindowRect(&window);
    m_initialSize = {window.Width(), window.Height()};

    if (m_list.GetSafeHwnd() != nullptr) {
        // LVS_SHOWSELALWAYS keeps the selected studies visible when the focus moves away from the
        // list, for example to the open button.
        m_list.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_SHOWSELALWAYS);
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);

        // The default columns are set up both when no layout is stored and when the list turns the
        // stored one down, so the list has columns before the rows are loaded below.
        std::vector<BYTE> layout;
        if (!Settings::GetWindowPositionBinary(kListLayoutValue, layout) ||
            !m_list.SetColumnLayout(layout.data(), layout.size()))
            m_list.SetupColumns(nullptr, nullptr, false);
        std::vector<BYTE> subLayout;
        if (Settings::GetWindowPositionBinary(kSubListLayoutValue, subLayout))
            m_list.SetSeriesListLayout(std::move(subLayout));
    }

    // A source of no kind makes the first Refresh switch to the local store and load the list.
    m_sourceKey = zodcm::StudiesSourceKey();
    UpdateData(FALSE);
    Refresh();
    // The reload inside Refresh copied the list's selection to m_chosen; it is emptied so that
    // nothing counts as chosen before the user opens something.
    m_chosen.clear();
    EnableOpenButton(m_list.HasSelection() != 0);
    // The key is the local store's by now, so this second call does not reload; it only sets the
    // open button again from the selected studies.
    Refresh();

    // The count stays 0 when the visitor is not called, so a store without a list is treated like
    // an empty one and a search is posted.
    std::size_t listed = 0;
    StudiesSourceRegistry::VisitStudiesList(
        kLocalStoreKey, [&listed](const DicomServices::ListOfStudies& studies) { listed = studies.Count(); });
    if (listed == 0) {
        if (m_list.GetSafeHwnd() != nullptr)
            m_list.SetItemCount(0);
        // The search runs once the page is shown.
        PostMessage(WM_COMMAND, kSearchCommand, 0);
    }
    return TRUE;
}

// EnableWindow is called only when the state really changes, so frequent calls from Refresh cost
// nothing when the button is already right.
void CStudiesSearchDlg::EnableOpenButton(bool enable)
{
    if (m_openButton.GetSafeHwnd() == nullptr)
        return;
    if ((::IsWindowEnabled(m_openButton.GetSafeHwnd()) != FALSE) != enable)
        m_openButton.EnableWindow(enable ? TRUE : FALSE);
}

// Reloads only when the source is not of the local kind, and sets the key before the reload so
// that the next call skips it. The button is set on each pass, from the selection after a possible
// reload. A nested call returns at once, and the outer one still sets the button at its end.
void CStudiesSearchDlg::Refresh()
{
    // The list's own notifications can come back here while it reloads.
    if (m_refreshing)
        return;
    m_refreshing = true;
    UpdateData(TRUE);
    if (m_sourceKey.kind != zodcm::StudiesSourceKey::kLocalStudies) {
        m_sourceKey = kLocalStoreKey;
        ReloadList();
    }
    EnableOpenButton(!m_list.GetSelectedStudies().empty());
    m_refreshing = false;
}

// Copies the selection after the reload, so m_chosen does not keep studies from the earlier
// contents.
void CStudiesSearchDlg::ReloadList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.Reload(true);
    m_chosen = m_list.GetSelectedStudies();
}

void CStudiesSearchDlg::RestorePosition()
{
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.RestorePosition();
}

void CStudiesSearchDlg::SaveColumnLayouts()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // A record shorter than four bytes has no length to read, so it is skipped and the stored
    // value stays as it is.
    const std::vector<std::uint8_t>& subLayout = m_list.GetSeriesListLayout();
    if (subLayout.size() >= sizeof(std::int32_t)) {
        // The record's first integer is its length in bytes; a record that claims more than it
        // holds is written as far as it goes.
        std::int32_t length = 0;
        std::memcpy(&length, subLayout.data(), sizeof length);
        // For a record of 40 bytes, a length of 24 writes 24 bytes, a length of 64 writes 40, and
        // a negative one writes none. The sign is tested first because a negative length cast to
        // size_t would become huge.
        const std::size_t size =
            length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), subLayout.size());
        Settings::WriteWindowPositionBinary(kSubListLayoutValue, subLayout.data(), static_cast<UINT>(size));
    }
    const std::vector<std::uint8_t> layout = m_list.GetColumnLayout();
    Settings::WriteWindowPositionBinary(kListLayoutValue, layout.data(), static_cast<UINT>(layout.size()));
}

// With nothing selected the explorer stays open and only the button is disabled. Otherwise the
// selection stays in m_chosen and the explorer's loop ends with the open button's id as its
// result. Cancel in the question returns before the layouts are saved and leaves the explorer
// open.
void CStudiesSearchDlg::OpenSelected()
{
    m_chosen = m_list.GetSelectedStudies();
    const std::vector<SelectedStudy> chosen = m_chosen;
    if (chosen.empty()) {
        if (m_openButton.GetSafeHwnd() != nullptr)
            m_openButton.EnableWindow(FALSE);
        UpdateData(TRUE);
        SaveColumnLayouts();
        return;
    }
    if (CQuenryApp::HasOpenStudies(true) && Settings::GetIsAskCloseCurrentlyOpenedStudiesEnabled()) {
        switch (AfxMessageBox(IDS_IF_CLOSE_OPENED_STUDIES, MB_ICONQUESTION | MB_YESNOCANCEL)) {
        case IDCANCEL:
            return;
        case IDYES:
            m_closeOpenStudiesFirst = true;
            break;
        default:
            break; // No: the chosen studies open beside the open ones.
        }
    }
    UpdateData(TRUE);
    SaveColumnLayouts();
    // The page's modal loop is its explorer's.
    if (auto* explorer = dynamic_cast<CDialog*>(GetParent()))
        explorer->EndDialog(static_cast<int>(kOpenButtonId));
}

// A running search blocks both OK and Cancel. Otherwise Cancel passes, and OK passes only while
// this page is hidden.
bool CStudiesSearchDlg::CanClose(bool ok)
{
    if (IsSearching())
        return false;
    if (!ok)
        return true;
    // The explorer shows its current page and hides the others: Enter on the shown page searches
    // again instead of closing.
    if (GetSafeHwnd() != nullptr && ::IsWindowVisible(GetSafeHwnd())) {
        Search(false);
        return false;
    }
    return true;
}

// Ignored while another source is listed. The rows are refilled first, because Refresh does not
// reload for the local store and only brings the open button in line with the selection.
void CStudiesSearchDlg::OnStudiesListChanged(UINT_PTR, UINT_PTR)
{
    if (m_sourceKey != kLocalStoreKey || m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.RefillRows();
    Refresh();
}

LRESULT CStudiesSearchDlg::OnRefreshMessage(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

void CStudiesSearchDlg::OnSize(UINT, int cx, int cy)
{
    const HWND placed = m_list.GetSafeHwnd() != nullptr ? m_list.GetPlacedWindow() : nullptr;
    if (placed == nullptr)
        return;
    // The strip below the list holds the buttons, which the anchors have moved: it is drawn
    // again at once so that no trace of their old places stays.
    RECT list{};
    ::GetWindowRect(placed, &list);
    // The list's edge is known in screen coordinates and converted to the page's. In a client area
    // of 800 by 600 with the list ending at 560, the strip is {0, 560, 800, 600}.
    POINT bottom{list.left, list.bottom};
    ::ScreenToClient(m_hWnd, &bottom);
    const RECT strip{0, bottom.y, cx, cy};
    ::InvalidateRect(m_hWnd, &strip, TRUE);
    ::UpdateWindow(m_hWnd);
}

// WM_DESTROY reaches a parent before its children are destroyed, so the list can still give its
// position and column layouts here. Unregistering comes first, so no notification of the store
// reaches the page during the rest.
void CStudiesSearchDlg::OnDestroy()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        m_registered = false;
    }
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.RememberPosition(nullptr);
    UpdateData(TRUE);
    SaveColumnLayouts();
    if (m_cancelTimer != 0) {
        KillTimer(kCancelTimerId);
        m_cancelTimer = 0;
    }
}

LRESULT CStudiesSearchDlg::OnDicomdirDropDown(NMHDR* header)
{
    std::vector<std::wstring> folders;
    Settings::GetMRUDICOMDIRFolders(folders);
    const HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return 0;
    m_dicomdirItems.clear();
    for (const std::wstring& folder : folders) {
        if (folder.empty())
            continue;
        ::AppendMenuW(menu, MF_STRING, kFirstFolderCommand + static_cast<UINT>(m_dicomdirItems.size()), folder.c_str());
        // The command id is the first id plus the index in m_dicomdirItems, not in the stored
        // folders. With "A", an empty entry and "B", the ids are first + 0 and first + 1, and
        // first + 1 finds "B" at index 1.
        m_dicomdirItems.push_back(folder);
    }
    if (!m_dicomdirItems.empty())
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const std::wstring browse = LoadResourceStringPart(IDS_BROWSE_FOR_DICOMDIR, -1);
    ::AppendMenuW(menu, MF_STRING, kBrowseCommand, browse.c_str());

    RECT button{};
    ::GetClientRect(header->hwndFrom, &button);
    POINT corner{button.left, button.bottom};
    ::ClientToScreen(header->hwndFrom, &corner);
    const UINT chosen = TrackPopupMenuOfApplication(menu, corner.x, corner.y, this);
    ::DestroyMenu(menu);

    // Browsing leaves the choice empty and a folder item fills it; both then post the same search
    // command, which runs after this notification has returned. An answer that fits neither leaves
    // the earlier choice alone and starts no search.
    if (chosen == kBrowseCommand) {
        m_dicomdirChoice.clear();
        PostMessage(WM_COMMAND, kSearchKeepingCommand, 0);
    } else if (chosen >= kFirstFolderCommand && chosen - kFirstFolderCommand < m_dicomdirItems.size()) {
        m_dicomdirChoice = m_dicomdirItems[chosen - kFirstFolderCommand];
        PostMessage(WM_COMMAND, kSearchKeepingCommand, 0);
    }
    m_dicomdirItems.clear();
    return 0;
}

LRESULT CStudiesSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == GetControlNameMessage())
        return browser::ReplyControlName(kControlName, wParam, lParam);
    switch (message) {
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kDicomdirButtonId) &&
            header->code == BCN_DROPDOWN)
            return OnDicomdirDropDown(header);
        break;
    }
    // The base goes first because it moves the anchored controls; OnSize then measures the list at
    // its new place.
    case WM_SIZE: {
        const LRESULT answer = CStudiesExplorerTab::WindowProc(message, wParam, lParam);
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return answer;
    }
    case WM_TIMER: {
        const LRESULT answer = CStudiesExplorerTab::WindowProc(message, wParam, lParam);
        OnTimer(static_cast<UINT_PTR>(wParam));
        return answer;
    }
    // The reverse order of WM_SIZE: the page saves its state before the base handles the
    // destruction.
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CStudiesExplorerTab::WindowProc(message, wParam, lParam);
}
