/*
 * Turns stream times into frame numbers and creates players through one replaceable maker, which
 * all callers share under a lock.
 */
#include "views/image/CVideoPlayer.h"

#include "imagedata/DICOM.h"

#include <limits>
#include <mutex>
#include <utility>

namespace {

std::mutex g_makerLock;
CVideoPlayer::Maker g_maker;

}

std::int32_t CVideoPlayer::FrameNumberOfSample(std::int64_t sampleTime, std::int64_t streamOffset,
                                               std::int64_t averageTimePerFrame)
{
    if (averageTimePerFrame <= 0)
        return -1;
    // The division drops the part of a frame: (1100000 + 200000) / 400000 gives frame 3.
    const std::int64_t number = (sampleTime + streamOffset) / averageTimePerFrame;
    if (number < 0 || number > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(number);
}

void CVideoPlayer::SetMaker(Maker maker)
{
    const std::lock_guard lock(g_makerLock);
    g_maker = std::move(maker);
}

std::shared_ptr<CVideoPlayer> CVideoPlayer::Make(const utility::intrusive_ptr<ImageData::DICOM>& source,
                                                 FrameCallback onFrame)
{
    // The maker is copied under the lock and called after its release, so a slow maker holds up no
    // other caller and one that calls SetMaker does not deadlock.
    Maker maker;
    {
        const std::lock_guard lock(g_makerLock);
        maker = g_maker;
    }
    if (!maker || !source)
        return nullptr;
    return maker(source, std::move(onFrame));
}
