#include "dicom/net/AwaitedObjects.h"

#include <atomic>

namespace zodcm::net {

AwaitedObjects& AwaitedObjects::Process()
{
    static AwaitedObjects registry;
    return registry;
}

std::uint16_t AwaitedObjects::NextMoveMessageId()
{
    static std::atomic<std::uint32_t> counter{0};
    for (;;) {
        const auto id = static_cast<std::uint16_t>(counter.fetch_add(1) + 1);
        if (id != 0)
            return id;
    }
}

AwaitedObjects::Ticket AwaitedObjects::Await(std::uint16_t moveMessageId, const std::string& senderAeTitle,
                                             std::vector<Awaited> objects, Arrival arrival)
{
    Request request;
    request.moveMessageId = moveMessageId;
    request.senderAeTitle = senderAeTitle;
    request.arrival = std::move(arrival);
    for (Awaited& object : objects)
        request.awaited.emplace(std::move(object.sopInstanceUid), std::move(object.target));
    std::lock_guard guard(m_lock);
    const Ticket ticket = m_nextTicket++;
    m_requests.emplace(ticket, std::move(request));
    return ticket;
}

void AwaitedObjects::Withdraw(Ticket ticket)
{
    Request doomed;
    {
        std::lock_guard guard(m_lock);
        const auto found = m_requests.find(ticket);
        if (found == m_requests.end())
            return;
        doomed = std::move(found->second);
        m_requests.erase(found);
    }
    // The targets and the handler are released here, outside the lock.
}

AwaitedObjects::Claim AwaitedObjects::TakeClaim(std::optional<std::uint16_t> moveOriginatorMessageId,
                                                const std::string& callingAeTitle, const std::string& sopInstanceUid)
{
    std::lock_guard guard(m_lock);
    for (auto& [ticket, request] : m_requests) {
        // A message ID pairs on its own: the sender of a C-MOVE's objects may be another AE
        // than the one that was asked.
        const bool paired = moveOriginatorMessageId ? request.moveMessageId == *moveOriginatorMessageId
                                                    : request.senderAeTitle == callingAeTitle;
        if (!paired)
            continue;
        const auto entry = request.awaited.find(sopInstanceUid);
        if (entry == request.awaited.end())
            continue;
        Claim claim{ticket, std::move(entry->second), request.arrival};
        request.awaited.erase(entry);
        return claim;
    }
    return {};
}

void AwaitedObjects::GiveBack(const Claim& claim, const std::string& sopInstanceUid)
{
    std::lock_guard guard(m_lock);
    const auto found = m_requests.find(claim.ticket);
    if (found != m_requests.end())
        found->second.awaited.emplace(sopInstanceUid, claim.target);
}

std::size_t AwaitedObjects::CountAwaited(Ticket ticket)
{
    std::lock_guard guard(m_lock);
    const auto found = m_requests.find(ticket);
    return found == m_requests.end() ? 0 : found->second.awaited.size();
}

}
