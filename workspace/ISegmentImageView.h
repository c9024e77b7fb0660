#pragma once
// The image-view side of a view that shows segment cells: what it shows and its cine.
#include "core/events/intrusive_ptr.h"
#include "workspace/PackedPosition.h"

namespace odm {
class Image;
}

class ISegmentImageView {
public:
    virtual ~ISegmentImageView() = default;

    // The image the view shows now, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetCurrentImage() const = 0;
    // The object the view shows (the pending one while cine is idle), or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetShownObject() const = 0;
    // The table position of what the view shows, (-1, -1) when none.
    [[nodiscard]] virtual PackedPosition GetShownFramePosition() const = 0;
    // Both read under the view's lock: cine is not stopped / cine is running.
    [[nodiscard]] virtual bool IsCinePlaying() const = 0;
    [[nodiscard]] virtual bool IsCineRunning() const = 0;
    // The view leaves the cine threads; ResumeCine joins them again when cine is not stopped.
    virtual void SuspendCine(bool updateControls) = 0;
    virtual void ResumeCine() = 0;
    // Drops the shown object so that the next update loads what the view's cell shows.
    virtual void ForgetShownObject() = 0;
};
