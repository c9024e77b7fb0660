/*
 * Keeps load requests in a list sorted by priority, with a map from request identity to list
 * position beside it, and runs them for worker threads. Add queues a node with a weak reference to
 * the callback record and hands the strong one to the caller in the handle, so letting go of the
 * handle disarms the request. RunNext lists the object in m_running, reads it without the lock,
 * then takes out and answers all requests queued for that object. Withdraw consults m_running to
 * tell the caller which workers' events to wait for.
 */
#include "studies/ObjectRequestQueue.h"

#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandPriority.h"
#include "studies/WholeObjectRead.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace OnDemandLoad::Object::detail {
namespace {

using Callback = OnDemandLoad::detail::Task::Callback;
using LocalStudies::OnDemandLoadStatus;

// Sleeps until `milliseconds` have passed on the steady clock, in sleeps of what remains.
void DelayObjectLoad(std::int64_t milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const auto limit = Clock::time_point::max() - now;
    const auto delay = std::chrono::milliseconds(milliseconds);
    // A delay that reaches past the clock's last time point is cut to that point, since now +
    // delay would overflow. Zero gives a deadline equal to now, and the loop below does not sleep.
    const Clock::time_point deadline =
        delay >= std::chrono::duration_cast<std::chrono::milliseconds>(limit) ? Clock::time_point::max() : now + delay;
    for (Clock::time_point current = now; current < deadline; current = Clock::now())
        std::this_thread::sleep_for(deadline - current);
}

}

void RequestQueue::Insert(Node node)
{
    // Read before the node is moved into the list below.
    const Key key{node.object.get(), node.image.get(), node.holder};
    const auto position = OnDemandLoad::detail::RequestOrderPosition(
        m_order, node.priority, [](const Node& entry) { return entry.priority; });
    // The map can hold list iterators because inserting or erasing other nodes of a std::list
    // leaves them valid.
    m_keys.emplace(key, m_order.insert(position, std::move(node)));
}

const RequestQueue::Node* RequestQueue::First(std::int32_t minimum) const
{
    const auto found =
        std::find_if(m_order.begin(), m_order.end(), [minimum](const Node& node) { return node.priority >= minimum; });
    return found == m_order.end() ? nullptr : &*found;
}

std::vector<std::weak_ptr<Callback>> RequestQueue::ExtractObject(const void* object)
{
    std::vector<std::weak_ptr<Callback>> callbacks;
    // Null addresses sort first, so this lands on the object's first key. With keys (A, null, h1),
    // (A, I, h2) and (B, null, h3), extracting A takes the first two and stops at B.
    auto it = m_keys.lower_bound(Key{object, nullptr, nullptr});
    while (it != m_keys.end() && std::get<0>(it->first) == object) {
        callbacks.push_back(it->second->callback);
        m_order.erase(it->second);
        it = m_keys.erase(it);
    }
    return callbacks;
}

void RequestQueue::Erase(const Key& key)
{
    // The key may be gone already, because RunNext takes out an object's requests before it calls
    // them back.
    if (const auto found = m_keys.find(key); found != m_keys.end()) {
        m_order.erase(found->second);
        m_keys.erase(found);
    }
}

std::vector<std::weak_ptr<Callback>> RequestQueue::ExtractAll()
{
    std::vector<std::weak_ptr<Callback>> callbacks;
    for (const auto& [key, node] : m_keys)
        callbacks.push_back(node->callback);
    m_keys.clear();
    m_order.clear();
    return callbacks;
}

RequestHandle Queue::Enqueue(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                             CompletionCallback callback, std::int32_t priority, std::function<void()> dropped)
{
    return Add(object, nullptr, std::move(callback), priority, std::move(dropped));
}

RequestHandle Queue::EnqueueForImage(const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                                     std::int32_t priority, std::function<void()> dropped)
{
    if (image == nullptr)
        return {};
    return Add(image->GetDicomObject(), image, std::move(callback), priority, std::move(dropped));
}

RequestHandle Queue::Add(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                         const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                         std::int32_t priority, std::function<void()> dropped)
{
    if (object == nullptr)
        return {};
    auto holder = std::make_shared<Callback>(
        Callback{.function = std::move(callback), .dropped = std::move(dropped), .image = image});
    RequestQueue::Node node;
    node.object = object;
    node.image = image;
    node.callback = holder;
    // The weak pointer gives no address once it has expired, so the address that the key needs is
    // kept apart.
    node.holder = holder.get();
    node.priority = priority;
    m_requests.Insert(std::move(node));
    RequestHandle handle;
    handle.task = std::move(holder);
    handle.target = object;
    return handle;
}

