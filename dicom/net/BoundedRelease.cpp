#include "dicom/net/BoundedRelease.h"

#include "dicom/DcmTCPConnectionEx.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zodcm::net {

bool ReleaseWithin(T_ASC_Association& association, int seconds)
{
    std::mutex lock; // Guards `answered` and `cut`.
    std::condition_variable wake;
    bool answered = false;
    bool cut = false;
    // The watchdog shuts the socket through a descriptor of its own: the toolkit may end and
    // delete the connection inside the release (its own timer runs out at the same moment), and
    // the copy keeps the socket, and its number, from being handed to anyone else until it is
    // closed here.
    const int socket = DcmTCPConnectionEx::SocketOf(DcmTCPConnectionEx::ConnectionOf(&association));
    const int watched = socket >= 0 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
    std::thread watchdog([&] {
        std::unique_lock guard(lock);
        if (!wake.wait_for(guard, std::chrono::seconds(seconds), [&] { return answered; })) {
            cut = true;
            // The blocked read of the release returns once the socket is shut down.
            if (watched >= 0)
                ::shutdown(watched, SHUT_RDWR);
        }
    });
    const bool released = ASC_releaseAssociation(&association).good();
    {
        const std::lock_guard guard(lock);
        answered = true;
    }
    wake.notify_one();
    watchdog.join();
    if (watched >= 0)
        ::close(watched);
    return released && !cut;
}

}
