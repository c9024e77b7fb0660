#pragma once
// The player of a video object as image views use it for cine: it decodes the DICOM source's
// stream in real time and hands each decoded frame to a callback of the view. The video folder
// registers the maker; until then no player exists and cine computes the frames itself.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ImageData {
class DICOM;
}

class CVideoPlayer {
public:
    // The player's states.
    static constexpr int kStopped = 0;
    static constexpr int kPaused = 1;
    static constexpr int kRunning = 2;

    // A decoded frame and its number (-1 when it has none).
    using FrameCallback = std::function<void(std::int32_t frameNumber, const ImageData::FrameData& frame)>;
    using Maker = std::function<std::shared_ptr<CVideoPlayer>(const utility::intrusive_ptr<ImageData::DICOM>& source,
                                                              FrameCallback onFrame)>;

    virtual ~CVideoPlayer() = default;

    virtual const ImageData::DICOM* GetSource() const = 0;
    // Whether the stream was opened and can run.
    virtual bool IsReady() = 0;
    virtual int GetState() = 0;
    virtual void Pause() = 0;
    virtual void Run() = 0;
    virtual void Seek(std::int32_t frameNumber) = 0;
    virtual std::int32_t GetFrameCount() = 0;
    // Whether the stream has delivered its last frame.
    virtual bool IsAtEnd() = 0;
    // A decoded frame the view no longer uses goes back to the source, by its number.
    virtual void GiveBackFrame(std::int32_t frameNumber) = 0;

    // The number of a sample from its time and the stream offset over the average time per frame
    // (all in the stream's 100 ns units); -1 when the stream gives no average time.
    static std::int32_t FrameNumberOfSample(std::int64_t sampleTime, std::int64_t streamOffset,
                                            std::int64_t averageTimePerFrame);

    // Null removes the maker. Make answers null without one or when the maker fails.
    static void SetMaker(Maker maker);
    static std::shared_ptr<CVideoPlayer> Make(const utility::intrusive_ptr<ImageData::DICOM>& source,
                                              FrameCallback onFrame);
};
