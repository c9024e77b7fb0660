#pragma once
// Typed events. An emitting class declares, for each event, a tag class named event_<Name> and a
// member event; a receiving object derives from events::handler_pack and owns one handler per
// event it listens to. A handler runs on the thread that created it, whichever thread emits,
// and the emitter waits until every handler has run. A handler can be unsubscribed at any time
// from any thread, from inside its own callback too; unsubscription returns only when no call
// of that handler still runs on another thread.
//
//     class Study_C : public events::emitter {
//     public:
//         struct event_NewImageAdded;
//         events::event<event_NewImageAdded, utility::intrusive_ptr<Slice_C>> NewImageAdded;
//     };
//
// Locks: an event's mutex is taken before a handler's; unsubscription takes the handler's
// alone and then the event's alone. No lock is held while a callback runs or a thread waits.
#include "core/events/EndedMutex.h"
#include "core/events/AllertableWait.h"
#include "core/events/IntrusiveList.h"
#include "core/events/domain.h"
#include "platform/base/SystemInfo.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace events {

class handler_pack;

namespace detail {

struct _SubscriptionListTag {};
struct _DomainSubscriptionListTag {};
struct _PackListTag {};
struct _CallEntryTag {};

// The base of every handler: what a handler pack needs to keep and drop it.
class _HandlerBase : public ListHook<_PackListTag> {
public:
    _HandlerBase() = default;
    _HandlerBase(const _HandlerBase&) = delete;
    _HandlerBase& operator=(const _HandlerBase&) = delete;
    virtual ~_HandlerBase();
    // Returns when the handler is no longer subscribed and none of its calls runs on another thread.
    virtual void Unsubscribe() = 0;
    virtual bool IsSubscribed() = 0;

private:
    friend class events::handler_pack;
    handler_pack* m_pack = nullptr;   // The pack clears it when it lets the handler go.
};

// An entry of the calling thread's list of handler calls in progress: it lives on the stack of
// the code that runs the outermost call of a handler on this thread.
struct _CallEntry : ListHook<_CallEntryTag> {
    const void* subscription = nullptr;   // cleared when the handler unsubscribes from inside the call
};
void PushCallEntry(_CallEntry& entry);
// Unlinks the entry when it still names `subscription`; says whether it did.
bool PopCallEntryIfNaming(_CallEntry& entry, const void* subscription);
// Clears and unlinks the calling thread's entry naming `subscription`, if there is one.
bool ClearCallEntryNaming(const void* subscription);

template <class Event, class... Args>
class _Handler;

template <class Handler, class... Args>
class _Subscription;

template <class Event, class... Args>
class _DomainSubscriptionList {
public:
    using subscription_type = _Subscription<_Handler<Event, Args...>, Args...>;

    explicit _DomainSubscriptionList(utility::intrusive_ptr<domain> owner) : m_domain(std::move(owner)) {}
    virtual ~_DomainSubscriptionList() = default;

    IntrusiveList<subscription_type, _DomainSubscriptionListTag> subscriptions;
    const utility::intrusive_ptr<domain>& Domain() const { return m_domain; }

private:
    utility::intrusive_ptr<domain> m_domain;   // null for handlers that run on the emitting thread
};

template <class Handler, class... Args>
class _Subscription : public ListHook<_SubscriptionListTag>, public ListHook<_DomainSubscriptionListTag> {
public:
    using event_type = typename Handler::event_type;
    _Subscription(event_type* event, Handler* handler) : event(event), handler(handler) {}
    virtual ~_Subscription() = default;

    event_type* const event;   // not owned: the event outlives its subscriptions
    Handler* handler;          // under the event mutex; null once the handler has unsubscribed
    _DomainSubscriptionList<event_type, Args...>* domainList = nullptr;
};

template <class Tag, class... Args>
class _Event {
public:
    using handler_type = _Handler<_Event, Args...>;
    using subscription_type = _Subscription<handler_type, Args...>;
    using domain_list_type = _DomainSubscriptionList<_Event, Args...>;

    _Event() = default;
    _Event(const _Event&) = delete;
    _Event& operator=(const _Event&) = delete;
    ~_Event();

    // False, changing nothing, when the handler is subscribed already.
    bool Subscribe(handler_type& handler);

    // Delivers to every subscribed handler, each on its own domain's thread, and returns when
    // all have run. While it waits the emitting thread runs the calls queued for it.
    void Emit(Args... payload);

    // Delivers only to the handlers without a domain and to those of the emitting thread.
    void EmitToCurrentThread(Args... payload);

private:
    friend handler_type;

    void Deliver(domain_list_type& list, Args&... payload);
    void DeliverHere(domain_list_type& list, Args&... payload);
    void Purge();

