#include "frames/touch/CTouchModeTabPage.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/MessageMap.h"

const MessageMap* CTouchModeTabPage::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CTouchModeTabPage::OnDestroy>(),
    };
    static constexpr MessageMap map{&CSetupPage::GetThisMessageMap, entries};
    return &map;
}

CTouchModeTabPage::CTouchModeTabPage(UINT templateId) : CSetupPage(templateId) {}

CTouchModeTabPage::~CTouchModeTabPage()
{
    UnregisterPage();
}

BOOL CTouchModeTabPage::Create(UINT templateId, CWnd* parentWnd)
{
    return FinishCreation(CSetupPage::Create(templateId, parentWnd));
}

BOOL CTouchModeTabPage::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd, void* dialogInit)
{
    return FinishCreation(CSetupPage::CreateIndirect(dialogTemplate, parentWnd, dialogInit));
}

BOOL CTouchModeTabPage::FinishCreation(BOOL created)
{
    if (!created)
        return FALSE;
    if (AllControlsBound())
        return TRUE;
    // A language pack's template without one of the page's controls: the page cannot work.
    DestroyWindow();
    return FALSE;
}

void CTouchModeTabPage::RegisterPage()
{
    m_registered = NotificationManagerHolder::Get().Register(*this);
}

void CTouchModeTabPage::UnregisterPage()
{
    if (!m_registered)
        return;
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        (void)manager->Unregister(*this);
    m_registered = false;
}

void CTouchModeTabPage::OnDestroy()
{
    UnregisterPage();
    Default();
}
