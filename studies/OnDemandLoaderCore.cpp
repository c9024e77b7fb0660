/*
 * Runs the on-demand loads of objects, images and groups on two worker threads, each with its own
 * DICOM services. Callers add requests to one of three queues under m_mutex and wake the workers;
 * Work picks a lane, marks it with its thread id in a claim and hands the lock to the queue, which
 * runs the next task. Withdrawing a request can yield the event of work still running, and the
 * caller waits on that after leaving the mutex. Stop empties the queues and the worker list, and
 * an empty worker list is what makes later requests come back empty.
 */
#include "studies/OnDemandLoaderCore.h"

#include "studies/CDICOMServices.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandPriority.h"
#include "studies/RemoteObjectFetch.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

namespace OnDemandLoad::detail {
namespace {

// Associations are released after more than this long without a task.
constexpr SteadyTime kIdleRelease = 10'000'000'000;
constexpr std::chrono::milliseconds kIdleWait = std::chrono::seconds(1);

std::atomic<bool> g_loaderConstructed{false};
std::atomic<bool> g_processLoaderStopped{false};
std::atomic<MainFrameSource*> g_mainFrameSource{nullptr};

SteadyTime SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class DicomWorkerServices final : public WorkerServices {
public:
    explicit DicomWorkerServices(CWnd* mainFrame) : m_services(mainFrame, nullptr) {}
    bool IsCancelled() override { return m_services.IsCancelled(); }
    void ClearCancel() override { m_services.CancelNetwork(false, false); }
    void ReleaseAssociation() override { m_services.ReleaseAssociation(false); }
    bool HoldsAssociation() override { return m_services.GetAssociation() != nullptr; }
    CDICOMServices* Services() override { return &m_services; }

private:
    CDICOMServices m_services;
};


}

// Takes effect only for a loader built afterwards, as the constructor reads the source once.
void SetMainFrameSource(MainFrameSource* source) { g_mainFrameSource = source; }

void LoadPlaceholderOfStudy(CDICOMServices* services, const utility::intrusive_ptr<odm::SeriesBase_C>& requested,
                            const utility::intrusive_ptr<odm::VirtualImage_C>& image)
{
    if (!image)
        return;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = image->GetSeries() ? image->GetSeries() : requested;
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    if (image->GetObject() != nullptr)
        RemoteObjectFetch::Fetch(services, {image->GetObject()});
    // Only a Study_C can load the image here, and only with services; otherwise an image still
    // pending is handed to its series as unavailable.
    if (auto* concrete = dynamic_cast<Study_C*>(study.get()); concrete != nullptr && services != nullptr)
        concrete->LoadVirtualImage(image, *services);
    else if (series && image->IsPending())
        series->AddUnavailableImage(image);
}

Loader& Loader::Instance()
{
    static Loader* const loader = [] {
        // Set before building, so that StopProcessLoader notices a loader under construction; its
        // call to Instance() then waits until the static is initialised and stops the result. The
        // flag therefore does not mean that the loader is ready.
        g_loaderConstructed = true;
        // Never destroyed: the process ends without static destructors, after Shutdown.
        auto* made = new Loader(Options{.loadPlaceholder = LoadPlaceholderOfStudy});
        // Asked for only after loading was stopped: it refuses everything, as a stopped one does.
        if (g_processLoaderStopped)
            made->Stop();
        return made;
    }();
    return *loader;
}

bool Loader::IsConstructed() { return g_loaderConstructed; }

void Loader::StopProcessLoader()
{
    // Marked before the look: a loader being built either sees the mark or is stopped here.
    g_processLoaderStopped = true;
    if (IsConstructed())
        Instance().Stop();
}

// Members are initialised in the order the class declares them, not in the order written here:
// m_clock has to be declared before the three queues that are given it, and m_loadsImages before
// m_images, whose initialiser moves the placeholder callback away. An idle wait of zero selects
// the default of one second.
Loader::Loader(Options options)
    : m_clock(options.clock ? std::move(options.clock) : std::function<SteadyTime()>(SteadyNow)),
      m_makeServices(std::move(options.makeServices)), m_idlePass(std::move(options.idlePass)),
      m_idleWait(options.idleWait != std::chrono::milliseconds::zero() ? options.idleWait : kIdleWait),
      m_objects(m_clock), m_grouped(m_clock), m_loadsImages(static_cast<bool>(options.loadPlaceholder)),
      m_images(m_clock, std::move(options.loadPlaceholder))
{
    if (MainFrameSource* source = g_mainFrameSource; source != nullptr)
        m_mainFrame = source->GetMainFrame();
    if (!m_makeServices) {
        m_makeServices = [frame = m_mainFrame]() -> std::unique_ptr<WorkerServices> {
            return std::make_unique<DicomWorkerServices>(frame);
        };
    }
    for (int index = 0; index < 2; ++index) {
        Worker worker;
        worker.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        try {
            // The thread gets the event by value, since `worker` is moved into the list while the
            // thread may already be running.
            worker.thread = std::thread([this, event = worker.event] { Work(event); });
        } catch (const std::system_error&) {
            CloseHandle(worker.event);
            // ~Loader does not run when the constructor throws, and destroying a joinable thread
            // ends the process, so a worker already started is stopped and joined here.
            Stop();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "a loader worker thread could not be started");
        }
        std::lock_guard guard(m_mutex);
        m_workers.push_back(std::move(worker));
    }
}