bool Queue::HasTopWork() const
{
    if (std::any_of(m_running.begin(), m_running.end(), [](const Running& entry) { return entry.top; }))
        return false;
    // Relies on the list running from the smallest priority value up: the front shows whether a
    // top request waits, and in HasOtherWork the back shows whether a lower one does.
    return !m_requests.Empty() && m_requests.InPriorityOrder().front().priority == PriorityTop;
}

bool Queue::HasOtherWork() const
{
    if (std::any_of(m_running.begin(), m_running.end(), [](const Running& entry) { return !entry.top; }))
        return false;
    return !m_requests.Empty() && m_requests.InPriorityOrder().back().priority > PriorityTop;
}

SteadyTime Queue::RunNext(bool top, std::unique_lock<std::mutex>& lock, HANDLE event, CDICOMServices* services)
{
    // The minimum is a lower bound, not an exact match: with PriorityTop and no top request
    // queued, the next lower request would be taken. The lane check therefore belongs before this
    // call, under the same lock.
    const RequestQueue::Node* node = m_requests.First(top ? PriorityTop : PriorityHigh);
    if (node == nullptr || node->object == nullptr) {
        lock.unlock();
        return OnDemandLoad::detail::kNoTime;
    }
    // An own reference, since Withdraw may erase the node as soon as the lock is released.
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = node->object;
    // The request stays queued during the read, so requests for the same object that arrive
    // meanwhile are answered by this read too.
    const auto running = m_running.insert(m_running.end(), Running{object, top, event});
    // Reset before unlocking, so that a Withdraw that finds the new entry does not get an event
    // still set from an earlier task.
    ResetEvent(event);
    lock.unlock();

    RunBody(object, services);
    const SteadyTime ended = m_clock();

    lock.lock();
    // Stored objects here are always read whole, so the task completes the requests made for
    // any image of the object as well as those made for the object.
    const std::vector<std::weak_ptr<Callback>> callbacks = m_requests.ExtractObject(object.get());
    lock.unlock();
    // Runs without the lock but with the entry still in m_running, so a Withdraw made meanwhile
    // learns which event to wait for.
    OnDemandLoad::detail::CallLiveCallbacks(callbacks);
    SetEvent(event);

    lock.lock();
    m_running.erase(running);
    lock.unlock();
    return ended;
}

void Queue::RunBody(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CDICOMServices* services) const
{
    // An object can be loaded or replaced while its request waits; nothing is read then, but
    // RunNext still runs the callbacks.
    const OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
    if (status == OnDemandLoadStatus::Loaded || status == OnDemandLoadStatus::Replaced)
        return;
    if (TestSetupActive())
        DelayObjectLoad(GetObjectLoadDelay());
    OnDemandLoad::detail::ReadWholeObject(*object, services);
}

std::vector<HANDLE> Queue::Withdraw(RequestHandle handle)
{
    const std::weak_ptr<void> holder = handle.task;
    const void* holderAddress = handle.task.get();
    const void* object = handle.target.get();
    // Every task record of this queue is a callback record; an object handle made for an image
    // names the image there.
    const void* image = handle.task != nullptr ? static_cast<const Callback*>(handle.task.get())->image.get() : nullptr;
    // Must follow the reading of the image address, as this may destroy the record. It must also
    // precede the expiry test below, which would otherwise see the handle's own reference.
    handle.task.reset();
    m_requests.Erase(RequestQueue::Key{object, image, holderAddress});
    std::vector<HANDLE> events;
    // Still alive without the handle: a worker is calling it back right now.
    if (holder.expired())
        return events;
    for (const Running& entry : m_running) {
        if (entry.object.get() == object)
            events.push_back(entry.event);
    }
    return events;
}

std::vector<HANDLE> Queue::RunningEvents() const
{
    std::vector<HANDLE> events;
    for (const Running& entry : m_running)
        events.push_back(entry.event);
    return events;
}

void Queue::ClearRequests()
{
    // The queue is emptied before the first notice runs. The notices run under the loader's mutex
    // and so must not lock it; requests whose handle is gone are skipped.
    for (const std::weak_ptr<Callback>& weak : m_requests.ExtractAll()) {
        if (const std::shared_ptr<Callback> callback = weak.lock(); callback != nullptr && callback->dropped)
            callback->dropped();
    }
}

Json::Value Queue::StatusJson() const
{
    Json::Value status(Json::objectValue);
    Json::Value list(Json::arrayValue);
    for (const RequestQueue::Node& node : m_requests.InPriorityOrder()) {
        Json::Value entry(Json::objectValue);
        entry["instanceUID"] = node.object->GetSOPInstanceUID();
        entry["priority"] = PriorityToText(node.priority);
        list.append(entry);
    }
    // An object being read is still queued until its read ends, so its UID can appear both here
    // and in the list above.
    Json::Value current(Json::arrayValue);
    for (const Running& entry : m_running)
        current.append(entry.object->GetSOPInstanceUID());
    status["list"] = list;
    status["currentUID"] = current;
    return status;
}

}
