#pragma once
// The process-wide on-demand loader: two worker threads that serve the request queues by
// priority, each with its own DICOM services and association for its whole life.
#include "studies/GroupedRequestQueue.h"
#include "studies/ImageRequestQueue.h"
#include "studies/LoaderTask.h"
#include "studies/ObjectRequestQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CDICOMServices;
class Study_C;
class CWnd;

namespace OnDemandLoad::detail {

// The base of the loader and of the feeders: built once on first use, stopped at shutdown.
template <class T>
class Singleton {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;
    virtual void Stop() {}
};

// What a worker needs of its DICOM services object.
class WorkerServices {
public:
    virtual ~WorkerServices() = default;
    virtual bool IsCancelled() = 0;
    // Clears a pending cancel.
    virtual void ClearCancel() = 0;
    // Ends the association with a release request when one is held.
    virtual void ReleaseAssociation() = 0;
    // Whether an association is held: a worker without one leaves a release request to the
    // worker that holds one.
    virtual bool HoldsAssociation() { return true; }
    // Null for services that only stand in for the real ones.
    virtual CDICOMServices* Services() = 0;
};

// The main window that every worker's services report to; null until the application exists.
class MainFrameSource {
public:
    virtual ~MainFrameSource() = default;
    virtual CWnd* GetMainFrame() = 0;
};
void SetMainFrameSource(MainFrameSource* source);

// The process loader's placeholder load: the study of the placeholder's series reads it through
// the worker's services. Without services or study the series retires the placeholder, so that
// a whole-series request still ends.
void LoadPlaceholderOfStudy(CDICOMServices* services, const utility::intrusive_ptr<odm::SeriesBase_C>& requested,
                            const utility::intrusive_ptr<odm::VirtualImage_C>& image);

class Loader : public Singleton<Loader> {
public:
    struct Options {
        // Steady-clock nanoseconds; the real steady clock when empty.
        std::function<SteadyTime()> clock;
        // A CDICOMServices for the main frame when empty.
        std::function<std::unique_ptr<WorkerServices>()> makeServices;
        // Loads one placeholder on a worker; image requests are refused while it is empty.
        Image::detail::Queue::LoadPlaceholder loadPlaceholder;
        // Called by a worker each time it has found nothing to do, before it sleeps, without
        // the loader's lock.
        std::function<void()> idlePass;
        // How long an idle worker sleeps unasked before it looks again; a second when zero.
        std::chrono::milliseconds idleWait{};
    };

    // Built on the first call.
    static Loader& Instance();
    // True once Instance has begun to build the loader.
    static bool IsConstructed();
    // Stops the process's loader for good: the built one now, or one built later as soon as it
    // is built, so that no request is served after the process has stopped loading.
    static void StopProcessLoader();

    // Starts both workers; std::system_error (resource_unavailable_try_again) when a thread
    // cannot be started.
    explicit Loader(Options options);
    // Stop must have run.
    ~Loader() override;

    // Queues are cleared, workers are joined; later requests get empty handles. Only once.
    void Stop() override;

    [[nodiscard]] RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                           CompletionCallback callback, std::int32_t priority,
                                           std::function<void()> dropped = {});
    // The whole-object load of the image's object, made for the image. Empty handles once
    // stopped, and for an image without object.
    [[nodiscard]] RequestHandle LoadObjectOfImage(const utility::intrusive_ptr<odm::Image>& image,
                                                  CompletionCallback callback, std::int32_t priority,
                                                  std::function<void()> dropped = {});
    // A pixel-data load of a placeholder, or of every placeholder of `series` when `image` is
    // null. Empty handles once stopped. `dropped` tells a blocked requester that the request
    // was dropped unrun.
    Image::detail::Task LoadImage(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                  const utility::intrusive_ptr<odm::VirtualImage_C>& image, CompletionCallback callback,
                                  std::int32_t priority, std::function<void()> dropped = {});
    bool SetImagePriority(const Image::detail::Task& handle, std::int32_t priority);
    // Withdraws the request (the handle is left empty) and waits while its batch, or the task
    // of the whole-object load it became, calls back.
    void WaitForImage(Image::detail::Task& handle);
    // Withdraws every request under one lock (each handle is left empty), then waits in one
    // wait for all the batches and tasks that still call back for them.
    void WaitForImages(std::vector<Image::detail::Task>& handles);
    Json::Value ImageStatus();
    // Drops the image requests of the study's series whose requesters let go, and waits while
    // a batch of the study calls back. Requests still held stay; their requesters cancel them.
    void WithdrawStudy(Study_C& study);
    // Empty handles once stopped.
    [[nodiscard]] Grouped::detail::Handle LoadGrouped(Grouped::detail::Content::Images images,
                                                      CompletionCallback callback, std::int32_t priority);
    [[nodiscard]] Grouped::detail::Handle LoadGroupedObjects(Grouped::detail::Content::Objects objects,
                                                             CompletionCallback callback, std::int32_t priority);
    // Withdraws the content and, when a content is running, asks it to cancel and waits for it.
    void WaitForGrouped(const Grouped::detail::Handle& content);
    Json::Value GroupedStatus();
    // Withdraws the request and waits, dispatching sent messages, while a worker calls it back.
    void WaitForObject(RequestHandle handle);
    // Waits until every task running now has ended.
    void WaitForRunningTasks();
    void RequestRelease() { m_releaseRequested = true; }
    Json::Value ObjectStatus();
    // {"grouped": ..., "images": ..., "objects": ...}, the three queues read together.
    Json::Value GetStatus();
    // Wakes every idle worker.
    void Wake();
    SteadyTime Now() const { return m_clock(); }

private:
    struct Worker {
        std::thread thread;
        HANDLE event = nullptr;
    };

    void Work(HANDLE event);
    // True when the calling thread is the worker that claims the lane a request of `priority`
    // goes to: it serves the lane's next request itself once its task has called back, and no
    // other worker may take the lane meanwhile, so waking one would only cost a hand-off.
    bool CallerHoldsObjectLane(std::int32_t priority) const;
    template <class Members>
    Grouped::detail::Handle AddGrouped(Members members, CompletionCallback callback, std::int32_t priority);

    // Guards the three queues (m_objects, m_grouped, m_images), the workers' claims on them
    // (m_...Claim) and m_workers: every member function takes it for each read or change of
    // them, and a queue's run releases it, through the lock it is handed, while a task runs.
    // Not held while the idle pass runs.
    std::mutex m_mutex;
    std::condition_variable m_wakeup;   // with m_mutex: work was added or the loader stops
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_releaseRequested{false};
    std::vector<Worker> m_workers;
    std::thread::id m_groupedClaim;
    std::thread::id m_imageClaim;
    std::thread::id m_objectTopClaim;
    std::thread::id m_objectOtherClaim;
    CWnd* m_mainFrame = nullptr;
    std::function<SteadyTime()> m_clock;
    std::function<std::unique_ptr<WorkerServices>()> m_makeServices;
    std::function<void()> m_idlePass;
    std::chrono::milliseconds m_idleWait;
    Object::detail::Queue m_objects;
    Grouped::detail::Queue m_grouped;
    bool m_loadsImages = false;
    Image::detail::Queue m_images;
};

}
