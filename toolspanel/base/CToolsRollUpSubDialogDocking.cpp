#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "frames/main/CMainFrame.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "settings/ToolBoxState.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <string>

ToolsPanelHost* CToolsRollUpSubDialog::FindPanelHost() const
{
    if (m_floatingFrame)
        return m_floatingHost;
    const CToolsRollupCtrl* const page = GetRollup();
    return page != nullptr ? page->GetHost() : nullptr;
}

CRect CToolsRollUpSubDialog::PageAreaScreenRect() const
{
    ToolsPanelHost* const host = FindPanelHost();
    return host != nullptr ? host->GetPageAreaScreenRect() : CRect();
}

void CToolsRollUpSubDialog::Undock(bool show)
{
    CToolsRollupCtrl* const page = GetRollup();
    if (page == nullptr || m_floatingFrame)
        return;
    const int formerIndex = page->IndexOf(this);
    m_floatingHost = page->GetHost();
    page->RemoveSubDialog(this);

    CRect place;
    GetWindowRect(&place);
    std::wstring caption;
    GetWindowText(caption);
    m_floatingFrame = std::make_unique<CToolsRollUpSubDialogFrame>(this);
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    // A sub-dialog made from a template has the control identifier 0, so the pop-up gets no menu.
    const BOOL created =
        windowClass != nullptr && m_floatingFrame->CreateEx(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, windowClass,
                                                            caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, place,
                                                            AfxGetMainWnd(), static_cast<UINT>(GetDlgCtrlID()));
    if (!created) {
        // A frame whose window went has deleted itself and let go of the sub-dialog already; the
        // sub-dialog goes back where it was rather than being lost.
        m_floatingFrame.reset();
        m_floatingHost = nullptr;
        page->InsertSubDialog(caption, this, formerIndex);
        if (ToolsPanelHost* const host = page->GetHost(); host != nullptr)
            host->ShowPageOf(page, true, false);
        return;
    }
    m_floatingFrame->SetWindowText(caption.c_str());
    SetParent(m_floatingFrame.get());
    m_floatingFrame->SetWindowPos(nullptr, m_floatRect.left, m_floatRect.top, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (show)
        m_floatingFrame->ShowWindow(SW_SHOW);
}

int CToolsRollUpSubDialog::StoredPlaceIndex(CToolsRollupCtrl& page)
{
    if (m_orderNumber == -1)
        m_orderNumber = m_creationIndex;
    const int stored = m_orderNumber;
    for (int index = 0; index < page.GetEntryCount(); ++index) {
        CToolsRollUpSubDialog* const entry = page.GetSubDialog(index);
        if (entry == nullptr)
            continue;
        // The groups that cannot float stay at the foot of the page.
        if (!entry->IsDockable())
            return index;
        if (entry->GetOrderNumber() >= stored)
            return stored;
    }
    return stored;
}

void CToolsRollUpSubDialog::DockIntoPage(CToolsRollUpSubDialogFrame* frame, bool atDropPosition)
{
    // A frame handed in is the one that holds the sub-dialog from now on; one held before goes.
    if (frame != nullptr && frame != m_floatingFrame.get()) {
        CToolsRollUpSubDialogFrame::Destroy(std::move(m_floatingFrame));
        m_floatingFrame.reset(frame);
    }
    if (!m_floatingFrame)
        return;
    auto* const mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ToolsPanelHost* const host = m_floatingHost;
    if (mainFrame == nullptr || mainFrame->GetSafeHwnd() == nullptr || host == nullptr)
        return;
    CToolsRollupCtrl* const page = host->FindPageOf(*this);
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;

    std::wstring caption;
    GetWindowText(caption);
    int index;
    if (atDropPosition) {
        index = page->InsertIndexAt(m_floatRect, this, true);
        if (index == -1)
            index = host->GetIndexInPage(*this);
        m_orderNumber = index;
    } else {
        index = StoredPlaceIndex(*page);
    }

    // Docked from here on: size changes while the page takes the sub-dialog lay the page out,
    // not the frame.
    std::unique_ptr<CToolsRollUpSubDialogFrame> frameLeft = std::move(m_floatingFrame);
    SetParent(page);
    for (int entry = 0; entry < page->GetEntryCount(); ++entry) {
        CToolsRollUpSubDialog* const subDialog = page->GetSubDialog(entry);
        if (subDialog != nullptr && subDialog->GetOrderNumber() >= index)
            subDialog->SetOrderNumber(entry + 1);
    }
    const int placed = page->InsertSubDialog(caption, this, index);
    page->SetExpanded(placed, true, true);

    CToolsRollUpSubDialogFrame::Destroy(std::move(frameLeft));
    m_floatingHost = nullptr;
    host->ShowPageOf(page, true, true);
    host->RecalcDockSites();
}

void CToolsRollUpSubDialog::RestoreFloating(bool floatIt)
{
    const std::string name = GetName();
    if (!floatIt || name.empty())
        return;
    Undock(false);
    if (!m_floatingFrame)
        return;
    Settings::GetToolBoxPosition(platform::Utf8ToWide(name), m_floatingFrame->GetSafeHwnd());
    ShowWindow(SW_SHOW);
    m_floatingFrame->ShowWindow(SW_SHOW);
}
