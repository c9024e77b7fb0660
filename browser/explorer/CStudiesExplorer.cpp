// The explorer's window: construction, initialisation, its pages, the layout and closing.
#include "browser/explorer/CStudiesExplorer.h"

#include "app/core/CQuenryApp.h"
#include "app/core/GuiThreadSlot.h"
#include "app/notify/NotificationManagerHolder.h"
#include "browser/explorer/CStudiesExplorerTab.h"
#include "browser/explorer/CStudiesSearchDlg.h"
#include "browser/explorer/ControlNameReply.h"
#include "platform/controls/TabMessages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "app/core/LanguagePacks.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/NonClientArea.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/ResourceModule.h"
#include "settings/FrameKeys.h"
#include "settings/WindowPlacement.h"
#include "ui/dialogs/CFlatWindowBase.h"

#include <algorithm>
#include <mutex>

namespace {

// The open explorer of the process; written by the explorer's constructor and destructor only.
std::mutex g_openExplorerLock; // Guards g_openExplorer.
CStudiesExplorer* g_openExplorer = nullptr;

}

// The map is constant data shared by all instances. Messages without an entry here go on to
// CFlatDialog's map through the link in `map`.
const MessageMap* CStudiesExplorer::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CStudiesExplorer::OnSize>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CStudiesExplorer::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_DESTROY, &CStudiesExplorer::OnDestroy>(),
        NotifyEntry<static_cast<int>(TCN_SELCHANGE), kTabId, &CStudiesExplorer::OnTabChanged>(),
        CommandEntry<kStatusFilterChangedCommand, &CStudiesExplorer::OnStatusFilterChanged>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

// Only the page object is made here, since there is no window yet: OnInitDialog creates the page's
// window and adds it to the tabs. Without kSearchPageBit in the mask the explorer has no page at
// all.
CStudiesExplorer::CStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask)
    : CFlatDialog(kTemplateId, nullptr), m_ownerWnd(owner)
{
    PickBackground();
    if ((pageMask & kSearchPageBit) != 0) {
        m_searchTab = new CStudiesSearchDlg(this, m_ownerWnd);
        m_searchTab->SetDarkLook(IsDarkLookDialog());
        // Any other initial page leaves m_firstPage null, and OnInitDialog then falls back to the
        // tab stored in the settings.
        if (initialPage == 1)
            m_firstPage = m_searchTab;
    }
    // Published as the last step, so GetOpenExplorer does not hand out an explorer whose members
    // are still being set.
    std::lock_guard guard(g_openExplorerLock);
    g_openExplorer = this;
}

CStudiesExplorer::~CStudiesExplorer()
{
    // A page that was never added (its window could not be made) is still the explorer's.
    if (m_searchTab != nullptr &&
        std::none_of(m_pages.begin(), m_pages.end(), [this](const Page& page) { return page.window == m_searchTab; }))
        delete m_searchTab;
    // AddPage hands the page objects to the explorer. Their windows go earlier, in OnDestroy; the
    // objects stay until here because DoModal still reads the search page after the window has
    // closed.
    for (const Page& page : m_pages)
        delete page.window;
    m_pages.clear();
    m_searchTab = nullptr;
    m_firstPage = nullptr;
    std::lock_guard guard(g_openExplorerLock);
    // The slot may hold a later explorer by now, which must stay registered.
    if (g_openExplorer == this)
        g_openExplorer = nullptr;
}

// Null while no explorer exists. The lock covers the read only and does not keep the explorer
// alive for the caller.
CStudiesExplorer* CStudiesExplorer::GetOpenExplorer()
{
    std::lock_guard guard(g_openExplorerLock);
    return g_openExplorer;
}

void CStudiesExplorer::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    // Attaches m_tabs to the template's tab control. Until this has run m_tabs has no handle,
    // which is why the other methods test GetSafeHwnd first.
    DDX_Control(exchange, kTabId, m_tabs);
}

void CStudiesExplorer::PickBackground()
{
    m_background = IsDarkLookDialog() ? GetGlobalData().clrBtnFace : ::GetSysColor(COLOR_BTNFACE);
}

