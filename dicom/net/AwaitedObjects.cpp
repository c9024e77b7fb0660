/*
 * Pairs objects arriving at the receiver with the C-MOVE requests that wait for them. A mover
 * calls Await and later Withdraw; in between, the receiver calls TakeClaim for an arriving object
 * and then Deliver, or GiveBack when it did not arrive whole. One lock guards the requests, but
 * handlers run outside it: a count of running handlers and a withdrawn flag, both changed under
 * the lock, let Withdraw and Deliver exclude each other.
 */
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
        // The counter is wider than the ID: after 65535 the sum is 65536, which the cast turns
        // into 0. That value is skipped and the next one is 1.
        const auto id = static_cast<std::uint16_t>(counter.fetch_add(1) + 1);
        if (id != 0)
            return id;
    }
}

AwaitedObjects::Ticket AwaitedObjects::Await(std::uint16_t moveMessageId, const std::string& senderAeTitle,
                                             std::vector<Awaited> objects, Arrival arrival, bool anyInstance)
{
    Request request;
    request.moveMessageId = moveMessageId;
    request.senderAeTitle = senderAeTitle;
    request.arrival = std::move(arrival);
    request.anyInstance = anyInstance;
    // When the list names a UID twice, the first entry stays and the later one is ignored.
    for (Awaited& object : objects)
        request.awaited.emplace(std::move(object.sopInstanceUid), std::move(object.target));
    std::lock_guard guard(m_lock);
    const Ticket ticket = m_nextTicket++;
    m_requests.emplace(ticket, std::move(request));
    return ticket;
}

// Must not be called from the ticket's own arrival handler: that handler counts as running, so the
// wait could never end. An unknown or already withdrawn ticket returns at once.
void AwaitedObjects::Withdraw(Ticket ticket)
{
    Request doomed;
    {
        std::unique_lock guard(m_lock);
        auto found = m_requests.find(ticket);
        if (found == m_requests.end() || found->second.withdrawn)
            return;
        // Set before waiting, because the wait gives up the lock: from here on TakeClaim passes
        // the request over and Deliver starts no further handler. The iterator stays valid
        // meanwhile, as other changes to a map do not move its entries.
        found->second.withdrawn = true;
        // A handler running now may use what the mover holds: the mover waits for it.
        m_handlerReturned.wait(guard, [&] { return found->second.running == 0; });
        doomed = std::move(found->second);
        m_requests.erase(found);
    }
    // The targets and the handler are released here, outside the lock.
}

AwaitedObjects::Claim AwaitedObjects::TakeClaim(std::optional<std::uint16_t> moveOriginatorMessageId,
                                                const std::string& callingAeTitle, const std::string& sopInstanceUid)
{
    std::lock_guard guard(m_lock);
    // A message ID pairs on its own: the sender of a C-MOVE's objects may be another AE than the
    // one that was asked.
    const auto paired = [&](const Request& request) {
        return !request.withdrawn && (moveOriginatorMessageId ? request.moveMessageId == *moveOriginatorMessageId
                                                              : request.senderAeTitle == callingAeTitle);
    };
    // Requests are tried in ticket order, oldest first. If tickets 3 and 5 both name the UID, the
    // first arrival goes to 3, which loses its entry, and a second arrival goes to 5.
    for (auto& [ticket, request] : m_requests) {
        if (!paired(request))
            continue;
        const auto entry = request.awaited.find(sopInstanceUid);
        if (entry == request.awaited.end())
            continue;
        // The handler is copied into the claim, so that Deliver can call it without holding the
        // lock.
        Claim claim{ticket, std::move(entry->second), request.arrival};
        request.awaited.erase(entry);
        return claim;
    }
    // Nothing is removed here, so such a request can claim any number of objects, the same UID
    // included.
    for (auto& [ticket, request] : m_requests)
        if (request.anyInstance && paired(request))
            return Claim{ticket, nullptr, request.arrival};
    return {};
}

void AwaitedObjects::GiveBack(const Claim& claim, const std::string& sopInstanceUid)
{
    std::lock_guard guard(m_lock);
    const auto found = m_requests.find(claim.ticket);
    // A request for any instance needs no entry back: it can claim the resent object without one.
    if (found != m_requests.end() && !found->second.withdrawn && !found->second.anyInstance)
        found->second.awaited.emplace(sopInstanceUid, claim.target);
}

AwaitedObjects::Delivery AwaitedObjects::Deliver(const Claim& claim, const std::string& sopInstanceUid,
                                                 const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    {
        std::lock_guard guard(m_lock);
        const auto found = m_requests.find(claim.ticket);
        if (found == m_requests.end() || found->second.withdrawn)
            return Delivery::Withdrawn;
        // Counted under the same lock as the check above. Withdraw therefore either sees this
        // handler and waits for it, or has set its flag first and the object is not delivered.
        ++found->second.running;
    }
    // Counted back even when the handler throws, so that Withdraw never waits for ever.
    struct Returned {
        AwaitedObjects& registry;
        Ticket ticket;
        ~Returned()
        {
            {
                std::lock_guard guard(registry.m_lock);
                // Withdraw keeps the request while a handler of it runs.
                --registry.m_requests.at(ticket).running;
            }
            // Wakes all waiters, since movers withdrawing different tickets share this one
            // condition and each has to check its own count.
            registry.m_handlerReturned.notify_all();
        }
    };
    bool taken = false;
    {
        // The inner block ends the count as soon as the handler has returned. A claim without a
        // handler counts as refused.
        const Returned returned{*this, claim.ticket};
        taken = claim.arrival && claim.arrival(sopInstanceUid, object);
    }
    return taken ? Delivery::Taken : Delivery::Refused;
}

// Gives 0 for an unknown ticket too. Objects claimed but not yet delivered are no longer counted.
std::size_t AwaitedObjects::CountAwaited(Ticket ticket)
{
    std::lock_guard guard(m_lock);
    const auto found = m_requests.find(ticket);
    return found == m_requests.end() ? 0 : found->second.awaited.size();
}

}
