#include "frames/generic/StoredWindowLevelPreset.h"

#include "platform/base/Utf8.h"

#include <cstdint>

namespace frames {

ImageData::WindowLevelPreset MakeStoredWindowLevelPreset(const Settings::ModalityPreset& stored, int curve,
                                                         bool subtracted)
{
    ImageData::WindowLevelPreset preset;
    preset.centre = stored.Level;
    preset.width = stored.Window;
    preset.shapeValue = static_cast<std::int32_t>(stored.Shape);
    preset.name = platform::WideToUtf8(stored.Name);
    preset.valueForm = stored.Type;
    preset.shape = static_cast<std::uint32_t>(curve);
    preset.kind =
        subtracted ? ImageData::WindowLevelPreset::kKindUserSubtracted : ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

}
