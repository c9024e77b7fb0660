#pragma once
// The mask subtraction module of a presentation state for one referenced image: the items of
// the state's Mask Subtraction Sequence. Acting on an image for the first time, the module gives
// it a group of subtraction masks, one per contrast frame the items name, switches its
// subtraction on and shows it with the subtraction window/level. An image keeps one such
// module; later images the module is recorded for get no masks of their own from it.
//
// Locks: Read fills the items before the module is filed. The masks are built and handed over
// under the module's lock; the image replaces its mask groups, its mask index and its
// window/level under its own lock, taken inside the module's.
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateDSA final : public PresentationState_C {
public:
    // One usable item of the Mask Subtraction Sequence.
    struct MaskSubtractionItem {
        // Mask Sub-pixel Shift, second value (the column shift) then first (the row shift); 0
        // without the element.
        double shift1 = 0;
        double shift2 = 0;
        std::int16_t tidOffset = 0;
        // 1-based frames: the Applicable Frame Range values as pairs, or the one referenced
        // frame; empty: every frame.
        std::vector<std::int32_t> applicableFrames;
        std::vector<std::int32_t> maskFrames;
        std::vector<std::int32_t> contrastAveraging;
        // Mask Operation: "AVG_SUB", "TID", ...
        std::string operation;
    };

    CPresentationStateDSA(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                          std::string sopClassUid, std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex);
    ~CPresentationStateDSA() override;

    // The items of the sequence (grayscale and color states: the first item once per referenced
    // frame; XA/XRF states: every item), items whose operation is "NONE" or missing left out.
    // False for another class, a failed base read, a data set that cannot be had, or when no
    // item is left.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return true; }
    // False while the image or the object is not loaded. Records the image; the first time the
    // masks build for an image, hands them over (an index beyond them starts again at 0) and
    // answers true; once applied, answers true without building again. Queues nothing.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // The masks of the items for `image`, in item order, at most 65535 (the masks beyond are
    // not made); null when no frame qualifies. Resets the image's mask index to 0 when it lies
    // beyond the last mask.
    std::unique_ptr<ImageData::SubtractionMasksGroup> BuildMasks(const ImagePtr& image);

    const std::vector<MaskSubtractionItem>& GetMaskItems() const noexcept { return maskItems; }
    bool IsApplied() const noexcept { return applied; }

private:
    bool applied = false;
    std::vector<MaskSubtractionItem> maskItems;
};

}
