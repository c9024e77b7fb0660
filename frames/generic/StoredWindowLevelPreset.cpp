#include "frames/generic/StoredWindowLevelPreset.h"

#include "platform/base/Utf8.h"
#include "settings/WindowLevelPresets.h"

#include <cmath>
#include <cstdint>
#include <vector>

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

bool FindFunctionKeyPreset(const std::string& modality, int key, Settings::ModalityPreset& found, int& curve)
{
    std::vector<std::wstring> names;
    if (Settings::GetWindowLevelPresetNames(modality, &names) == 0)
        return false;
    for (const std::wstring& name : names) {
        Settings::ModalityPreset stored;
        int storedCurve = 1;
        Settings::GetWindowLevelPreset(stored, modality, name, &storedCurve);
        if (stored.Name.empty() || stored.Key != key)
            continue;
        found = stored;
        curve = storedCurve;
        return true;
    }
    return false;
}
}
