#pragma once
// The on-demand loader as the object model calls it: whole-object loads of stored objects that
// are still to be fetched. The background-loading subsystem registers its loader at start-up;
// until then, and after it unregisters, every call answers as a loader without a running worker
// does: an empty handle, a null object, nothing to cancel.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace OnDemandLoad {

// Runs on a loader worker thread once the whole-object load has finished.
using CompletionCallback = std::function<void()>;

// A queued request: the loader's shared task and the object it loads. Empty when nothing was
// queued.
struct RequestHandle {
    std::shared_ptr<void> task;
    utility::intrusive_ptr<LocalStudies::IDicomObject> target;

    bool IsEmpty() const noexcept { return task == nullptr && target == nullptr; }
    void Clear() noexcept
    {
        task.reset();
        target = nullptr;
    }
};

// The middle of the loader's seven priorities.
inline constexpr std::int32_t kPriorityMiddle = 2;

class Loader {
public:
    virtual ~Loader() = default;
    // Queues a whole-object load; empty when the loader has no running worker.
    [[nodiscard]] virtual RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                                   CompletionCallback callback, std::int32_t priority) = 0;
    // Status 1: loads the object and waits for it; status 2: follows the replacement. The object
    // when its status is then 0, else null; null at once when no request can be queued.
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObjectAvailable(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::int32_t priority) = 0;
    // Takes the handle over, removes the request's queued entries and waits until its running
    // tasks have finished.
    virtual void CancelObjectRequest(RequestHandle handle) = 0;
};

// Installs `loader` for the process (null unregisters). Calls already running keep the loader
// they started with.
void RegisterLoader(std::shared_ptr<Loader> loader);

[[nodiscard]] RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                       CompletionCallback callback, std::int32_t priority);
utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObjectAvailable(
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::int32_t priority);
// Nothing for an empty handle.
void CancelObjectRequest(RequestHandle handle);

}
