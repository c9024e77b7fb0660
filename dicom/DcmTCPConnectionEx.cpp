#include "dicom/DcmTCPConnectionEx.h"

#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dul.h"

#include <sys/socket.h>

namespace zodcm {

namespace {

// The toolkit keeps the socket of a connection to its derived classes; this reads it for any.
struct SocketOfConnection : DcmTransportConnection {
    static DcmNativeSocketType Of(DcmTransportConnection& connection)
    {
        return (connection.*(&SocketOfConnection::getSocket))();
    }
};

}

DcmTCPConnectionEx::DcmTCPConnectionEx(DcmNativeSocketType openSocket) : DcmTCPConnection(openSocket)
{
}

DcmTCPConnectionEx::~DcmTCPConnectionEx() = default;

void DcmTCPConnectionEx::Cancel()
{
    m_cancelled.store(true);
    ShutDown(this);
}

void DcmTCPConnectionEx::ShutDown(DcmTransportConnection* connection)
{
    if (connection == nullptr)
        return;
    const DcmNativeSocketType socket = SocketOfConnection::Of(*connection);
    // Shutting down, not closing: the descriptor stays valid until the toolkit closes it, so no
    // other thread can be handed the number in between.
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

DcmTransportConnection* DcmTCPConnectionEx::ConnectionOf(T_ASC_Association* association)
{
    if (association == nullptr || association->DULassociation == nullptr)
        return nullptr;
    return DUL_getTransportConnection(association->DULassociation);
}

DcmTransportConnection* DcmTransportLayerEx::createConnection(DcmNativeSocketType openSocket, OFBool useSecureLayer)
{
    if (useSecureLayer)
        return DcmTransportLayer::createConnection(openSocket, useSecureLayer);
    return new DcmTCPConnectionEx(openSocket);
}

bool DcmTransportLayerEx::Install(T_ASC_Network& network)
{
    return ASC_setTransportLayer(&network, new DcmTransportLayerEx(), 1).good();
}

}