BOOL CStudiesExplorer::OnInitDialog()
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    // LR_SHARED leaves the icon with the system, so nothing here destroys it.
    if (const auto icon = static_cast<HICON>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 16, 16, LR_SHARED));
        icon != nullptr)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    // The template has a fixed frame; the sizing frame must not shrink the client area, so the
    // window grows around it, half of the growth on each side.
    CRect clientBefore;
    GetClientRect(&clientBefore);
    // SWP_FRAMECHANGED makes the system work the frame out again, so the second GetClientRect
    // already sees the thicker border.
    ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    CRect clientAfter;
    GetClientRect(&clientAfter);
    CRect window;
    GetWindowRect(&window);
    // For example, a client width that drops from 600 to 590 gives growX = 10: the window moves 5
    // to the left and becomes 10 wider, which brings the client back to 600.
    const int growX = clientBefore.Width() - clientAfter.Width();
    const int growY = clientBefore.Height() - clientAfter.Height();
    if (growX != 0 || growY != 0)
        SetWindowPos(nullptr, window.left - growX / 2, window.top - growY / 2, window.Width() + growX,
                     window.Height() + growY, SWP_NOZORDER | SWP_NOACTIVATE);

    // The base class runs the data exchange that attaches m_tabs, so everything that touches the
    // tabs has to come after this call.
    CFlatDialog::OnInitDialog();
    // Paired with the Unregister in OnDestroy, which passes the same number.
    NotificationManagerHolder::Get().Register(*this, 1);

    if (IsFlat() && IsFlatFrame()) {
        const FlatCaptionLayout caption = GetCurrentCaptionLayout();
        m_tabs.SetLeadingWidth(std::max(0, caption.icon.Width() - CDialogTabCtrl::kMargin));
    }
    m_tabs.ModifyStyle(0, WS_CLIPSIBLINGS);

    if (m_searchTab != nullptr) {
        // AddPage appends, so the present page count is the index the search page is about to get:
        // 0 when the list is empty.
        if (m_searchTab == m_firstPage)
            m_initialPage = static_cast<int>(m_pages.size());
        // The window must exist before AddPage, which measures its client area for the smallest
        // explorer size.
        if (m_searchTab->Create(m_searchTab->GetTemplateID(), this) != FALSE)
            AddPage(m_searchTab, LoadResourceStringPart(IDS_SELECT_STUDY, -1));
    }
    Layout();

    // The requested page comes first, then the stored tab, then the first one. SelectPage refuses
    // an index out of range, so a stored 3 with one page ends at page 0.
    if (m_initialPage == -1 || !SelectPage(m_initialPage)) {
        const int stored = Settings::GetWindowPositionInt(kTabValue);
        if (stored < 0 || !SelectPage(stored))
            SelectPage(0);
    }

    // A size restored here that differs from the present one arrives as WM_SIZE, and OnSize lays
    // the pages out again.
    Settings::RestoreWindowPlacement(kPlacementName, m_hWnd, Settings::RestoreVisibility::Show);
    HWND mainWindow = GetTouchModeThreadSlot().GetMainWindow();
    if (mainWindow == nullptr) {
        CWinApp* application = AfxGetApp();
        mainWindow = application != nullptr && application->m_pMainWnd != nullptr
                         ? application->m_pMainWnd->GetSafeHwnd()
                         : nullptr;
    }
    if (mainWindow != nullptr && ::IsWindow(mainWindow) != FALSE && ::IsWindowVisible(mainWindow) == FALSE) {
        // Opened before the main window was shown: the explorer is the program's face on the
        // task bar and must not end up behind other programs' windows.
        ModifyStyleEx(0, WS_EX_APPWINDOW);
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }

    if (m_searchTab != nullptr && m_searchTab->GetSafeHwnd() != nullptr)
        m_searchTab->RestorePosition();
    return TRUE;
}

// Takes ownership of the page. A page already in the list counts as success and gets no second
// tab.
bool CStudiesExplorer::AddPage(CStudiesExplorerTab* page, const std::wstring& title)
{
    if (page == nullptr)
        return false;
    if (std::any_of(m_pages.begin(), m_pages.end(), [page](const Page& known) { return known.window == page; }))
        return true;
    m_pages.push_back({page, title});
    // Tab index and index in m_pages must stay equal, because SelectPage and ShowCurrentPage use
    // one for the other. The first page gives 1 - 1 = 0.
    m_tabs.InsertItem(static_cast<int>(m_pages.size()) - 1, title.c_str());
    if (page->GetSafeHwnd() != nullptr) {
        CRect client;
        page->GetClientRect(&client);
        // The page still has the size it was created with; Layout stretches it later. The largest
        // of these sizes become the lower limit in MinimumSize and Layout.
        m_maxPageWidth = std::max(m_maxPageWidth, client.Width());
        m_maxPageHeight = std::max(m_maxPageHeight, client.Height());
    }
    return true;
}

bool CStudiesExplorer::SelectPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return false;
    m_tabs.SetCurSel(index);
    // SetCurSel sends no TCN_SELCHANGE, so OnTabChanged does not run and the page has to be
    // switched here.
    ShowCurrentPage();
    return true;
}

