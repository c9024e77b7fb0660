#pragma once
// The loader's queue of whole-object loads. Requests are taken in two lanes: "top" requests and
// all others, so that one worker can serve a "top" request while the other serves a lower one.
// Every operation runs with the loader's mutex held unless it says it releases it.
#include "studies/LoaderTask.h"

#include <json/value.h>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

class CDICOMServices;

namespace OnDemandLoad::Object::detail {

using OnDemandLoad::detail::SteadyTime;

class RequestQueue {
public:
    struct Node {
        utility::intrusive_ptr<LocalStudies::IDicomObject> object;
        // The image the request was made for; null for a request for the object alone.
        utility::intrusive_ptr<odm::Image> image;
        std::weak_ptr<OnDemandLoad::detail::Task::Callback> callback;
        const void* holder = nullptr;  // the callback holder's address: the request's identity
        std::int32_t priority = 0;
    };
    using Order = std::list<Node>;
    // Object, image and holder addresses: unique, since every request has its own holder.
    using Key = std::tuple<const void*, const void*, const void*>;

    void Insert(Node node);
    bool Empty() const { return m_order.empty(); }
    std::size_t Size() const { return m_order.size(); }
    const Order& InPriorityOrder() const { return m_order; }
    // The first node of priority `minimum` or above; null when none.
    const Node* First(std::int32_t minimum) const;
    // Removes every node of `object` and returns their callbacks in key order.
    std::vector<std::weak_ptr<OnDemandLoad::detail::Task::Callback>> ExtractObject(const void* object);
    void Erase(const Key& key);
    // Removes every node and returns their callbacks.
    std::vector<std::weak_ptr<OnDemandLoad::detail::Task::Callback>> ExtractAll();

private:
    Order m_order;  // the priority index
    std::map<Key, Order::iterator> m_keys;
};

class Queue {
public:
    using Clock = std::function<SteadyTime()>;

    explicit Queue(Clock clock) : m_clock(std::move(clock)) {}

    // An empty handle for a null object: with nothing to load, the request could never leave
    // the head of its lane.
    [[nodiscard]] RequestHandle Enqueue(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                        CompletionCallback callback, std::int32_t priority,
                                        std::function<void()> dropped = {});
    // A whole-object load of the image's object, made for the image: the handle names the
    // object, and its callback record the image. Empty for a null image or one without object.
    [[nodiscard]] RequestHandle EnqueueForImage(const utility::intrusive_ptr<odm::Image>& image,
                                                CompletionCallback callback, std::int32_t priority,
                                                std::function<void()> dropped = {});
    bool HasTopWork() const;
    bool HasOtherWork() const;
    // Runs the next request of the lane: releases `lock` before the task and returns with it
    // released. The time the task ended, or kNoTime when nothing ran. `event` is the worker's:
    // reset while the task runs, set once its callbacks have run.
    // `services` are the worker's (null for workers that only stand in for real ones): an
    // object a device has still to send is fetched through them.
    SteadyTime RunNext(bool top, std::unique_lock<std::mutex>& lock, HANDLE event, CDICOMServices* services = nullptr);
    // Gives the request up; the events the caller must wait for while a worker calls it back.
    std::vector<HANDLE> Withdraw(RequestHandle handle);
    std::vector<HANDLE> RunningEvents() const;
    // Drops every request; blocked requesters are told.
    void ClearRequests();
    // {"list":[{"instanceUID","priority"}...],"currentUID":[...]}
    Json::Value StatusJson() const;

private:
    struct Running {
        utility::intrusive_ptr<LocalStudies::IDicomObject> object;
        bool top = false;
        HANDLE event = nullptr;
    };

    // Empty for a null object.
    RequestHandle Add(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                      const utility::intrusive_ptr<odm::Image>& image, CompletionCallback callback,
                      std::int32_t priority, std::function<void()> dropped);
    void RunBody(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CDICOMServices* services) const;

    Clock m_clock;
    RequestQueue m_requests;
    std::list<Running> m_running;
};

}
