#include "frames/generic/StoredWindowLevelPreset.h"

#include "platform/base/Utf8.h"
#include "settings/WindowLevelPresets.h"

#include <cmath>
#include <cstdint>

namespace frames {

std::optional<ImageData::WindowLevelPreset> MakeStoredWindowLevelPreset(const Settings::ModalityPreset& stored,
                                                                        int curve, bool subtracted)
{
    if (!std::isfinite(stored.Window) || !std::isfinite(stored.Level))
        return std::nullopt;
    ImageData::WindowLevelPreset preset;
    preset.centre = stored.Level;
    preset.width = stored.Window;
    preset.shapeValue = Settings::TruncatedShape(stored.Shape);
    preset.name = platform::WideToUtf8(stored.Name);
    preset.valueForm = stored.Type;
    preset.shape = static_cast<std::uint32_t>(curve);
    preset.kind =
        subtracted ? ImageData::WindowLevelPreset::kKindUserSubtracted : ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

}