Loader::~Loader()
{
    for (Worker& worker : m_workers) {
        if (worker.thread.joinable())
            std::terminate();
    }
}

void Loader::Stop()
{
    // The exchange lets one caller through; a second Stop returns at once, even while the first is
    // still joining.
    if (!m_running.exchange(false))
        return;
    std::vector<Worker> workers;
    {
        // m_running is cleared before the mutex is taken: a worker that still saw it set just
        // before sleeping is already waiting when this lock is had, so the notification below
        // reaches it. The workers are moved out because they need the mutex to finish, and joining
        // them while holding it would deadlock.
        std::lock_guard guard(m_mutex);
        m_objects.ClearRequests();
        m_grouped.ClearRequests();
        m_images.Clear();
        workers = std::move(m_workers);
        m_workers.clear();
    }
    m_wakeup.notify_all();
    for (Worker& worker : workers) {
        // Threads waiting for this worker's task may go.
        SetEvent(worker.event);
        // A Stop called from a worker's own callback would wait for itself, so it ends in an
        // exception instead.
        if (worker.thread.get_id() == std::this_thread::get_id())
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        worker.thread.join();
        CloseHandle(worker.event);
    }
}

RequestHandle Loader::LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                 CompletionCallback callback, std::int32_t priority, std::function<void()> dropped)
{
    RequestHandle handle;
    bool wake = false;
    {
        std::lock_guard guard(m_mutex);
        if (m_workers.empty())
            return {};
        handle = m_objects.Enqueue(object, std::move(callback), priority, std::move(dropped));
        // Read under the mutex, which guards the claims. A worker asking from its own callback for
        // the lane it holds looks again before it sleeps, so nobody is woken for that request.
        wake = !handle.IsEmpty() && !CallerHoldsObjectLane(priority);
    }
    // Every worker is woken, as for the other requests: the one a single wake-up reaches may be
    // unable to take the request (another idle worker may hold the grouped claim) and would sleep
    // again, leaving the able one asleep.
    if (wake)
        m_wakeup.notify_all();
    return handle;
}

RequestHandle Loader::LoadObjectOfImage(const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                                        std::int32_t priority, std::function<void()> dropped)
{
    RequestHandle handle;
    bool wake = false;
    {
        std::lock_guard guard(m_mutex);
        if (m_workers.empty())
            return {};
        handle = m_objects.EnqueueForImage(image, std::move(callback), priority, std::move(dropped));
        wake = !handle.IsEmpty() && !CallerHoldsObjectLane(priority);
    }
    if (wake)
        m_wakeup.notify_all();
    return handle;
}

