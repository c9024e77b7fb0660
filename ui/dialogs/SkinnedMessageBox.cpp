#include "ui/dialogs/SkinnedMessageBox.h"

#include "app/core/CGuiThread.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/CWndMaps.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/CMessageBoxDlg.h"

#include <atomic>
#include <new>

namespace {

// Written at start-up and shut-down only; read by every interface thread. Active while the
// replacement is registered.
std::atomic<bool> g_active{false};
std::atomic<bool> g_flatMessageBox{false};
// What the process's message box was before the replacement: where calls the skinned box does
// not take are passed on. Null until the replacement was first installed.
std::atomic<platform::MessageBoxFunction> g_systemMessageBox{nullptr};

// The style bits the skinned box shows: the button sets 0 to 7, the three icon bits, the default
// button, MB_SETFOREGROUND and MB_TOPMOST.
constexpr UINT kHandledStyleBits = 0x00050F77;

bool IsGuiThread()
{
    const CWinApp* application = AfxGetApp();
    if (application != nullptr && application->m_nThreadID == GetCurrentThreadId())
        return true;
    return dynamic_cast<CGuiThread*>(AfxGetThread()) != nullptr;
}

int PassOn(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
{
    const platform::MessageBoxFunction system = g_systemMessageBox.load();
    return system != nullptr ? system(owner, text, caption, style, languageId) : 0;
}

}

bool CanShowSkinnedBox(UINT style, WORD languageId)
{
    if ((style & ~kHandledStyleBits) != 0)
        return false;
    if ((languageId & ~0x0C00) != 0 || languageId == 0x0C00)
        return false;
    // A thread whose window state is already gone (it is ending) cannot run a dialog; the
    // system's box can still tell the user.
    if (platform::ThreadWndMapsGone())
        return false;
    try {
        if (CMessageBoxDlg::CountOnThread() != 0)
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!IsGuiThread())
        return false;
    if (platform::ThreadWndMaps().creating != nullptr)
        return false;
    return AfxGetResourceHandle() != nullptr;
}

int SkinnedMessageBox(LPCWSTR text, LPCWSTR caption, UINT style, CWnd* owner)
{
    HWND ownerHandle = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (!CanShowSkinnedBox(style, 0))
        return PassOn(ownerHandle, text, caption, style, 0);
    CMessageBoxDlg box(text, caption, style, owner);
    const auto result = static_cast<int>(box.DoModal());
    if (result > 0)
        return result;
    // The box could not come up (the dialog run answers -1 for that here, as well as 0). It
    // still exists on this thread, so both calls below reach the system's box rather than
    // another skinned one.
    if (caption != nullptr)
        return MessageBoxW(ownerHandle, text, caption, style);
    return AfxMessageBox(text != nullptr ? text : L"", style);
}

void InstallMessageBoxHooks()
{
    g_flatMessageBox.store(Settings::GetFlatMessageBox());
    if (!g_active.exchange(true))
        g_systemMessageBox.store(platform::RegisterMessageBoxReplacement(&HookedMessageBoxExW));
}

void DisableMessageBoxHooks()
{
    if (g_active.exchange(false))
        platform::RemoveMessageBoxReplacement();
}

bool IsFlatMessageBoxEnabled()
{
    return g_flatMessageBox.load();
}

int HookedMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style)
{
    return HookedMessageBoxExW(owner, text, caption, style, 0);
}

int HookedMessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
{
    if (g_active.load() && CanShowSkinnedBox(style, languageId)) {
        CMessageBoxDlg box(text, caption, style, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
        // No button answers 0 or less: those mean the box did not come up.
        if (const auto result = static_cast<int>(box.DoModal()); result > 0)
            return result;
    }
    return PassOn(owner, text, caption, style, languageId);
}
