#include "core/events/handler_pack.h"

#include "core/events/EndedMutex.h"

#include <algorithm>
#include <iterator>

namespace events {

handler_pack::~handler_pack()
{
    handler_pack::UnsubscribeAll();
    detail::ForgetEndedMutex(&m_mutex);
}

void handler_pack::Adopt(detail::_HandlerBase& handler)
{
    m_members.PushBack(handler);
    handler.m_pack = this;
}

void handler_pack::Forget(detail::_HandlerBase& handler)
{
    std::lock_guard guard(m_mutex);
    m_members.Remove(handler);
    handler.m_pack = nullptr;
}

void handler_pack::Disconnect(detail::_HandlerBase& handler)
{
    std::lock_guard guard(m_mutex);
    handler.Unsubscribe();
    m_members.Remove(handler);
    handler.m_pack = nullptr;
}

void handler_pack::Subscribe()
{
    UnsubscribeAll();
}

void handler_pack::UnsubscribeAll()
{
    // The pack's lock is not held while a handler waits for a call of its own running on
    // another thread: that call may come back to this pack (connect again, or unsubscribe all
    // from there), and would wait for this thread forever. Each handler stays in the pack until
    // it is unsubscribed, so that a second UnsubscribeAll meanwhile waits for the same handlers
    // rather than returning while one of their calls still runs.
    for (;;) {
        detail::_HandlerBase* handler = nullptr;
        {
            std::lock_guard guard(m_mutex);
            handler = m_members.First();
        }
        if (handler == nullptr)
            break;
        handler->Unsubscribe();
        std::lock_guard guard(m_mutex);
        if (handler->m_pack == this) {
            m_members.Remove(*handler);
            handler->m_pack = nullptr;
        }
    }
    std::vector<std::shared_ptr<detail::_HandlerBase>> heap;
    {
        std::lock_guard guard(m_mutex);
        for (const auto& [emitter, handlers] : m_heapHandlers)
            heap.insert(heap.end(), handlers.begin(), handlers.end());
    }
    for (const auto& handler : heap)
        handler->Unsubscribe();
    std::lock_guard guard(m_mutex);
    for (auto entry = m_heapHandlers.begin(); entry != m_heapHandlers.end();) {
        std::erase_if(entry->second, [&heap](const auto& handler) {
            return std::find(heap.begin(), heap.end(), handler) != heap.end();
        });
        entry = entry->second.empty() ? m_heapHandlers.erase(entry) : std::next(entry);
    }
}

void handler_pack::DisconnectEmitter(const void* emitter)
{
    std::vector<std::shared_ptr<detail::_HandlerBase>> handlers;
    {
        std::lock_guard guard(m_mutex);
        const auto found = m_heapHandlers.find(emitter);
        if (found == m_heapHandlers.end())
            return;
        handlers = std::move(found->second);
        m_heapHandlers.erase(found);
    }
    for (auto& handler : handlers)
        handler->Unsubscribe();
}

void handler_pack::DisconnectEmitters()
{
    std::map<const void*, std::vector<std::shared_ptr<detail::_HandlerBase>>> heap;
    {
        std::lock_guard guard(m_mutex);
        heap.swap(m_heapHandlers);
    }
    for (auto& [emitter, handlers] : heap) {
        for (auto& handler : handlers)
            handler->Unsubscribe();
    }
}

bool handler_pack::IsConnected(const void* emitter)
{
    std::lock_guard guard(m_mutex);
    const auto found = m_heapHandlers.find(emitter);
    if (found == m_heapHandlers.end())
        return false;
    for (const auto& handler : found->second) {
        if (handler->IsSubscribed())
            return true;
    }
    return false;
}

}
