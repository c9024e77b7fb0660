#include "objectmodel/OnDemandLoader.h"

#include "dicom/StoredObjectInterfaces.h"

#include <mutex>
#include <utility>

namespace OnDemandLoad {
namespace {

std::mutex g_loaderLock;  // Guards g_loader.
std::shared_ptr<Loader> g_loader;

std::shared_ptr<Loader> CurrentLoader()
{
    std::lock_guard guard(g_loaderLock);
    return g_loader;
}

}

void RegisterLoader(std::shared_ptr<Loader> loader)
{
    std::shared_ptr<Loader> previous;
    {
        std::lock_guard guard(g_loaderLock);
        previous = std::exchange(g_loader, std::move(loader));
    }
    // The previous loader is released outside the lock: its destructor may join workers.
}

RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CompletionCallback callback,
                         std::int32_t priority)
{
    const std::shared_ptr<Loader> loader = CurrentLoader();
    if (loader == nullptr || object == nullptr)
        return {};
    return loader->LoadObject(object, std::move(callback), priority);
}

utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObjectAvailable(
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::int32_t priority)
{
    if (object == nullptr)
        return nullptr;
    if (const std::shared_ptr<Loader> loader = CurrentLoader(); loader != nullptr)
        return loader->MakeObjectAvailable(object, priority);
    // Without a loader nothing can be fetched, but an object that is present, or replaced by
    // one that is, is available as it stands. The chain is bounded in case replacements loop.
    utility::intrusive_ptr<LocalStudies::IDicomObject> current = object;
    for (int step = 0; step < 16 && current != nullptr; ++step) {
        switch (current->GetOnDemandLoadStatus()) {
        case LocalStudies::OnDemandLoadStatus::Loaded:
            return current;
        case LocalStudies::OnDemandLoadStatus::Replaced:
            current = current->GetReplacement();
            break;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

void CancelObjectRequest(RequestHandle handle)
{
    if (handle.IsEmpty())
        return;
    const std::shared_ptr<Loader> loader = CurrentLoader();
    if (loader != nullptr)
        loader->CancelObjectRequest(std::move(handle));
}

}
