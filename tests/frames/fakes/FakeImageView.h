#pragma once
// The image view of the frames' tests: the fake bitmap view with the cine state, frames,
// window/level values and subtraction of an image view, which it answers from fields and
// records (cine calls in `cineCalls`, the rest in `calls`). It answers as an image view while
// `imageView` holds.
#include "frames/roles/IFrameImageView.h"
#include "tests/frames/fakes/FakeBitmapView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace framestest {

class FakeImageView : public FakeBitmapView, public IFrameImageView {
public:
    using FakeBitmapView::FakeBitmapView;

    bool imageView = true;
    bool cinePlaying = false;
    std::optional<bool> cineRunning; // none: running while playing
    int cineMode = 0;
    int cineInterval = -1;
    int frameNumber = 0;
    int frameCount = 1;
    ImagePtr dataSourceImage;
    std::vector<ImageData::WindowLevelPreset> imagePresets;
    bool suv = false;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::optional<std::int32_t> defaultMaskGroup;

    // Every cine call, in order: "suspend" (", timing reset"), "resume", "stop" (", adopting"),
    // "forward", "backward", "toggle", "mode <m>", "speed <ms>", "copy from <name>", "register".
    std::vector<std::string> cineCalls;
    std::vector<bool> stops; // the adopt flag of each StopCine

    IFrameImageView* AsFrameImageView() override { return imageView ? this : nullptr; }
    IFrameView* AsFrameView() override { return this; }

    bool IsCinePlaying() override { return cinePlaying; }
    bool IsCineRunning() override { return cineRunning.value_or(cinePlaying); }
    void SuspendCine(bool discard) override { cineCalls.emplace_back(discard ? "suspend, timing reset" : "suspend"); }
    void ResumeCine() override { cineCalls.emplace_back("resume"); }
    void StopCine(bool adopt) override
    {
        cinePlaying = false;
        stops.push_back(adopt);
        cineCalls.emplace_back(adopt ? "stop, adopting" : "stop");
    }
    void PlayCineForward(bool) override
    {
        cinePlaying = true;
        cineCalls.emplace_back("forward");
    }
    void PlayCineBackward(bool) override
    {
        cinePlaying = true;
        cineCalls.emplace_back("backward");
    }
    void ToggleCine() override { cineCalls.emplace_back("toggle"); }
    int GetCineMode() override { return cineMode; }
    void SetCineMode(std::int32_t sweep) override
    {
        cineMode = sweep;
        cineCalls.push_back("mode " + std::to_string(sweep));
    }
    int GetCineInterval() override { return cineInterval; }
    // As the views do: an interval of 0 becomes 1.
    void SetCineSpeed(double period) override
    {
        cineInterval = period == 0 ? 1 : static_cast<int>(period);
        cineCalls.push_back("speed " + std::to_string(static_cast<int>(period)));
    }
    void CopyCineState(IFrameImageView& other) override
    {
        cineCalls.push_back("copy from " + static_cast<FakeImageView&>(other).name);
    }
    void RegisterWithCineThreads() override { cineCalls.emplace_back("register"); }

    int GetFrameNumber() override { return frameNumber; }
    unsigned GetCineFrameCount() override { return static_cast<unsigned>(frameCount); }
    // As the views do: a number outside the frame range is ignored.
    void SetFrameNumber(int number) override
    {
        if (number >= 0 && number < frameCount)
            frameNumber = number;
    }
    ImagePtr GetDataSourceImage() override { return dataSourceImage; }

    bool GetImageWindowLevelPreset(std::uint32_t number, ImageData::WindowLevelPreset& preset) override
    {
        if (number >= imagePresets.size())
            return false;
        preset = imagePresets[number];
        return true;
    }
    bool HasSuvConversion() override { return suv; }
    void GetValueRange(std::int32_t& low, std::int32_t& high) override
    {
        low = minimum;
        high = maximum;
    }
    std::optional<std::int32_t> GetDefaultMaskGroup() override { return defaultMaskGroup; }
    void SetSubtractionInScope(bool on, std::int32_t maskGroup, bool background, bool forSegment) override
    {
        Record(std::string("subtraction ") + (on ? "on" : "off") + " group " + std::to_string(maskGroup) +
               (background ? " with" : " without") + " background" + (forSegment ? " for the segment" : ""));
    }
    void SetAnatomicBackgroundInScope(bool on, bool forSegment) override
    {
        Record(std::string("background ") + (on ? "on" : "off") + (forSegment ? " for the segment" : ""));
    }
};

inline FakeImageView& FakeOf(IFrameImageView& view)
{
    return static_cast<FakeImageView&>(view);
}

}
