#pragma once
// The settings of fused display per combination of modalities, kept in
// "Fusion Settings\<base>_<fused>[_<third>]" and cached per combination until ResetCache.
#include "settings/ColorMapLookup.h"

#include <string>

namespace Settings {

struct FusionModalitySettings {
    int TypeFusion = 2;
    int DisplayType = 3;
    ColorMaps::ColorMapRef BaseColorMap;   // may be empty
    ColorMaps::ColorMapRef FusionColorMap; // may be empty
};

// "<first>_<second>", with "_<third>" when the third is given; empty unless the first two are
// both given.
std::string GetFusionSettingsKey(const std::string& first, const std::string& second, const std::string& third);

// The cached record of the combination, read first when new. Valid while the caller holds the
// settings lock and until the next ResetCache.
FusionModalitySettings& GetFusionSettings(const std::string& first, const std::string& second, const std::string& third);
int GetFusionType(const std::string& first, const std::string& second, const std::string& third);
int GetFusionDisplayType(const std::string& first, const std::string& second, const std::string& third);

// The colour map of the base series: the base modality's default map when no fusion modality is
// given (usedDefault untouched) or when the combination stores none (usedDefault true).
ColorMaps::ColorMapRef GetFusionBaseColorMap(const std::string& base, const std::string& fusion,
                                             const std::string& third, bool& usedDefault);
// The colour map of the overlay: the fusion modality's default map when no base modality is
// given (usedDefault untouched) or when the combination stores none and there is no third
// modality (usedDefault true). With a third modality and no stored map the overlay has none.
ColorMaps::ColorMapRef GetFusionColorMap(const std::string& base, const std::string& fusion,
                                         const std::string& third, bool& usedDefault);

// Writers: each stores into the cached record and then writes the store. A colour map is stored
// as its designated form's identifier, -1 for an empty reference; a form without an identifier
// changes the cached record only.
void SetFusionBaseColorMap(const std::string& base, const std::string& fusion, const std::string& third,
                           const ColorMaps::ColorMapRef& map);
void SetFusionFusionColorMap(const std::string& base, const std::string& fusion, const std::string& third,
                             const ColorMaps::ColorMapRef& map);
bool SetFusionTypeFusion(const std::string& base, const std::string& fusion, const std::string& third, int value);
bool SetFusionDisplayType(const std::string& base, const std::string& fusion, const std::string& third, int value);

}
