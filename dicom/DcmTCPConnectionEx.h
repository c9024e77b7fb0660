#pragma once
// The program's plain TCP transport for DICOM associations: the toolkit's connection with a
// cancel that shuts the socket down, so that a read or write blocked on it returns at once.
// DcmTransportLayerEx makes these connections for a network it is set on.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/dcmlayer.h"
#include "dcmtk/dcmnet/dcmtrans.h"

#include <atomic>

struct T_ASC_Association;
struct T_ASC_Network;

namespace zodcm {

class DcmTCPConnectionEx : public DcmTCPConnection {
public:
    explicit DcmTCPConnectionEx(DcmNativeSocketType openSocket);
    ~DcmTCPConnectionEx() override;

    // Shuts the socket down in both directions; the connection is closed later by its owner.
    // Safe from any thread while the connection exists.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }

    // The toolkit's, with the cancel's flag taken when the connection fails.
    ssize_t read(void* buffer, size_t count) override;
    ssize_t write(void* buffer, size_t count) override;

    // Shuts down the socket of any transport connection the toolkit made (also its own
    // class), from any thread. Does nothing for none.
    static void ShutDown(DcmTransportConnection* connection);
    // The socket of any transport connection the toolkit made; -1 for none.
    static DcmNativeSocketType SocketOf(DcmTransportConnection* connection);
    // The connection of an association, or null.
    static DcmTransportConnection* ConnectionOf(T_ASC_Association* association);

private:
    std::atomic<bool> m_cancelled{false};
};

class DcmTransportLayerEx : public DcmTransportLayer {
public:
    // Plain connections are DcmTCPConnectionEx; secure ones are left to the toolkit's layer.
    DcmTransportConnection* createConnection(DcmNativeSocketType openSocket, OFBool useSecureLayer) override;

    // Puts a new layer on the network, which owns it from then on. False on failure.
    [[nodiscard]] static bool Install(T_ASC_Network& network);
};

}
