#include "platform/mfc/bars/CContextMenuManager.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"
#include "platform/mfc/core/ReplaceableClasses.h"

#include <atomic>
#include <stdexcept>

const CRuntimeClass CContextMenuManager::kRuntimeClass =
    RuntimeClassFor<CContextMenuManager, CObject>("CContextMenuManager");

namespace {

std::atomic<CContextMenuManager*> applicationManager{nullptr};

// A second chain would take the keys and the pointer from the one the user is in, and leave it
// on the screen without them when it closes. The mini toolbar shown with a menu is no chain: it
// never becomes the active popup.
bool AnotherChainIsOpen()
{
    return CMFCPopupMenu::GetActiveMenu() != nullptr;
}

}

CContextMenuManager* AfxGetContextMenuManager()
{
    return applicationManager.load();
}

UINT TrackPopupMenuOfApplication(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign, const CRect& exclude)
{
    if (CContextMenuManager* manager = AfxGetContextMenuManager())
        return manager->TrackPopupMenu(menu, x, y, owner, rightAlign, exclude);
    CContextMenuManager standIn;
    return standIn.TrackPopupMenu(menu, x, y, owner, rightAlign, exclude);
}

CContextMenuManager::CContextMenuManager()
{
    CContextMenuManager* none = nullptr;
    applicationManager.compare_exchange_strong(none, this);
}

CContextMenuManager::~CContextMenuManager()
{
    CContextMenuManager* self = this;
    applicationManager.compare_exchange_strong(self, nullptr);
}

CMFCPopupMenu* CContextMenuManager::CreatePopupMenu() const
{
    try {
        return CreateReplaceableObject<CMFCPopupMenu>(ReplaceableClass::ContextMenuPopup, "context menu popup").release();
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

void CContextMenuManager::SetCurrentMiniToolBar(CMFCRibbonMiniToolBar* toolBar)
{
    m_pCurrentMiniToolBar = toolBar;
    m_hwndCurrentMiniToolBar = toolBar != nullptr ? toolBar->GetSafeHwnd() : nullptr;
    // It waits for the next context menu, unless it already stays open on its own.
    if (toolBar != nullptr && !toolBar->IsFloating())
        toolBar->SetContextMenuMode(TRUE);
}

CMFCRibbonMiniToolBar* CContextMenuManager::GetCurrentMiniToolBar() const
{
    // The window is asked for, not the object: a toolbar deletes itself with its window.
    if (m_pCurrentMiniToolBar == nullptr || m_hwndCurrentMiniToolBar == nullptr ||
        !::IsWindow(m_hwndCurrentMiniToolBar) ||
        CWnd::FromHandlePermanent(m_hwndCurrentMiniToolBar) != m_pCurrentMiniToolBar)
        return nullptr;
    return m_pCurrentMiniToolBar;
}

void CContextMenuManager::ConnectToCurrentMiniToolBar(CMFCPopupMenu* popup) const
{
    CMFCRibbonMiniToolBar* toolBar = GetCurrentMiniToolBar();
    if (popup == nullptr || toolBar == nullptr || !toolBar->IsContextMenuMode())
        return;
    popup->SetConnectedToolBar(toolBar->GetSafeHwnd());
}

BOOL CContextMenuManager::ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage, BOOL, BOOL rightAlign)
{
    if (AnotherChainIsOpen())
        return FALSE;
    CMFCPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr)
        return FALSE;
    popup->SetRightAlign(rightAlign);
    ConnectToCurrentMiniToolBar(popup);
    return popup->Create(owner, x, y, menu, FALSE, ownMessage);
}

UINT CContextMenuManager::TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign, const CRect& exclude)
{
    if (AnotherChainIsOpen())
        return 0;
    CMFCPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr)
        return 0;
    UINT chosen = 0;
    popup->SetRightAlign(rightAlign);
    popup->SetExcludeRect(exclude);
    popup->SetTrackResult(&chosen);
    ConnectToCurrentMiniToolBar(popup);
    popup->Create(owner, x, y, menu, FALSE, TRUE);
    return chosen;
}
