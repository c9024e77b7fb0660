#pragma once
// The loader's queue of grouped requests: a whole set of images or stored objects handed over
// as one task, run one content at a time. Every operation but the content's run is called with
// the loader's mutex held.
#include "objectmodel/Image.h"
#include "studies/LoaderTask.h"

#include <json/value.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

class CDICOMServices;

namespace OnDemandLoad::Grouped::detail {

using OnDemandLoad::detail::SteadyTime;

// Shared between the requester's handles and the running task; the queue holds it weakly.
struct Content {
    using Images = std::vector<utility::intrusive_ptr<odm::Image>>;
    using Objects = std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>>;

    Content(std::variant<Images, Objects> sorted, CompletionCallback callback)
        : members(std::move(sorted)), onDone(std::move(callback))
    {
    }

    std::variant<Images, Objects> members;  // in member order
    std::atomic<std::uint64_t> progress{0}; // members handled
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};     // the run ended with a cancel pending
    CompletionCallback onDone;
};

using Handle = std::shared_ptr<Content>;

class RequestQueue {
public:
    struct Entry {
        std::weak_ptr<Content> content;
        const Content* identity = nullptr;
        std::int32_t priority = 0;
    };

    // False when the content has an entry already.
    bool Insert(const Handle& content, std::int32_t priority);
    bool Erase(const Content* content);
    // Drops entries at the head whose content no longer exists.
    void DropExpiredHead();
    const std::list<Entry>& InPriorityOrder() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::list<Entry> m_entries;
};

class Queue {
public:
    using Clock = std::function<SteadyTime()>;

    explicit Queue(Clock clock) : m_clock(std::move(clock)) {}
    virtual ~Queue() = default;

    [[nodiscard]] Handle Add(Content::Images images, CompletionCallback onDone, std::int32_t priority);
    [[nodiscard]] Handle Add(Content::Objects objects, CompletionCallback onDone, std::int32_t priority);
    // Drops a released content met at the head, so that it never keeps the queue busy.
    bool HasWork();
    // Releases `lock` before the run and returns with it released; the end time or kNoTime.
    SteadyTime RunNext(CDICOMServices* services, std::unique_lock<std::mutex>& lock, HANDLE event);
    // The event to wait for (the running content's, which is asked to cancel), or null when
    // the content was not queued.
    HANDLE Withdraw(const Handle& content);
    void ClearRequests() { m_requests.Clear(); }
    HANDLE RunningEvent() const { return m_runningEvent; }
    SteadyTime LastEnd() const { return m_lastEnd; }
    // {"list":[{"uids","progress","priority"} or "<expired>"...], "current":{"uids","progress"}}
    Json::Value StatusJson() const;

private:
    Handle Enqueue(Handle content, std::int32_t priority);

    Clock m_clock;
    HANDLE m_runningEvent = nullptr;
    std::weak_ptr<Content> m_current;
    CDICOMServices* m_runningServices = nullptr;
    RequestQueue m_requests;
    std::atomic<SteadyTime> m_lastEnd{OnDemandLoad::detail::kNoTime};
};

}
