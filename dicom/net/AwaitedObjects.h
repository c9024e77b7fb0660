#pragma once
// The objects waiting C-MOVE requests expect at the receiver. A mover registers the SOP Instance
// UIDs it asked for (with the object each goes into, when it has one) before it sends its
// request; the receiver claims an arriving object's entry and hands the object over instead of
// filing it itself. An entry is paired by the C-STORE's Move Originator Message ID when it
// carries one, else by the sending AE and the UID.
//
// A mover that names no instances (a study or series asked for whole) awaits any object the
// request brings: it is paired by the message ID, else by the sending AE, after the entries that
// name the instance.
//
// Thread-safe. The arrival handler runs on a receiver thread with no lock of the registry held;
// Withdraw waits for a handler of its ticket that is running, and none is called after it.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zodcm::net {

class AwaitedObjects {
public:
    // Called with an object the receiver wrote whole and whose UIDs it checked; true when the
    // mover took it (filed it), false when the sender is to be told it could not be stored.
    using Arrival = std::function<bool(const std::string& sopInstanceUid,
                                       utility::intrusive_ptr<LocalStudies::IDicomObject> object)>;
    struct Awaited {
        std::string sopInstanceUid;
        // The object the bytes go into (a placeholder of the store not written yet); none: the
        // receiver makes a new one.
        utility::intrusive_ptr<LocalStudies::IDicomObject> target;
    };
    using Ticket = std::uint64_t;

    struct Claim {
        Ticket ticket = 0; // 0: nobody waits for the object
        utility::intrusive_ptr<LocalStudies::IDicomObject> target;
        Arrival arrival;
        explicit operator bool() const { return ticket != 0; }
    };

    // The registry the program's receiver and movers share.
    static AwaitedObjects& Process();
    // A message ID for a C-MOVE request, never 0 and different from the last 65535 handed out in
    // the process, so that two movers' arrivals are not paired with each other.
    static std::uint16_t NextMoveMessageId();

    // Registers what a C-MOVE with `moveMessageId` asks `senderAeTitle` to send: the objects
    // named, or with `anyInstance` every object it sends (each into a new object). The ticket
    // stays valid until Withdraw, which the mover calls once its request ended (successful or
    // not); entries not claimed by then are dropped.
    Ticket Await(std::uint16_t moveMessageId, const std::string& senderAeTitle, std::vector<Awaited> objects,
                 Arrival arrival, bool anyInstance = false);
    // Once it returns, no handler of the ticket runs, and a claim taken before is not delivered.
    void Withdraw(Ticket ticket);

    enum class Delivery {
        Taken,     // the mover filed the object
        Refused,   // the mover could not file it
        Withdrawn, // the request ended meanwhile: the object is the receiver's to file
    };
    // Hands a whole object of a claim to its mover's handler.
    Delivery Deliver(const Claim& claim, const std::string& sopInstanceUid,
                     const utility::intrusive_ptr<LocalStudies::IDicomObject>& object);

    // Takes the entry of an arriving object, or gives an empty claim.
    Claim TakeClaim(std::optional<std::uint16_t> moveOriginatorMessageId, const std::string& callingAeTitle,
                    const std::string& sopInstanceUid);
    // Puts a claimed entry back: its object did not arrive whole, and a resend may claim it.
    // The entry's target is the claim's, which the caller has discarded what was written into.
    // Nothing when the ticket was withdrawn meanwhile.
    void GiveBack(const Claim& claim, const std::string& sopInstanceUid);

    // The entries of the ticket not claimed yet.
    std::size_t CountAwaited(Ticket ticket);

private:
    struct Request {
        std::uint16_t moveMessageId = 0;
        std::string senderAeTitle;
        std::map<std::string, utility::intrusive_ptr<LocalStudies::IDicomObject>> awaited; // by SOP Instance UID
        Arrival arrival;
        bool anyInstance = false;
        bool withdrawn = false; // ended; kept only until its running handlers return
        int running = 0;        // handlers of the request being called
    };

    std::mutex m_lock; // Guards m_requests and m_nextTicket.
    std::condition_variable m_handlerReturned;
    std::map<Ticket, Request> m_requests;
    Ticket m_nextTicket = 1;
};

}
