#pragma once
// A window/level module: the presets it gives an image come before the image's own.
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CPresentationStateWL : public PresentationState_C {
public:
    CPresentationStateWL() noexcept : PresentationState_C(kKindWindowLevel) {}
    CPresentationStateWL(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                         std::string sopClassUid, std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
        : PresentationState_C(kKindWindowLevel, std::move(object), std::move(referencedImageUid),
                              std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                              itemIndex)
    {
    }

    // Both load the module's presets for `image` on first use and may be called with the
    // image lock held.
    virtual std::uint32_t GetPresetCount(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // Copies preset `index`; false beyond the count.
    [[nodiscard]] virtual bool GetPreset(const utility::intrusive_ptr<odm::Image>& image, std::uint32_t index,
                                         ImageData::WindowLevelPreset& preset) = 0;
};
