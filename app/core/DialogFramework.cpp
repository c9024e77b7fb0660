#include "app/core/DialogFramework.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<DialogScalerMaker> g_scalerMaker{nullptr};
std::mutex g_scalerLock;
// Lives for the rest of the process, as the templates it scales do.
std::unique_ptr<CScaleDialogResource> g_scaler;

std::atomic<FlatDialogQuery> g_flatDialogQuery{nullptr};
std::atomic<IThemeInstaller*> g_themeInstaller{nullptr};

std::mutex g_messageBoxLock;
MessageBoxReplacement g_messageBoxReplacement;

}

void RegisterDialogScalerMaker(DialogScalerMaker maker)
{
    g_scalerMaker.store(maker);
}

CScaleDialogResource* EnsureDialogScaler()
{
    std::lock_guard guard(g_scalerLock);
    if (!g_scaler) {
        if (const DialogScalerMaker maker = g_scalerMaker.load(); maker != nullptr)
            g_scaler = maker();
    }
    return g_scaler.get();
}

void RegisterFlatDialogQuery(FlatDialogQuery query)
{
    g_flatDialogQuery.store(query);
}

bool IsFlatDialog(CWnd* window)
{
    const FlatDialogQuery query = g_flatDialogQuery.load();
    return query != nullptr && window != nullptr && query(window);
}

void RegisterThemeInstaller(IThemeInstaller* installer)
{
    g_themeInstaller.store(installer);
}

IThemeInstaller* GetThemeInstaller()
{
    return g_themeInstaller.load();
}

void RegisterMessageBoxReplacement(const MessageBoxReplacement& replacement)
{
    std::lock_guard guard(g_messageBoxLock);
    g_messageBoxReplacement = replacement;
}

void InstallMessageBoxReplacement()
{
    void (*install)() = nullptr;
    {
        std::lock_guard guard(g_messageBoxLock);
        install = g_messageBoxReplacement.install;
    }
    if (install != nullptr)
        install();
}

void DisableMessageBoxReplacement()
{
    void (*disable)() = nullptr;
    {
        std::lock_guard guard(g_messageBoxLock);
        disable = g_messageBoxReplacement.disable;
    }
    if (disable != nullptr)
        disable();
}
