#include "app/core/DialogFramework.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<DialogScalerMaker> g_scalerMaker{nullptr};
std::mutex g_scalerLock;
// Lives for the rest of the process, as the templates it scales do: never destroyed, so that no
// dialog of another thread outlives it while the process ends.
CScaleDialogResource* g_scaler = nullptr;

std::atomic<FlatDialogQuery> g_flatDialogQuery{nullptr};
std::atomic<IThemeInstaller*> g_themeInstaller{nullptr};

std::mutex g_messageBoxLock;
MessageBoxReplacement g_messageBoxReplacement;

// The operation is taken under the lock and called outside it.
void CallMessageBoxReplacement(void (*MessageBoxReplacement::*operation)())
{
    void (*call)() = nullptr;
    {
        std::lock_guard guard(g_messageBoxLock);
        call = g_messageBoxReplacement.*operation;
    }
    if (call != nullptr)
        call();
}

}

void RegisterDialogScalerMaker(DialogScalerMaker maker)
{
    g_scalerMaker.store(maker);
}

CScaleDialogResource* EnsureDialogScaler()
{
    std::lock_guard guard(g_scalerLock);
    if (g_scaler == nullptr) {
        if (const DialogScalerMaker maker = g_scalerMaker.load(); maker != nullptr)
            g_scaler = maker().release();
    }
    return g_scaler;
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
    CallMessageBoxReplacement(&MessageBoxReplacement::install);
}

void DisableMessageBoxReplacement()
{
    CallMessageBoxReplacement(&MessageBoxReplacement::disable);
}
