#pragma once
// The base of every object that owns event handlers. Member handlers are connected to an event
// and stay the object's members; heap handlers are made by the pack for an emitter's event and
// deleted by it. Destroying the pack (or UnsubscribeAll) unsubscribes every one of them, and a
// member handler unsubscribes itself when it is destroyed, so none outlives its object.
#include "core/events/Event.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace events {

class handler_pack {
public:
    handler_pack() = default;
    handler_pack(const handler_pack&) = delete;
    handler_pack& operator=(const handler_pack&) = delete;
    virtual ~handler_pack();

    // Makes the pack's subscriptions anew: a class that subscribes to events overrides it to
    // drop its subscriptions and subscribe again; the pack itself only drops them. Skinned
    // dialogs call it once their dialog is initialised.
    virtual void Subscribe();

    // Unsubscribes every handler of the pack; once it returns none of their calls runs, also
    // when another thread unsubscribes them at the same time. The pack's lock is not held
    // while it waits for a call running on another thread.
    virtual void UnsubscribeAll();

    // Subscribes a member handler; false when it is subscribed already.
    template <class Event>
    bool Connect(typename Event::handler_type& handler, Event& event)
    {
        std::lock_guard guard(m_mutex);
        if (!event.Subscribe(handler))
            return false;
        Adopt(handler);
        return true;
    }

    // Makes a handler for `event` of `emitter` that runs `callback` on the thread of `owner`
    // (the calling thread's by default; null: on whichever thread emits).
    template <class Event, class Callback>
    void Connect(const void* emitter, Event& event, Callback&& callback,
                 utility::intrusive_ptr<detail::domain> owner = detail::domain::Current())
    {
        auto handler = std::make_shared<typename Event::handler_type>(std::forward<Callback>(callback), std::move(owner));
        std::lock_guard guard(m_mutex);
        event.Subscribe(*handler);
        m_heapHandlers[emitter].push_back(std::move(handler));
    }

    // The same for an emitter's event named by its member.
    template <class Emitter, class Event, class Callback>
    void Connect(Emitter& emitter, Event Emitter::*member, Callback&& callback,
                 utility::intrusive_ptr<detail::domain> owner = detail::domain::Current())
    {
        Connect(static_cast<const void*>(&emitter), emitter.*member, std::forward<Callback>(callback), std::move(owner));
    }

    // Unsubscribes a member handler and lets it go.
    void Disconnect(detail::_HandlerBase& handler);

    // Unsubscribes the heap handlers made for `emitter` and lets them go. The pack's lock is not
    // held while it waits for a call of theirs running on another thread, so that such a call
    // may come back to this pack meanwhile.
    void DisconnectEmitter(const void* emitter);
    // The same for the heap handlers of every emitter.
    void DisconnectEmitters();
    // Whether a heap handler made for `emitter` is still subscribed.
    bool IsConnected(const void* emitter);

private:
    friend class detail::_HandlerBase;
    void Adopt(detail::_HandlerBase& handler);
    void Forget(detail::_HandlerBase& handler);

    // Re-entrant: waits for handlers run the calls queued for this thread, which may come back
    // to this pack.
    std::recursive_mutex m_mutex;   // Guards m_members and m_heapHandlers.
    detail::IntrusiveList<detail::_HandlerBase, detail::_PackListTag> m_members;
    // Shared, so that UnsubscribeAll keeps the ones it waits for while another call lets them go.
    std::map<const void*, std::vector<std::shared_ptr<detail::_HandlerBase>>> m_heapHandlers;
};

}
