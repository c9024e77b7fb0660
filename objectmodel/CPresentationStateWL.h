#pragma once
// A window/level module: the presets it gives an image come before the image's own.
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/PresentationState_C.h"

#include <cstdint>

class CPresentationStateWL : public PresentationState_C {
public:
    CPresentationStateWL() noexcept : PresentationState_C(kKindWindowLevel) {}

    // Both load the module's presets for `image` on first use and may be called with the
    // image lock held.
    virtual std::uint32_t GetPresetCount(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // Copies preset `index`; false beyond the count.
    [[nodiscard]] virtual bool GetPreset(const utility::intrusive_ptr<odm::Image>& image, std::uint32_t index,
                                         ImageData::WindowLevelPreset& preset) = 0;
};