    std::mutex m_mutex;   // Guards every member below and the handler pointer of each subscription.
    IntrusiveList<subscription_type, _SubscriptionListTag> m_subscriptions;
    std::map<domain*, std::unique_ptr<domain_list_type>> m_domains;   // by address, null first
    int m_emissionDepth = 0;
    bool m_purgeNeeded = false;
};

template <class Event, class... Args>
class _Handler final : public _HandlerBase {
public:
    using event_type = Event;
    using callback_type = std::function<void(Args...)>;
    using subscription_type = _Subscription<_Handler, Args...>;

    // Runs on the creating thread.
    explicit _Handler(callback_type callback) : _Handler(std::move(callback), domain::Current()) {}
    // Runs on the thread that owns `owner`; with a null domain, on whichever thread emits.
    _Handler(callback_type callback, utility::intrusive_ptr<domain> owner)
        : m_callback(std::move(callback)), m_domain(std::move(owner))
    {
    }
    ~_Handler() override
    {
        Unsubscribe();
        ForgetEndedMutex(&m_mutex);
    }

    void Unsubscribe() override;

    bool IsSubscribed() override
    {
        std::lock_guard guard(m_mutex);
        return m_subscription != nullptr;
    }

private:
    friend Event;

    std::mutex m_mutex;   // Guards m_subscription and the two waits.
    callback_type m_callback;
    utility::intrusive_ptr<domain> m_domain;
    subscription_type* m_subscription = nullptr;
    // Read by waits without the mutex; changed under it.
    std::atomic<std::int32_t> m_callsInProgress{0};
    std::atomic<bool> m_unsubscribing{false};
    utility::intrusive_ptr<_AllertableWait> m_callsFinished;
    utility::intrusive_ptr<_AllertableWait> m_unsubscribeFinished;
};

template <class Tag, class... Args>
_Event<Tag, Args...>::~_Event()
{
    // Handlers that outlive the event must not reach it through their subscription later.
    std::lock_guard guard(m_mutex);
    while (subscription_type* subscription = m_subscriptions.First()) {
        m_subscriptions.Remove(*subscription);
        if (handler_type* handler = subscription->handler) {
            std::lock_guard handlerGuard(handler->m_mutex);
            if (handler->m_subscription == subscription)
                handler->m_subscription = nullptr;
        }
        delete subscription;
    }
}

template <class Tag, class... Args>
bool _Event<Tag, Args...>::Subscribe(handler_type& handler)
{
    auto subscription = std::make_unique<subscription_type>(this, &handler);
    std::lock_guard guard(m_mutex);
    std::lock_guard handlerGuard(handler.m_mutex);
    if (handler.m_subscription != nullptr)
        return false;
    m_subscriptions.PushBack(*subscription);
    auto& list = m_domains[handler.m_domain.get()];
    if (!list)
        list = std::make_unique<domain_list_type>(handler.m_domain);
    list->subscriptions.PushBack(*subscription);
    subscription->domainList = list.get();
    handler.m_subscription = subscription.release();
    return true;
}

template <class Tag, class... Args>
void _Event<Tag, Args...>::Emit(Args... payload)
{
    std::unique_lock guard(m_mutex);
    if (m_domains.empty())
        return;
    ++m_emissionDepth;
    auto current = m_domains.begin();
    guard.unlock();

    struct Finish {
        _Event& event;
        ~Finish()
        {
            std::unique_lock finishGuard(event.m_mutex);
            const bool purge = --event.m_emissionDepth == 0 && event.m_purgeNeeded;
            finishGuard.unlock();
            if (purge)
                event.Purge();
        }
    } finish{*this};

    while (current != m_domains.end()) {
        guard.lock();
        const auto next = std::next(current);
        guard.unlock();
        Deliver(*current->second, payload...);
        current = next;
    }
}

template <class Tag, class... Args>
void _Event<Tag, Args...>::EmitToCurrentThread(Args... payload)
{
    const utility::intrusive_ptr<domain> here = domain::Current();
    std::unique_lock guard(m_mutex);
    if (m_domains.empty())
        return;
    const auto anywhere = m_domains.find(nullptr);
    const auto mine = m_domains.find(here.get());
    domain_list_type* lists[2] = {anywhere != m_domains.end() ? anywhere->second.get() : nullptr,
                                  mine != m_domains.end() ? mine->second.get() : nullptr};
    ++m_emissionDepth;
    guard.unlock();
    struct Finish {
        _Event& event;
        ~Finish()
        {
            std::lock_guard finishGuard(event.m_mutex);
            --event.m_emissionDepth;
        }
    } finish{*this};
    for (domain_list_type* list : lists) {
        if (list != nullptr)
            DeliverHere(*list, payload...);
    }
}

template <class Tag, class... Args>
void _Event<Tag, Args...>::Deliver(domain_list_type& list, Args&... payload)
{
    const utility::intrusive_ptr<domain>& owner = list.Domain();
    if (!owner || owner->OwnerThread() == GetCurrentThreadId()) {
        DeliverHere(list, payload...);
        return;
    }
    try {
        Invoke(owner, [&] { DeliverHere(list, payload...); });
    } catch (const domain_ended_error&) {
        // The handlers' thread has ended; nothing of theirs can run any more.
    }
}

template <class Tag, class... Args>
void _Event<Tag, Args...>::DeliverHere(domain_list_type& list, Args&... payload)
{
    std::unique_lock guard(m_mutex);
    for (subscription_type* subscription = list.subscriptions.First(); subscription != nullptr;) {
        // Taken before any unlock; records stay linked while an emission is in progress.
        subscription_type* const next = decltype(list.subscriptions)::Next(*subscription);
        handler_type* const handler = subscription->handler;
        if (handler == nullptr) {
            subscription = next;
            continue;
        }
        std::unique_lock handlerGuard(handler->m_mutex);
        if (handler->m_unsubscribing.load()) {
            subscription = next;
            continue;
        }
        _CallEntry entry;
        if (handler->m_callsInProgress.fetch_add(1) == 0) {
            entry.subscription = subscription;
            PushCallEntry(entry);
        }
        handlerGuard.unlock();
        guard.unlock();

        struct EndCall {
            handler_type& handler;
            _CallEntry& entry;
            const void* subscription;
            ~EndCall()
            {
                PopCallEntryIfNaming(entry, subscription);
                utility::intrusive_ptr<_AllertableWait> finished;
                {
                    std::lock_guard endGuard(handler.m_mutex);
                    // Whoever waits for the running calls is woken once the last one ends,
                    // also when the outermost call unsubscribed the handler from inside.
                    if (handler.m_callsInProgress.fetch_sub(1) == 1)
                        finished = std::move(handler.m_callsFinished);
                }
                if (finished)
                    finished->Wake();
            }
        };
        {
            EndCall end{*handler, entry, subscription};
            if (handler->m_callback)
                handler->m_callback(payload...);
        }
        guard.lock();
        subscription = next;
    }
}

template <class Tag, class... Args>
void _Event<Tag, Args...>::Purge()
{
    std::vector<std::unique_ptr<subscription_type>> removed;
    std::vector<std::unique_ptr<domain_list_type>> emptied;
    {
        std::lock_guard guard(m_mutex);
        if (m_emissionDepth != 0 || !m_purgeNeeded)
            return;
        for (subscription_type* subscription = m_subscriptions.First(); subscription != nullptr;) {
            subscription_type* const next = decltype(m_subscriptions)::Next(*subscription);
            if (subscription->handler == nullptr) {
                m_subscriptions.Remove(*subscription);
                subscription->domainList->subscriptions.Remove(*subscription);
                removed.emplace_back(subscription);
            }
            subscription = next;
        }
        for (auto it = m_domains.begin(); it != m_domains.end();) {
            if (it->second->subscriptions.Empty()) {
                emptied.push_back(std::move(it->second));
                it = m_domains.erase(it);
            } else {
                ++it;
            }
        }
        m_purgeNeeded = false;
    }
}

template <class Event, class... Args>
void _Handler<Event, Args...>::Unsubscribe()
{
    std::unique_lock guard(m_mutex);
    for (;;) {
        if (m_subscription == nullptr)
            return;
        if (m_callsInProgress.load() != 0) {
            // From inside the handler's own callback: finish at once.
            if (ClearCallEntryNaming(m_subscription))
                break;
            if (!m_callsFinished)
                m_callsFinished = new _AllertableWait([this] { return m_callsInProgress.load() == 0; });
            utility::intrusive_ptr<_AllertableWait> wait = m_callsFinished;
            guard.unlock();
            wait->Wait();
            wait.reset();
            guard.lock();
            continue;
        }
        if (m_unsubscribing.load()) {
            // Another thread is unsubscribing this handler: wait for it to finish.
            if (!m_unsubscribeFinished)
                m_unsubscribeFinished = new _AllertableWait([this] { return !m_unsubscribing.load(); });
            utility::intrusive_ptr<_AllertableWait> wait = m_unsubscribeFinished;
            guard.unlock();
            wait->Wait();
            wait.reset();
            guard.lock();
            continue;
        }
        break;
    }

    m_unsubscribing = true;
    subscription_type* const subscription = m_subscription;
    guard.unlock();
    Event* const event = subscription->event;
    {
        std::lock_guard eventGuard(event->m_mutex);
        subscription->handler = nullptr;
        event->m_purgeNeeded = true;
    }
    event->Purge();
    utility::intrusive_ptr<_AllertableWait> finished;
    guard.lock();
    m_unsubscribing = false;
    m_subscription = nullptr;
    finished = std::move(m_unsubscribeFinished);
    guard.unlock();
    if (finished)
        finished->Wake();
}

}

template <class Tag, class... Args>
using event = detail::_Event<Tag, Args...>;

template <class Event>
using handler = typename Event::handler_type;

// The base of event sources that publish several events.
class emitter {
protected:
    emitter() = default;
    ~emitter() = default;
};

}