Image::detail::Task Loader::LoadImage(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                      const utility::intrusive_ptr<odm::VirtualImage_C>& image,
                                      CompletionCallback callback, std::int32_t priority,
                                      std::function<void()> dropped)
{
    Image::detail::Task handle;
    {
        std::lock_guard guard(m_mutex);
        if (m_workers.empty() || !m_loadsImages)
            return {};
        handle = m_images.Request(series, image, std::move(callback), priority, std::move(dropped));
    }
    if (!handle.IsEmpty())
        m_wakeup.notify_all();
    return handle;
}

bool Loader::SetImagePriority(const Image::detail::Task& handle, std::int32_t priority)
{
    std::lock_guard guard(m_mutex);
    return m_images.SetPriority(handle, priority);
}

void Loader::WaitForImage(Image::detail::Task& handle)
{
    // This image was requested by way of its stored object, so the object queue holds the request.
    if (!handle.object.IsEmpty()) {
        WaitForObject(std::exchange(handle, Image::detail::Task{}).object);
        return;
    }
    HANDLE event = nullptr;
    {
        std::lock_guard guard(m_mutex);
        event = m_images.Cancel(std::exchange(handle, Image::detail::Task{}));
    }
    if (event != nullptr)
        WaitWithMessageDispatch({event});
}

void Loader::WaitForImages(std::vector<Image::detail::Task>& handles)
{
    // All requests are withdrawn under one hold of the mutex before any wait, so no worker starts
    // a later one while an earlier one is being waited for.
    std::vector<HANDLE> events;
    {
        std::lock_guard guard(m_mutex);
        for (Image::detail::Task& handle : handles) {
            Image::detail::Task taken = std::exchange(handle, Image::detail::Task{});
            if (!taken.object.IsEmpty()) {
                const std::vector<HANDLE> objectEvents = m_objects.Withdraw(std::move(taken.object));
                events.insert(events.end(), objectEvents.begin(), objectEvents.end());
            } else if (HANDLE event = m_images.Cancel(std::move(taken)); event != nullptr) {
                events.push_back(event);
            }
        }
    }
    // Many requests of one batch name its event once.
    std::sort(events.begin(), events.end());
    // unique only joins neighbours, hence the sort: three requests of one running batch give its
    // event three times, and one is left.
    events.erase(std::unique(events.begin(), events.end()), events.end());
    WaitWithMessageDispatch(std::move(events));
}

void Loader::WithdrawStudy(Study_C& study)
{
    // Read before the loader's mutex is taken: the study's lock is not taken under it.
    const std::vector<Study_C::SeriesPtr> series = study.GetSeriesList(false);
    HANDLE event = nullptr;
    {
        std::lock_guard guard(m_mutex);
        event = m_images.PurgeStudy(series);
    }
    if (event != nullptr)
        WaitWithMessageDispatch({event});
}

Json::Value Loader::ImageStatus()
{
    std::lock_guard guard(m_mutex);
    return m_images.GetStatusJson();
}

template <class Members>
Grouped::detail::Handle Loader::AddGrouped(Members members, CompletionCallback callback, std::int32_t priority)
{
    Grouped::detail::Handle handle;
    {
        std::lock_guard guard(m_mutex);
        if (m_workers.empty())
            return {};
        handle = m_grouped.Add(std::move(members), std::move(callback), priority);
    }
    m_wakeup.notify_all();
    return handle;
}

Grouped::detail::Handle Loader::LoadGrouped(Grouped::detail::Content::Images images, CompletionCallback callback,
                                            std::int32_t priority)
{
    return AddGrouped(std::move(images), std::move(callback), priority);
}

