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
    // From the shutdown on, the thread blocked on the connection wakes, fails and has the
    // toolkit delete the connection: nothing of it is touched after the flag is set, and the
    // woken thread's read takes the flag before it reports the failure (read below), so the
    // deletion comes after the cancel in the threads' order, not by the socket's alone.
    const DcmNativeSocketType socket = SocketOfConnection::Of(*this);
    m_cancelled.store(true, std::memory_order_release);
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

ssize_t DcmTCPConnectionEx::read(void* buffer, size_t count)
{
    const ssize_t result = DcmTCPConnection::read(buffer, count);
    if (result <= 0)
        m_cancelled.load(std::memory_order_acquire);
    return result;
}

ssize_t DcmTCPConnectionEx::write(void* buffer, size_t count)
{
    const ssize_t result = DcmTCPConnection::write(buffer, count);
    if (result <= 0)
        m_cancelled.load(std::memory_order_acquire);
    return result;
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

DcmNativeSocketType DcmTCPConnectionEx::SocketOf(DcmTransportConnection* connection)
{
    return connection == nullptr ? -1 : SocketOfConnection::Of(*connection);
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
