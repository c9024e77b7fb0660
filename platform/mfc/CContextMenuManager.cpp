#include "platform/mfc/CContextMenuManager.h"

#include "platform/mfc/CMFCPopupMenu.h"
#include "platform/mfc/ReplaceableClasses.h"

#include <atomic>
#include <memory>

const CRuntimeClass CContextMenuManager::kRuntimeClass =
    RuntimeClassFor<CContextMenuManager, CObject>("CContextMenuManager");

namespace {

std::atomic<CContextMenuManager*> applicationManager{nullptr};

}

CContextMenuManager* AfxGetContextMenuManager()
{
    return applicationManager.load();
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
    const CRuntimeClass* chosen = GetReplaceableClass(ReplaceableClass::ContextMenuPopup);
    if (chosen == nullptr)
        return new CMFCPopupMenu;
    std::unique_ptr<CObject> object(chosen->CreateObject());
    auto* popup = dynamic_cast<CMFCPopupMenu*>(object.get());
    if (popup != nullptr)
        static_cast<void>(object.release());
    return popup;
}

BOOL CContextMenuManager::ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage, BOOL, BOOL rightAlign)
{
    CMFCPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr)
        return FALSE;
    popup->SetRightAlign(rightAlign);
    return popup->Create(owner, x, y, menu, FALSE, ownMessage);
}

UINT CContextMenuManager::TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign)
{
    CMFCPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr)
        return 0;
    UINT chosen = 0;
    popup->SetRightAlign(rightAlign);
    popup->SetTrackResult(&chosen);
    popup->Create(owner, x, y, menu, FALSE, TRUE);
    return chosen;
}
