/*
 * Carries what the touch pages share: creation that fails as a whole when a control is lacking,
 * registration with the notification manager, a hook for being shown, and helpers that place
 * children. Both creation functions end in FinishCreation, by which time OnInitDialog has already
 * run. WM_DESTROY and the destructor both lead to UnregisterPage, where m_registered turns a
 * second call into a no-op.
 */
#include "frames/touch/CTouchModeTabPage.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/WindowFunctions.h"

const MessageMap* CTouchModeTabPage::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CTouchModeTabPage::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CTouchModeTabPage::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CSetupPage::GetThisMessageMap, entries};
    return &map;
}

CTouchModeTabPage::CTouchModeTabPage(UINT templateId, std::span<const frames::TouchPageControl> controls)
    : CSetupPage(templateId), m_controls(controls)
{
}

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

BOOL CTouchModeTabPage::OnInitDialog()
{
    const BOOL result = CSetupPage::OnInitDialog();
    // An incomplete page still gets here, as FinishCreation rejects it only afterwards.
    if (AllControlsBound())
        frames::NameTouchPageControls(*this, m_controls);
    return result;
}

bool CTouchModeTabPage::AllControlsBound() const
{
    return frames::HasTouchPageControls(*this, m_controls);
}

void CTouchModeTabPage::OnShowWindow(BOOL show, UINT)
{
    // The default handling comes first, so OnPageShown runs after it; hiding the page does not
    // call the hook.
    Default();
    if (show != FALSE)
        OnPageShown();
}

void CTouchModeTabPage::OnPageShown()
{
    frames::ApplyTouchTabViewMode();
}

CRect CTouchModeTabPage::ChildRect(int id) const
{
    CRect rect;
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rect);
    ScreenToClient(&rect);
    return rect;
}

// The zero size is ignored because of SWP_NOSIZE, and the null window because of SWP_NOZORDER.
void CTouchModeTabPage::PlaceChild(int id, int x, int y) const
{
    ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTouchModeTabPage::PlaceChild(int id, int x, int y, int width, int height) const
{
    ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTouchModeTabPage::RegisterPage()
{
    // Keeps the manager's answer, so that a failed registration is not undone later.
    m_registered = NotificationManagerHolder::Get().Register(*this);
}

void CTouchModeTabPage::UnregisterPage()
{
    if (!m_registered)
        return;
    // The manager may be gone already; the flag is cleared in either case.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    m_registered = false;
}

void CTouchModeTabPage::OnDestroy()
{
    // Leaves the manager before the default handling, while the window handle is still valid.
    UnregisterPage();
    Default();
}

void CTouchModeTabPage::SetTextWhenDifferent(CWnd& control, const std::wstring& text)
{
    std::wstring shown;
    control.GetWindowText(shown);
    if (shown != text)
        control.SetWindowText(text.c_str());
}
