#include "ui/dialogs/animate/Animation.h"

#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/Timer.h"

#include <utility>
#include <vector>

namespace Animate {

Animation::Animation() : m_timer(Timer::ForThisThread()) {}

Animation::~Animation()
{
    for (auto& [key, client] : m_clients)
        client.bitmap->SetAnimated(false);
}

bool Animation::HasClients() const
{
    for (const auto& [key, client] : m_clients) {
        if (!client.removed)
            return true;
    }
    return false;
}

void Animation::AddClient(utility::intrusive_ptr<Bitmap> bitmap)
{
    if (!bitmap)
        return;
    // Clients removed but not yet let go do not count: the animation starts again from frame 0.
    if (!HasClients()) {
        m_startCount = m_timer.GetCount();
        m_timer.Register(this);
    }
    bitmap->SetAnimated(true);
    const Bitmap* key = bitmap.get();
    Client& client = m_clients[key];
    client.bitmap = std::move(bitmap);
    client.removed = false;
}

void Animation::RemoveClient(Bitmap& bitmap)
{
    const auto found = m_clients.find(&bitmap);
    if (found == m_clients.end())
        return;
    found->second.removed = true;
    bitmap.SetAnimated(false);
    // Unregistered at once rather than at the next step, so that the clock stops at the next
    // tick when this was the last client anywhere.
    if (!HasClients())
        m_timer.Unregister(*this);
}

void Animation::DropRemovedClients()
{
    std::erase_if(m_clients, [](const auto& entry) { return entry.second.removed; });
}

bool Animation::Step(unsigned count)
{
    DropRemovedClients();
    const int frame = static_cast<int>(count - m_startCount);
    // A redraw callback may remove clients, this one or others: call a copy, skipping those
    // removed meanwhile.
    std::vector<utility::intrusive_ptr<Bitmap>> clients;
    clients.reserve(m_clients.size());
    for (const auto& [key, client] : m_clients)
        clients.push_back(client.bitmap);
    for (const utility::intrusive_ptr<Bitmap>& bitmap : clients) {
        const auto found = m_clients.find(bitmap.get());
        if (found == m_clients.end() || found->second.removed)
            continue;
        bitmap->SetFrame(frame);
        bitmap->Redraw();
    }
    return !m_clients.empty();
}

}