Grouped::detail::Handle Loader::LoadGroupedObjects(Grouped::detail::Content::Objects objects,
                                                   CompletionCallback callback, std::int32_t priority)
{
    return AddGrouped(std::move(objects), std::move(callback), priority);
}

void Loader::WaitForGrouped(const Grouped::detail::Handle& content)
{
    if (content == nullptr)
        return;
    HANDLE event = nullptr;
    {
        std::lock_guard guard(m_mutex);
        event = m_grouped.Withdraw(content);
    }
    if (event != nullptr)
        WaitWithMessageDispatch({event});
}

Json::Value Loader::GroupedStatus()
{
    std::lock_guard guard(m_mutex);
    return m_grouped.StatusJson();
}

void Loader::WaitForObject(RequestHandle handle)
{
    if (handle.IsEmpty())
        return;
    std::vector<HANDLE> events;
    {
        std::lock_guard guard(m_mutex);
        events = m_objects.Withdraw(std::move(handle));
    }
    WaitWithMessageDispatch(std::move(events));
}

void Loader::WaitForRunningTasks()
{
    // One hold of the mutex gives a single picture of all three queues; a task that starts later
    // is not waited for.
    std::vector<HANDLE> events;
    {
        std::lock_guard guard(m_mutex);
        events = m_objects.RunningEvents();
        if (HANDLE grouped = m_grouped.RunningEvent(); grouped != nullptr)
            events.push_back(grouped);
        if (HANDLE images = m_images.RunningEvent(); images != nullptr)
            events.push_back(images);
    }
    WaitWithMessageDispatch(std::move(events));
}

Json::Value Loader::ObjectStatus()
{
    std::lock_guard guard(m_mutex);
    return m_objects.StatusJson();
}

bool Loader::CallerHoldsObjectLane(std::int32_t priority) const
{
    const std::thread::id claim = priority == PriorityTop ? m_objectTopClaim : m_objectOtherClaim;
    return claim == std::this_thread::get_id();
}

void Loader::Wake()
{
    {
        // Taking the mutex for a moment lets a worker that is between its look and its wait fall
        // asleep first; without this the notification could pass before the worker waits.
        std::lock_guard guard(m_mutex);
    }
    m_wakeup.notify_all();
}