void CStudiesExplorer::ShowCurrentPage()
{
    const int selection = m_tabs.GetSafeHwnd() != nullptr ? m_tabs.GetCurSel() : -1;
    CStudiesExplorerTab* current =
        selection >= 0 && selection < static_cast<int>(m_pages.size()) ? m_pages[selection].window : nullptr;
    // The title changes only together with the page. The new page is shown before the old one is
    // hidden, so the area between them is not left bare.
    if (current != nullptr && current->GetSafeHwnd() != nullptr && current->IsWindowVisible() == FALSE) {
        SetWindowText(m_pages[selection].title.c_str());
        current->ShowWindow(SW_SHOW);
    }
    for (const Page& page : m_pages) {
        if (page.window != current && page.window->GetSafeHwnd() != nullptr && page.window->IsWindowVisible() != FALSE)
            page.window->ShowWindow(SW_HIDE);
    }
    if (current != nullptr && current->GetSafeHwnd() != nullptr)
        current->SetFocus();
}

// The tabs stand at the left, so the strip's width is where the display area begins, or the right
// edge of the widest tab if that is further: 90 and 96 give 96. Zero without pages or before the
// control is attached.
int CStudiesExplorer::TabStripWidth()
{
    if (m_pages.empty() || m_tabs.GetSafeHwnd() == nullptr)
        return 0;
    CRect display;
    m_tabs.GetClientRect(&display);
    m_tabs.AdjustRect(FALSE, &display);
    int width = display.left;
    for (int item = 0; item < m_tabs.GetItemCount(); ++item) {
        CRect tab;
        if (m_tabs.GetItemRect(item, &tab) != FALSE)
            width = std::max(width, static_cast<int>(tab.right));
    }
    return width;
}

// Outer size that leaves room for the largest page. A 600 x 400 page, a strip of 100, frames of 4
// and a caption of 23 give 600 + 100 + 8 = 708 by 400 + 8 + 23 = 431.
SIZE CStudiesExplorer::MinimumSize()
{
    const int strip = TabStripWidth();
    return {m_maxPageWidth + strip + 2 * ::GetSystemMetrics(SM_CXFRAME),
            m_maxPageHeight + 2 * ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION)};
}

