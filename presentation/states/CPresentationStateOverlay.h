#pragma once
// The overlay module of a presentation state for one referenced image: the overlay planes of
// groups 6000 to 601E of the state. Acting on an image, the module puts itself into the image's
// overlay modules, from which the image hands the overlays to its views. The module never
// records the images it acted on, so every apply pass of the image container reaches it again;
// any number of overlay modules act on one image.
//
// Locks: Read replaces the overlay object under the module's lock; ApplyToImage inserts into the
// image's overlay modules under the image's lock.
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/CPresentationStateOverlay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateOverlay final : public ::CPresentationStateOverlay {
public:
    CPresentationStateOverlay(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                              std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                              std::int32_t itemIndex);
    ~CPresentationStateOverlay() override;

    // Loads the overlays of the state's data set. False (and no overlay object) when the base
    // read fails or the overlays do not load.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return false; }
    // Queues the image under overlays and shutters and under overlays in every case. While the
    // image or the object is not loaded, answers false and changes nothing; otherwise inserts
    // the module into the image's overlay modules (once) and answers true.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // GetOverlay: the overlay object, or null before a successful read.
    odm::COverlayPRObject* GetOverlayObject() const override;
    // True once the image container moved a plane of the overlays out of the displayed ones as
    // the bitmap of a shutter.
    bool HasBitmapShutter() const override;

private:
    std::unique_ptr<odm::COverlayPRObject> overlay;
};

}
