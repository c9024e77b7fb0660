#pragma once
// The image-view side of a view that shows segment cells: what it shows and its cine.
#include "core/events/intrusive_ptr.h"
#include "workspace/segments/PackedPosition.h"

#include <cstdint>

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Image;
}

class ISegmentImageView {
public:
    virtual ~ISegmentImageView() = default;

    // The image the view shows now, or null.
    virtual utility::intrusive_ptr<odm::Image> GetCurrentImage() const = 0;
    // The image of the object the view shows (the pending one while cine is idle), or null.
    virtual utility::intrusive_ptr<odm::Image> GetShownImage() const = 0;
    // The table position of what the view shows, (-1, -1) when none.
    virtual PackedPosition GetShownFramePosition() const = 0;
    // Both read under the view's lock: cine is not stopped / cine is running.
    virtual bool IsCinePlaying() const = 0;
    virtual bool IsCineRunning() const = 0;
    // The view leaves the cine threads, with `discard` dropping the frames it prepared (the
    // segments and panes keep them, so that cine resumes where it was); ResumeCine joins them
    // again when cine is not stopped.
    virtual void SuspendCine(bool discard) = 0;
    virtual void ResumeCine() = 0;
    // Drops the shown object so that the next update loads what the view's cell shows.
    virtual void ForgetShownObject() = 0;

    // What follows has a neutral answer for a view without the ability.
    // Stops cine, drops the shown object and resets the display.
    virtual void ClearView(bool /*contextEmpty*/) {}
    // Shows the image at the segment position with the settings.
    virtual void ShowImage(const utility::intrusive_ptr<odm::Image>& /*image*/, PackedPosition /*position*/,
                           std::uint32_t /*flags*/, const ImageData::ViewSettings& /*settings*/, bool /*firstShow*/)
    {
    }
    // Shows an object (and frame) while cine runs.
    virtual void ShowObject(const utility::intrusive_ptr<odm::Image>& /*image*/, PackedPosition /*position*/,
                            std::uint32_t /*flags*/)
    {
    }
    // Refreshes the parts of the view's state in the mask (0xFFFF: everything).
    virtual void Refresh(std::uint32_t /*mask*/) {}
    // Builds the view's settings (reset unless kept) and shows the object and frame.
    virtual void ShowObjectAtFrame(const utility::intrusive_ptr<odm::Image>& /*image*/, std::int32_t /*frame*/,
                                   bool /*keepViewSettings*/, bool /*frameFlag*/)
    {
    }
    // Drops the pending and shown frame state.
    virtual void ResetDisplayState() {}
    virtual void UpdateCineTiming(bool /*flag*/) {}
    // 1 when cine steps through the segment's positions of the column, 0 through the frames.
    virtual std::int32_t GetCineSteppingMode() const { return 0; }
    // The segment position of cine, (-1, -1) when none; read under the view's lock.
    virtual PackedPosition GetCinePosition() const { return PackedPosition::None(); }
    virtual bool IsInMammoFrame() const { return false; }
    // Adapts the bag's zoom and pan to the view's client area and the image's displayed area.
    virtual void AdaptZoomPanToView(ImageData::ViewSettings& /*settings*/,
                                    const utility::intrusive_ptr<odm::Image>& /*image*/, double /*processing*/,
                                    std::int32_t /*orientation*/)
    {
    }
    // The frame the view's data shows, and selecting one of the shown object.
    virtual std::int32_t GetCurrentFrame() const { return 0; }
    virtual void SelectFrame(std::int32_t /*frame*/, bool /*redraw*/, bool /*frameFlag*/) {}
    virtual std::int32_t GetFrameCount() const { return 0; }
    // Whether the colour-map choice the view's data gives differs from the one its graph uses.
    virtual bool ColorMapsDiffer() const { return false; }
    // --- What the 2D segment's view update reads.
    // Either of the view's two subtraction switches is on.
    virtual bool IsSubtractionOn() const { return false; }
    // -1 when none.
    virtual double GetCineFramePeriod() const { return -1.0; }
    // The processing value the view's data provider reports; false when none.
    [[nodiscard]] virtual bool GetProcessingValue(double& /*value*/) const { return false; }
    // --- What scrolling and the view settings of a segment ask.
    // Subtracts from the pan the offset the view's zoom stage gives for the zoom with no pan;
    // unchanged for zoom 0.0 or an empty client area.
    virtual void MakePanRelative(double /*zoom*/, double& /*panX*/, double& /*panY*/) const {}
    // Fits the image to the window and redraws.
    virtual void FitToWindow() {}
    // Suspends cine, shows the frame (clamped to the frame count) and resumes.
    virtual void GoToFrame(std::int32_t /*frame*/) {}
    // The frame and frame count of the cine state while cine plays.
    virtual std::int32_t GetCineFrame() const { return 0; }
    virtual std::int32_t GetCineFrameCount() const { return 0; }
    // The frames the view would show of an image it does not show yet.
    virtual std::int32_t GetFrameCountOf(const utility::intrusive_ptr<odm::Image>& /*image*/) const { return 0; }
};
