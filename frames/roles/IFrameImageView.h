#pragma once
// What the frames ask of an image view beyond what every view answers: its cine playback, which
// the frame's commands suspend while they change the view, its frames, its window/level values
// and its subtraction. The image view implements it itself; the operations with a body here
// answer for an image view that lacks the ability.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <optional>

class IFrameView;

namespace odm {
class Image;
}

namespace ImageData {
class WindowLevelPreset;
}

class IFrameImageView {
public:
    virtual ~IFrameImageView() = default;

    // The image view as a view (every image view is one).
    virtual IFrameView* AsFrameView() = 0;

    // --- Cine playback
    // Whether the view's cine state is other than stopped, and its cine-running flag (both read
    // under the view lock).
    virtual bool IsCinePlaying() = 0;
    virtual bool IsCineRunning() = 0;
    // Suspends the view's cine; with `discard` its clock starts again when it resumes, and the
    // frames prepared for the old clock go.
    virtual void SuspendCine(bool discard) = 0;
    virtual void ResumeCine() = 0;
    // Suspends cine and sets the stopped state; with `adopt` the segment moves so that the image
    // cine stopped on stays in the view's cell.
    virtual void StopCine(bool adopt) = 0;
    // Play in that direction unless the view already does; `stepMode` shows every frame.
    virtual void PlayCineForward(bool stepMode) = 0;
    virtual void PlayCineBackward(bool stepMode) = 0;
    // Stops a playing cine (adopting where it is), else plays forward.
    virtual void ToggleCine() = 0;
    // 0 looping, 1 sweeping; setting restarts a running cine.
    virtual int GetCineMode() = 0;
    virtual void SetCineMode(std::int32_t sweep) = 0;
    // The view's cine interval in milliseconds, read under the view lock; -1 when none is set.
    virtual int GetCineInterval() = 0;
    // Sets the milliseconds per frame (0 becomes 1; -1: none).
    virtual void SetCineSpeed(double period) = 0;
    // Takes over the other view's frame and, while it plays, its whole cine schedule, under
    // both views' locks taken in the order of their addresses.
    virtual void CopyCineState(IFrameImageView& other) = 0;
    // Lets the cine threads play the view.
    virtual void RegisterWithCineThreads() = 0;

    // --- Frames
    // The frame number of the current object the view shows.
    virtual int GetFrameNumber() = 0;
    // The number of frames cine plays in the view, read under its cine lock: the frames of a
    // multi-frame object, or the images of the stack of single-frame ones.
    virtual unsigned GetCineFrameCount() = 0;
    // Moves the view to the frame number; a number outside the object's frame range, or the
    // current one, is ignored.
    virtual void SetFrameNumber(int frameNumber) = 0;
    // The image the view's data source yields, or null.
    virtual utility::intrusive_ptr<odm::Image> GetDataSourceImage() = 0;

    // --- Window/level
    // Copies preset `number` of the view's current image (those of its DICOM object and its
    // presentation states); false when the image has no such preset.
    [[nodiscard]] virtual bool GetImageWindowLevelPreset(std::uint32_t /*number*/,
                                                         ImageData::WindowLevelPreset& /*preset*/)
    {
        return false;
    }
    // Whether the view's current image has the value conversion that SUV presets need.
    virtual bool HasSuvConversion() { return false; }
    // The smallest and largest value of the data the view shows.
    virtual void GetValueRange(std::int32_t& minimum, std::int32_t& maximum) = 0;
    // The view's conversions between the touch controls' values and the window width and centre.
    virtual double ControlToWindowWidth(double control) { return control; }
    virtual double ControlToWindowCentre(double control) { return control; }
    virtual double WindowWidthToControl(double width) { return width; }
    virtual double WindowCentreToControl(double centre) { return centre; }

    // --- Subtraction
    // The series' default subtraction mask group when the data of the view's current object has
    // mask groups; none otherwise.
    virtual std::optional<std::int32_t> GetDefaultMaskGroup() { return std::nullopt; }
    // Switches subtraction of the view (or of its segment) on with the mask group, or off; the
    // view refreshes.
    virtual void SetSubtractionInScope(bool /*on*/, std::int32_t /*maskGroup*/, bool /*anatomicBackground*/,
                                       bool /*forSegment*/)
    {
    }
    // Shows or hides the anatomic background of the subtraction.
    virtual void SetAnatomicBackgroundInScope(bool /*on*/, bool /*forSegment*/) {}
};
