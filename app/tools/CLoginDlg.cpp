#include "app/tools/CLoginDlg.h"

#include <mutex>

namespace {

std::mutex g_factoryLock;
LoginDialogFactory g_factory;

}

void RegisterLoginDialogFactory(LoginDialogFactory factory)
{
    const std::lock_guard lock(g_factoryLock);
    g_factory = std::move(factory);
}

std::unique_ptr<CLoginDlg> CreateLoginDialog(CWnd* owner)
{
    LoginDialogFactory factory;
    {
        const std::lock_guard lock(g_factoryLock);
        factory = g_factory;
    }
    return factory ? factory(owner) : nullptr;
}
