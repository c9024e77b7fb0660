#include "dicom/net/BoundedRelease.h"

#include "dicom/DcmTCPConnectionEx.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zodcm::net {

bool ReleaseWithin(T_ASC_Association& association, int seconds)
{
    std::mutex lock; // Guards `answered` and `cut`.
    std::condition_variable wake;
    bool answered = false;
    bool cut = false;
    DcmTransportConnection* connection = DcmTCPConnectionEx::ConnectionOf(&association);
    std::thread watchdog([&] {
        std::unique_lock guard(lock);
        if (!wake.wait_for(guard, std::chrono::seconds(seconds), [&] { return answered; })) {
            cut = true;
            // The blocked read of the release returns once the socket is shut down.
            DcmTCPConnectionEx::ShutDown(connection);
        }
    });
    const bool released = ASC_releaseAssociation(&association).good();
    {
        const std::lock_guard guard(lock);
        answered = true;
    }
    wake.notify_one();
    watchdog.join();
    return released && !cut;
}

}
