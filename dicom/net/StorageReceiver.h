#pragma once
// The program's storage receiver: listeners on "StoreSCPPort" (plain TCP) and "StoreSCPTLSPort"
// (TLS with the program's certificate, a client certificate required), bound to
// "StoreSCPBindAddress", taking only the associations ReceiverAcceptance allows, with the
// verification and storage classes in the syntaxes the import reads.
//
// Each C-STORE is checked (a well-formed affected SOP Instance UID, the same UID and class in the
// data set, under "MaxReceivedObjectSize"), written as it arrives into a new stored object (or
// the object a waiting C-MOVE named, AwaitedObjects), filed and handed to the import through the
// services' load queue. Statuses: 0x0000 when filed; 0xA900 for a UID or class that does not
// match; 0xA700 when the store is closed or refuses the object; 0xC000 for a data set that
// cannot be read. An object over the size limit aborts its association. Nothing a peer sends
// names a file: objects are written under names the store draws.
//
// One listener thread serves both ports; each accepted association runs on a thread of its own.
#include "dicom/StudiesSource.h"
#include "dicom/net/AssociationRequest.h"
#include "dicom/net/NetworkResult.h"
#include "dicom/net/ReceiverAcceptance.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zodcm {
class Services;
}

namespace zodcm::net {

class AwaitedObjects;

struct ReceiverConfiguration {
    std::uint32_t plainPort = 0; // 0: no listener
    std::uint32_t tlsPort = 0;   // 0: no listener
    std::string bindAddress;     // numeric; empty: every address
    std::uint32_t maxAssociations = 8;
    std::string localAeTitle;
    AssociationTimeouts timeouts;
    std::uint64_t maxObjectBytes = 2048ull << 20;

    static ReceiverConfiguration FromSettings();
};

class StorageReceiver {
public:
    // The devices that may send, read at each association request.
    using DeviceSource = std::function<std::vector<StudiesSource>()>;

    // `services` and `awaited` outlive the receiver.
    explicit StorageReceiver(Services& services, DeviceSource devices = ReadRegisteredDevices);
    StorageReceiver(Services& services, DeviceSource devices, AwaitedObjects& awaited);
    ~StorageReceiver();
    StorageReceiver(const StorageReceiver&) = delete;
    StorageReceiver& operator=(const StorageReceiver&) = delete;

    // Opens the configured listeners. Fails when a configured port cannot be listened on (the
    // reason names it, and went to the log); the other port may listen all the same. Starting a
    // receiver that runs stops it first.
    [[nodiscard]] NetworkResult Start(const ReceiverConfiguration& configuration);
    // Closes the listeners and cuts every association still running; returns once all ended.
    void Stop();
    bool IsListening(ReceiverPort port) const;

    // Whether the program's receiver listens on a port now; otherwise why not (for the
    // reason of a C-MOVE that needs it).
    static bool IsReceiving(std::string& reason);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
