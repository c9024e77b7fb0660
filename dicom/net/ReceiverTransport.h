#pragma once
// The receiver's transport layer: the plain or TLS layer its network needs, inside a layer that
// tells the thread receiving an association about the connection the toolkit makes for it. The
// toolkit makes it the moment it has taken the peer's connection from the listening socket,
// before it reads the peer's request, and the connection is announced again when it goes. So
// the listener knows when it may watch its socket again while the request is read on the
// association's own thread, and a stop can cut a connection whose request is still awaited.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/dcmlayer.h"
#include "dcmtk/dcmnet/dcmtrans.h"

#include <memory>

struct T_ASC_Network;

namespace zodcm::net {

class ConnectionWatch {
public:
    // Both run on the thread the watch is set on; the connection lives from the first call to
    // the return of the second.
    virtual void ConnectionMade(DcmTransportConnection& connection) = 0;
    virtual void ConnectionGone(DcmTransportConnection& connection) = 0;

protected:
    ~ConnectionWatch() = default;
};

// Sets the calling thread's watch for the object's lifetime: the connections the receiver's
// layer makes on this thread are announced to it. Connections outlive no watch: they are made
// and destroyed within the receiving thread's use of its association.
class WatchConnections {
public:
    explicit WatchConnections(ConnectionWatch& watch);
    ~WatchConnections();
    WatchConnections(const WatchConnections&) = delete;
    WatchConnections& operator=(const WatchConnections&) = delete;

private:
    ConnectionWatch* m_previous;
};

// Puts `inner` on the network inside the watching layer; the network owns both from then on.
// False, with nothing installed, on failure.
[[nodiscard]] bool InstallWatchedTransport(T_ASC_Network& network, std::unique_ptr<DcmTransportLayer> inner);

}
