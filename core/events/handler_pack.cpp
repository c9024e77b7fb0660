#include "core/events/handler_pack.h"

namespace events {

handler_pack::~handler_pack()
{
    handler_pack::UnsubscribeAll();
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

void handler_pack::UnsubscribeAll()
{
    std::lock_guard guard(m_mutex);
    while (detail::_HandlerBase* handler = m_members.First()) {
        handler->Unsubscribe();
        m_members.Remove(*handler);
        handler->m_pack = nullptr;
    }
    auto heap = std::move(m_heapHandlers);
    m_heapHandlers.clear();
    for (auto& [emitter, handlers] : heap) {
        for (auto& handler : handlers)
            handler->Unsubscribe();
    }
}

void handler_pack::DisconnectEmitter(const void* emitter)
{
    std::vector<std::unique_ptr<detail::_HandlerBase>> handlers;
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
    std::map<const void*, std::vector<std::unique_ptr<detail::_HandlerBase>>> heap;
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
