/*
 * Wraps each connection the toolkit creates so that a watch set on the current thread hears of its
 * making and its end. The installed layer lets the inner plain or TLS layer make the real
 * connection, then encloses it in a wrapper that forwards every call. The watch is found through a
 * thread-local pointer, so it must be set on the thread that receives the association before the
 * toolkit makes the connection.
 */
#include "dicom/net/ReceiverTransport.h"

#include "dcmtk/dcmnet/assoc.h"

namespace zodcm::net {

namespace {

// Null while no watch is set on this thread; connections are then wrapped but not announced.
thread_local ConnectionWatch* t_watch = nullptr;

// The toolkit's connection, every call passed on; its socket is the same one, so that the
// program's shut-down of a connection's socket reaches it.
class WatchedConnection final : public DcmTransportConnection {
public:
    WatchedConnection(DcmNativeSocketType socket, DcmTransportConnection* inner, ConnectionWatch* watch)
        : DcmTransportConnection(socket), m_inner(inner), m_watch(watch)
    {
    }
    ~WatchedConnection() override
    {
        // The watch is told first, while the inner connection still exists. After that the inner
        // one goes, and the wrapper forgets the socket number, which the system may hand to
        // another connection at once.
        if (m_watch != nullptr)
            m_watch->ConnectionGone(*this);
        m_inner.reset();
        setSocket(-1); // the inner connection closed it
    }
    WatchedConnection(const WatchedConnection&) = delete;
    WatchedConnection& operator=(const WatchedConnection&) = delete;

    OFCondition serverSideHandshake() override { return m_inner->serverSideHandshake(); }
    OFCondition clientSideHandshake() override { return m_inner->clientSideHandshake(); }
    OFCondition renegotiate(const char* suite) override { return m_inner->renegotiate(suite); }
    ssize_t read(void* buffer, size_t count) override { return m_inner->read(buffer, count); }
    ssize_t write(void* buffer, size_t count) override { return m_inner->write(buffer, count); }
    void close() override
    {
        m_inner->close();
        // The inner connection has given up the socket, so a later use of this number could hit an
        // unrelated connection.
        setSocket(-1);
    }
    void closeTransportConnection() override
    {
        m_inner->closeTransportConnection();
        setSocket(-1);
    }
    unsigned long getPeerCertificateLength() override { return m_inner->getPeerCertificateLength(); }
    unsigned long getPeerCertificate(void* buffer, unsigned long length) override
    {
        return m_inner->getPeerCertificate(buffer, length);
    }
    OFBool networkDataAvailable(int timeout) override { return m_inner->networkDataAvailable(timeout); }
    OFBool isTransparentConnection() override { return m_inner->isTransparentConnection(); }
    OFString& dumpConnectionParameters(OFString& text) override { return m_inner->dumpConnectionParameters(text); }

private:
    std::unique_ptr<DcmTransportConnection> m_inner;
    // Fixed when the connection is made, so the end is announced to the same watch even if another
    // has been set on the thread since.
    ConnectionWatch* const m_watch; // the making thread's; outlives the connection
};

class WatchingLayer final : public DcmTransportLayer {
public:
    explicit WatchingLayer(std::unique_ptr<DcmTransportLayer> inner) : m_inner(std::move(inner)) {}

    DcmTransportConnection* createConnection(DcmNativeSocketType socket, OFBool secure) override
    {
        DcmTransportConnection* made = m_inner->createConnection(socket, secure);
        if (made == nullptr)
            return nullptr;
        // The wrapper takes ownership of the inner connection, and the toolkit owns the wrapper it
        // gets back. The announcement comes after the wrapper is complete, because the watch may
        // use it immediately.
        auto* watched = new WatchedConnection(socket, made, t_watch);
        if (t_watch != nullptr)
            t_watch->ConnectionMade(*watched);
        return watched;
    }

private:
    std::unique_ptr<DcmTransportLayer> m_inner;
};

}

// The earlier watch is remembered, so scopes can nest on one thread and must end in reverse order,
// on the thread where they began.
WatchConnections::WatchConnections(ConnectionWatch& watch) : m_previous(t_watch)
{
    t_watch = &watch;
}

WatchConnections::~WatchConnections()
{
    t_watch = m_previous;
}

bool InstallWatchedTransport(T_ASC_Network& network, std::unique_ptr<DcmTransportLayer> inner)
{
    if (!inner)
        return false;
    auto layer = std::make_unique<WatchingLayer>(std::move(inner));
    // The last argument hands ownership to the network, but only on success. Until the release
    // below, the unique_ptr still frees the layer and its inner layer on failure.
    if (ASC_setTransportLayer(&network, layer.get(), 1).bad())
        return false;
    static_cast<void>(layer.release()); // the network owns it now
    return true;
}

}
