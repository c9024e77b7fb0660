#pragma once
// The display shutter module of a presentation state for one referenced image: one combined
// shutter built from the state's Shutter Shape values. Acting on an image, the module puts
// itself into the image's shutter modules, from which the image lists the shutters its views
// draw. Any number of shutter modules act on one image; the image container links their
// bitmap shapes to the overlay planes that hold the bitmaps.
//
// Locks: Read holds the module's lock while it replaces the shutter. ApplyToImage inserts into
// the image's shutter modules under the image's lock (the image lists them under it too).
#include "objectmodel/CPresentationStateShutter.h"
#include "objectmodel/CShutter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateShutter final : public ::CPresentationStateShutter {
public:
    CPresentationStateShutter(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                              std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                              std::int32_t itemIndex);
    ~CPresentationStateShutter() override;

    // Only grayscale, color, pseudo-color and XA/XRF states carry shutters for the module; the
    // shutter is built through the installed shape factory. False (and no shutter) for another
    // class, a failed base read or a shutter that does not build.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return false; }
    // False, queueing the image under overlays and shutters, while the image or the object is
    // not loaded. Otherwise inserts the module into the image's shutter modules (once), queues
    // the image, records it as applied and answers true.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // HasShutters: there is a shutter and it holds a shape.
    bool HasShutter() const override;
    // The shutter, or null before a successful read.
    odm::CShutter* GetShutter() const override { return shutter.get(); }

private:
    std::unique_ptr<odm::CShutter> shutter;
};

}