void CStudiesExplorer::Layout()
{
    const SIZE minimum = MinimumSize();
    CRect window;
    GetWindowRect(&window);
    // Growing the window sends WM_SIZE, which enters Layout again through OnSize. That inner call
    // finds the minimum met and does not resize, so the nesting ends there. The client area is
    // read only afterwards, at its final size.
    if (window.Width() < minimum.cx || window.Height() < minimum.cy)
        SetWindowPos(nullptr, 0, 0, std::max<int>(window.Width(), minimum.cx),
                     std::max<int>(window.Height(), minimum.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    CRect client;
    GetClientRect(&client);
    const int strip = TabStripWidth();
    // A single page needs no tabs and takes the whole width from 0.
    const bool showStrip = m_pages.size() >= 2;
    if (m_tabs.GetSafeHwnd() != nullptr) {
        if (showStrip) {
            m_tabs.SetWindowPos(nullptr, 0, 0, strip, client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            m_tabs.ShowWindow(SW_SHOW);
        } else {
            m_tabs.ShowWindow(SW_HIDE);
        }
    }
    const int left = showStrip ? strip : 0;
    // A page does not get narrower than the widest one: with a client of 500, a strip of 100 and a
    // page of 600, right is 700 and the width stays 600.
    const int right = std::max<int>(client.Width(), left + m_maxPageWidth);
    const int bottom = std::max<int>(client.Height(), m_maxPageHeight);
    // Hidden pages are placed too, so switching tabs needs no new layout.
    for (const Page& page : m_pages) {
        if (page.window->GetSafeHwnd() != nullptr)
            page.window->SetWindowPos(nullptr, left, 0, right - left, bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

INT_PTR CStudiesExplorer::DoModal()
{
    const INT_PTR result = CFlatDialog::DoModal();
    // Other results, and an opening that leaves the open studies alone, go back to the caller
    // unchanged.
    if (result != static_cast<INT_PTR>(kOpenStudyCommand) || m_searchTab == nullptr ||
        !m_searchTab->m_closeOpenStudiesFirst)
        return result;
    // SendMessage returns only when the owner has handled the command, so the question below sees
    // the outcome of the closing.
    if (m_ownerWnd != nullptr && m_ownerWnd->GetSafeHwnd() != nullptr)
        m_ownerWnd->SendMessage(WM_COMMAND, static_cast<WPARAM>(ID_CLOSE_PAT_BEFORE_OPENNING), 0);
    // The user asked for the open studies to go first; what is still open was kept on purpose
    // (the closing was refused), and opening beside it is not what was asked for.
    return CQuenryApp::HasOpenStudies(true) ? IDCANCEL : result;
}

void CStudiesExplorer::OnOK()
{
    bool closes = true;
    // CanClose stands before the `&&`, so every page is asked even after one has refused; the
    // other way round the rest would be skipped. Without pages the dialog closes.
    for (const Page& page : m_pages)
        closes = page.window->CanClose(true) && closes;
    if (closes)
        EndDialog(IDOK);
}

void CStudiesExplorer::OnCancel()
{
    bool closes = true;
    // Every page is asked here as well, with false to tell cancelling from accepting.
    for (const Page& page : m_pages)
        closes = page.window->CanClose(false) && closes;
    if (closes)
        EndDialog(IDCANCEL);
}

void CStudiesExplorer::OnSize(UINT type, int cx, int cy)
{
    CFlatDialog::OnSize(type, cx, cy);
    // WM_SIZE also arrives while the dialog is being created, before the tabs are attached.
    if (m_tabs.GetSafeHwnd() != nullptr)
        Layout();
}

void CStudiesExplorer::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info != nullptr && m_hWnd != nullptr) {
        // Keeps the user from dragging the window below the size that Layout would force anyway.
        const SIZE minimum = MinimumSize();
        info->ptMinTrackSize.x = minimum.cx;
        info->ptMinTrackSize.y = minimum.cy;
    }
    CSkinnedDialog::OnGetMinMaxInfo(info);
}

void CStudiesExplorer::OnDestroy()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this, 1);
    // The window handle is still valid during WM_DESTROY, so the placement can be read here but
    // not in the destructor.
    Settings::SaveWindowPlacement(kPlacementName, m_hWnd);
    // An explorer opened on a requested page leaves the remembered tab alone. The selection has to
    // be read before DeleteAllItems clears it.
    if (m_initialPage == -1 && m_tabs.GetSafeHwnd() != nullptr)
        Settings::SetWindowPositionInt(kTabValue, m_tabs.GetCurSel());
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.DeleteAllItems();
    for (const Page& page : m_pages) {
        if (page.window->GetSafeHwnd() != nullptr)
            page.window->DestroyWindow();
    }
    Default();
}

void CStudiesExplorer::OnTabChanged(NMHDR*, LRESULT* result)
{
    // TCN_SELCHANGE comes after the control has changed its selection, so GetCurSel already names
    // the new page.
    ShowCurrentPage();
    if (result != nullptr)
        *result = 0;
}

void CStudiesExplorer::OnStatusFilterChanged()
{
    if (m_searchTab != nullptr && m_searchTab->GetSafeHwnd() != nullptr) {
        m_searchTab->ReloadList();
        m_searchTab->Refresh();
    }
}

// Offers the wheel to the selected page when the cursor is over it. False means that the message
// still needs its normal handling, and `result` is then untouched.
bool CStudiesExplorer::ForwardWheel(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const int selection = m_tabs.GetSafeHwnd() != nullptr ? m_tabs.GetCurSel() : -1;
    if (selection < 0 || selection >= static_cast<int>(m_pages.size()))
        return false;
    CStudiesExplorerTab* page = m_pages[selection].window;
    if (page->GetSafeHwnd() == nullptr)
        return false;
    CRect pageRect;
    page->GetWindowRect(&pageRect);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (pageRect.PtInRect(cursor) == FALSE)
        return false;
    // A non-zero answer from the page counts as not handled here; zero means that the page took
    // the wheel.
    if (page->SendMessage(WM_MOUSEWHEEL, wParam, lParam) != 0)
        return false;
    result = 1;
    return true;
}

// These messages are looked at before the message map gets them.
LRESULT CStudiesExplorer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == GetControlNameMessage())
        return browser::ReplyControlName(kControlName, wParam, lParam);
    if (message == ChangeVisualManagerMessage()) {
        // The colour is chosen before the base class handles the change, so whatever is painted
        // from there on finds the new background.
        PickBackground();
        CFlatDialog::WindowProc(message, wParam, lParam);
        return 0;
    }
    if (message == WM_MOUSEWHEEL) {
        LRESULT result = 0;
        if (ForwardWheel(wParam, lParam, result))
            return result;
    }
    return CFlatDialog::WindowProc(message, wParam, lParam);
}
