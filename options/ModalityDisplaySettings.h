#pragma once
// The display settings of one modality as the options page holds them: once as read from the
// settings store and once as its controls edit them. The page asks whether the two differ, so
// equality counts every member exactly: no tolerance on numbers, texts compared case by case.
#include "settings/ColorMapLookup.h"

#include <cstdint>
#include <map>
#include <string>

// One window/level preset of a modality.
struct ModalityWLPreset {
    std::wstring name;
    double window = 0.0;
    double level = 0.0;
    double shape = 0.0;
    std::int32_t functionKey = 0; // stored as "F%d"
    std::int32_t type = 0;

    // Name, window, level, shape, type, function key: a NaN equals nothing, 0.0 equals -0.0.
    bool operator==(const ModalityWLPreset& other) const;
};

// By preset name, ordered by character code. The standard equality of the map compares the
// sizes, then the entries side by side in key order, key before preset: the page's rule.
using ModalityWLPresetMap = std::map<std::wstring, ModalityWLPreset>;

struct ModalityDisplaySettings {
    ColorMaps::ColorMapRef defaultColorMap;
    bool useImageFrameRate = false;
    double defaultFrameRate = 0.0;
    std::wstring grayScaleType; // "Linear", "Sigmoid", "Exponential" or "Histogram"
    std::int32_t defaultShapeValue = 0;
    std::int32_t interpolationMode = 0;
    bool supersampling = false;
    std::wstring adjustGrayScale; // "Min,Max" or "WL"
    ModalityWLPresetMap presets;
    bool airSuppression = false;
    bool smartInvert = false;

    // Member by member in declaration order; the colour maps are equal when they are the same
    // map object in the same form (inverted or not).
    bool operator==(const ModalityDisplaySettings& other) const;
};

// By modality code ("CT", "MG"), ordered byte by byte; compared by the standard equality as
// the preset map is.
using ModalityDisplaySettingsMap = std::map<std::string, ModalityDisplaySettings>;