void Loader::Work(HANDLE event)
{
    const std::thread::id me = std::this_thread::get_id();
    // Made on the worker's own thread and kept as long as it runs, so an association can stay open
    // from one task to the next.
    const std::unique_ptr<WorkerServices> services = m_makeServices();
    SteadyTime idleSince = kNoTime;
    // Counted from the loader's start, not this thread's: a request made while the thread was
    // still starting is served by it too (a worker holding no association releases nothing).
    std::uint64_t releasesServed = 0;
    const auto clearClaimsOtherThan = [this, me](std::thread::id& kept) {
        for (std::thread::id* claim : {&m_groupedClaim, &m_imageClaim, &m_objectTopClaim, &m_objectOtherClaim}) {
            if (claim != &kept && *claim == me)
                *claim = std::thread::id();
        }
    };
    const auto free = [me](std::thread::id claim) { return claim == std::thread::id() || claim == me; };

    // The lane a look would take, by the claims as they stand. Under m_mutex.
    enum class Lane { None, Grouped, Images, ObjectTop, ObjectOther };
    // The order of the tests is the precedence: grouped, images, top objects, other objects. The
    // object lanes also need the grouped claim to be free, so while one worker holds that claim
    // the other may take images but no object request. When nobody holds it, two object requests
    // can run side by side, one top and one other, but not two of the same lane.
    const auto takeable = [this, &free] {
        if (m_grouped.HasWork() && free(m_groupedClaim))
            return Lane::Grouped;
        if (m_images.HasWork() && free(m_imageClaim))
            return Lane::Images;
        if (m_objects.HasTopWork() && free(m_groupedClaim) && free(m_objectTopClaim))
            return Lane::ObjectTop;
        if (m_objects.HasOtherWork() && free(m_groupedClaim) && free(m_objectOtherClaim))
            return Lane::ObjectOther;
        return Lane::None;
    };

    std::unique_lock lock(m_mutex, std::defer_lock);
    while (m_running) {
        // A cancel left over from the last task would otherwise meet the next one as well.
        if (services->IsCancelled())
            services->ClearCancel();
        SteadyTime idle = idleSince;
        // The counter is compared, not reset, so that every worker can serve the same request. If
        // it goes from 2 to 4 between two looks, this worker releases once and remembers 4.
        if (const std::uint64_t requests = m_releaseRequests.load(); requests != releasesServed) {
            releasesServed = requests;
            if (services->HoldsAssociation())
                services->ReleaseAssociation();
            idle = kNoTime;
        } else if (idleSince != kNoTime && m_clock() - idleSince > kIdleRelease) {
            // With looks about one second apart, a task that ended at 5 s has its association
            // released at the first look after 15 s. Clearing `idle` keeps later looks from
            // releasing again until another task has ended.
            services->ReleaseAssociation();
            idle = kNoTime;
        }

        lock.lock();
        // Each run returns with the lock released.
        SteadyTime ended = kNoTime;
        // The lane is chosen and claimed under one hold of the lock, before the run can let go of
        // it, so the other worker cannot pick the same lane in between.
        const Lane lane = takeable();
        switch (lane) {
        case Lane::Grouped:
            m_groupedClaim = me;
            clearClaimsOtherThan(m_groupedClaim);
            ended = m_grouped.RunNext(services->Services(), lock, event);
            break;
        case Lane::Images:
            m_imageClaim = me;
            clearClaimsOtherThan(m_imageClaim);
            // An object request made from this worker's last callback was left to it; now that
            // it turns to images, the other workers may take the request. All are woken, as for
            // every request: each looks for what it may take.
            if (m_objects.HasTopWork() || m_objects.HasOtherWork())
                m_wakeup.notify_all();
            ended = m_images.LoadNextBatch(lock, event, services->Services());
            break;
        case Lane::ObjectTop:
            m_objectTopClaim = me;
            clearClaimsOtherThan(m_objectTopClaim);
            ended = m_objects.RunNext(true, lock, event, services->Services());
            break;
        case Lane::ObjectOther:
            m_objectOtherClaim = me;
            clearClaimsOtherThan(m_objectOtherClaim);
            ended = m_objects.RunNext(false, lock, event, services->Services());
            break;
        case Lane::None:
            break;
        }
        if (lane != Lane::None) {
            // A run that reports an end time is followed at once by another look, with the claim
            // kept, so cancels and release requests are still served between tasks. With kNoTime
            // the lock is taken again and the worker goes on to idle.
            if (ended != kNoTime) {
                idleSince = ended;
                continue;
            }
            lock.lock();
        }
        // The grouped claim is not in this list: an idle worker keeps it until it takes another
        // lane, and until then the object lanes are open to that worker alone.
        for (std::thread::id* claim : {&m_imageClaim, &m_objectTopClaim, &m_objectOtherClaim}) {
            if (*claim == me)
                *claim = std::thread::id();
        }
        // The tests' pass runs outside the lock, which the loader's other users need meanwhile.
        if (m_idlePass) {
            lock.unlock();
            m_idlePass();
            lock.lock();
        }
        // A request made while the lock was released (by the run, or for the pass) may have
        // notified before this worker waits, and a request made from this worker's own callback
        // for the lane it held notified no one: look again instead of sleeping through it.
        if (m_running && takeable() == Lane::None)
            m_wakeup.wait_for(lock, m_idleWait);
        lock.unlock();
        // `idle` is the old end time, or kNoTime once the association was released; no run in this
        // round gave a newer one.
        idleSince = idle;
    }
    services->ReleaseAssociation();
}

}
