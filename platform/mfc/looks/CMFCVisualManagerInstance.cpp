// The visual manager of each interface thread: the class it chose, the one instance made from
// it, and how the global data's rebuilds reach the instances of every thread.
#include "platform/mfc/looks/CMFCVisualManager.h"

#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/core/ThreadWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

const UINT AFX_WM_CHANGEVISUALMANAGER = RegisterWindowMessageW(L"AFX_WM_CHANGEVISUALMANAGER");

namespace {

// Counts the global data's rebuilds; an instance made or updated at an older count updates at
// its thread's next GetInstance.
std::atomic<std::uint64_t> g_colorsGeneration{0};

struct ThreadVisualManager {
    const CRuntimeClass* managerClass = nullptr;   // null: CMFCVisualManager. Class records are static.
    std::unique_ptr<CMFCVisualManager> instance;
    std::uint64_t generation = 0;                  // the rebuild count the instance last updated at

    void Release() { instance.reset(); }
};

thread_local ThreadVisualManager t_manager;

const CRuntimeClass* ManagerClassOrBase(const CRuntimeClass* managerClass)
{
    return managerClass != nullptr ? managerClass : &CMFCVisualManager::kRuntimeClass;
}

void UpdateManagerColors(ThreadVisualManager& manager)
{
    manager.generation = g_colorsGeneration.load(std::memory_order_acquire);
    manager.instance->OnUpdateSystemColors();
}

}

CMFCVisualManager::~CMFCVisualManager() = default;

CMFCVisualManager* CMFCVisualManager::GetInstance()
{
    ThreadVisualManager& manager = t_manager;
    if (!manager.instance) {
        manager.instance = CreateObjectAs<CMFCVisualManager>(ManagerClassOrBase(manager.managerClass));
        // Only classes that can be made were accepted; a factory that fails anyway falls back
        // to the plain look rather than leaving the thread without a manager.
        if (!manager.instance)
            manager.instance = std::make_unique<CMFCVisualManager>();
        UpdateManagerColors(manager);
    } else if (manager.generation != g_colorsGeneration.load(std::memory_order_acquire)) {
        UpdateManagerColors(manager);
    }
    return manager.instance.get();
}

void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* managerClass)
{
    if (managerClass != nullptr &&
        (!managerClass->IsDerivedFrom(&CMFCVisualManager::kRuntimeClass) || managerClass->m_pfnCreateObject == nullptr)) {
        throw std::invalid_argument(std::string("the class ") + managerClass->m_lpszClassName +
                                    " is no visual manager that can be made");
    }
    ThreadVisualManager& manager = t_manager;
    if (ManagerClassOrBase(managerClass) == ManagerClassOrBase(manager.managerClass))
        return;
    manager.managerClass = managerClass;
    manager.Release();
    for (const HWND window : platform::CallingThreadTopLevelWindows()) {
        if (!IsWindow(window))
            continue;
        SendMessageW(window, AFX_WM_CHANGEVISUALMANAGER, 0, 0);
        if (IsWindow(window))
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

const CRuntimeClass* CMFCVisualManager::GetDefaultManagerClass()
{
    return ManagerClassOrBase(t_manager.managerClass);
}

void CMFCVisualManager::DestroyInstance()
{
    t_manager.Release();
}

void CMFCVisualManager::OnGlobalDataRebuilt()
{
    g_colorsGeneration.fetch_add(1, std::memory_order_acq_rel);
    ThreadVisualManager& manager = t_manager;
    if (manager.instance)
        UpdateManagerColors(manager);
}
