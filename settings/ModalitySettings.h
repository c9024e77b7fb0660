#pragma once
// The display defaults of each modality, kept in "Modality Settings\<modality>" (with the
// subkeys "Gray", "Cine" and "Presets") and read once per modality into a cached record. An
// empty modality text stands for "???" everywhere. The cache is emptied by ResetCache.
//
// The accessors and writers take the settings lock themselves. A record reference from
// GetModalitySettings is valid only while the caller holds the settings lock (SettingsCache.h)
// and until the next ResetCache.
#include "settings/ColorMapLookup.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Settings {

// One named window/level preset of a modality.
struct ModalityPreset {
    std::wstring Name;
    double Window = 0;
    double Level = 0;
    double Shape = 0;
    int Key = 0;  // n of the function key Fn that selects the preset; 0 for none
    int Type = 1; // 1 window and level, 2 "LU", 3 "LU_%", 4 "WL_SUV", 5 "LU_SUV"
};

// Orders preset names by their UTF-16 code units, as the store orders them.
struct PresetNameLess {
    bool operator()(const std::wstring& left, const std::wstring& right) const;
};
using ModalityPresets = std::map<std::wstring, ModalityPreset, PresetNameLess>;

struct ModalitySettings {
    int InterpolationMode = 1;
    bool Supersampling = true;
    ColorMaps::ColorMapRef DefaultColorMap;
    ColorMaps::ColorMapRef ColorMapBaseModality;
    ColorMaps::ColorMapRef ColorMapFusionModality;
    double DefaultFrameRate = 25.0;
    std::string TypeGrayScale = "Linear"; // "Linear", "Sigmoid", "Exponential" or "Histogram"
    int DefaultShapeVal = 0;
    bool UseImageFrameRate = true;
    ModalityPresets Presets;
    std::string AdjustGrayScale;
    bool AirSuppression = false;
    bool SmartInvert = false;
    int Category = 1;
};

// "Modality Settings\<modality>", with "???" for an empty modality.
std::wstring GetModalitySection(const std::string& modality);

// The cached record, read first when the modality is not cached. Reading the "CT" record when
// its "Presets" key has no subkey at all stores the built-in CT presets.
ModalitySettings& GetModalitySettings(const std::string& modality);
// The cached record, or null when the modality has not been read since the last ResetCache.
ModalitySettings* FindCachedModalitySettings(const std::string& modality);

int GetModalityInterpolationMode(const std::string& modality);
int GetModalityCategory(const std::string& modality);
bool GetModalitySupersampling(const std::string& modality);
bool GetModalityUseImageFrameRate(const std::string& modality);
std::string GetModalityTypeGrayScale(const std::string& modality);
std::string GetModalityAdjustGrayScale(const std::string& modality);
double GetModalityDefaultFrameRate(const std::string& modality);
int GetModalityDefaultShapeVal(const std::string& modality);
bool GetModalityAirSuppression(const std::string& modality);
bool GetModalitySmartInvert(const std::string& modality);
ColorMaps::ColorMapRef GetModalityDefaultColorMap(const std::string& modality);
ColorMaps::ColorMapRef GetModalityBaseColorMap(const std::string& modality);
ColorMaps::ColorMapRef GetModalityFusionColorMap(const std::string& modality);

// The named preset of the modality (exact name), or an empty-named preset of type 1. `curve`,
// when given, receives the modality's grey-scale curve: 2 "Exponential", 3 "Sigmoid",
// 4 "Histogram", 1 otherwise.
ModalityPreset& GetWindowLevelPreset(ModalityPreset& result, const std::string& modality, const std::wstring& name,
                                     int* curve = nullptr);
// Appends the names of the modality's presets in their order; the list's new length, 0 for no
// list.
std::size_t GetWindowLevelPresetNames(const std::string& modality, std::vector<std::wstring>* names);

enum class KnownModalities { BuiltInOnly, WithCached };
// The built-in modality codes, and with WithCached also every modality read during the run.
std::set<std::string>& GetKnownModalities(std::set<std::string>& result, KnownModalities which);

// Writers: each stores into the cached record (reading it first) and then writes the store.
void SetModalitySupersampling(const std::string& modality, bool on);
void SetModalityInterpolationMode(const std::string& modality, int mode);
// Stored as the designated form's identifier; 0 for an empty reference or a form without one.
void SetModalityDefaultColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map);
// Stored as the identifier; -1 for an empty reference, 0 for a form without one.
void SetModalityBaseColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map);
void SetModalityFusionColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map);
void SetModalityAirSuppression(const std::string& modality, bool on);
void SetModalitySmartInvert(const std::string& modality, bool on);
// Stored as given; a name the reader does not accept reads as "Linear" once the record is read
// again.
void SetModalityTypeGrayScale(const std::string& modality, const std::string& curve);
void SetModalityDefaultShapeVal(const std::string& modality, int value);
void SetModalityAdjustGrayScale(const std::string& modality, const std::string& value);
void SetModalityDefaultFrameRate(const std::string& modality, double framesPerSecond); // "%f"
void SetModalityUseImageFrameRate(const std::string& modality, bool on);

// Removes the preset from the cached record and deletes its key when the key exists.
void DeleteModalityPreset(const std::string& modality, const std::wstring& name);

// The slab mode of the modality ("Settings\Slabs", value named by the modality; default 1),
// cached per modality. The setter writes only a changed mode.
int GetModalitySlabMode(const std::string& modality);
void SetModalitySlabMode(const std::string& modality, int mode);

}
