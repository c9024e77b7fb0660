#pragma once
// What the fusion page last read of its target view's fusion: the series taking part, which
// controls are enabled, the fusion and display types, and the value ranges of the histogram
// graph. The page clears it and reads it anew after every change it makes.
#include "core/events/intrusive_ptr.h"

#include <climits>
#include <utility>

namespace odm {
class SeriesBase_C;
}

struct FusionPageState {
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    // (minimum, maximum); (INT_MAX, INT_MIN) while unset.
    using ValueRange = std::pair<int, int>;
    static constexpr ValueRange kUnsetRange{INT_MAX, INT_MIN};

    bool colorMapsEnabled = false;
    bool baseSelectorEnabled = false;
    bool fusedSelectorEnabled = false;
    bool thirdSelectorEnabled = false;
    SeriesPtr baseSeries;
    SeriesPtr fusedSeries;
    SeriesPtr thirdSeries;
    // The fusion views follow the application's shared colour map.
    bool sharedColorMapMode = false;
    // The view's segment is a linked pair in a manual-registration area: the series stay.
    bool selectorsLocked = false;
    // 0 none; 1 weighted, 2 merge, 3 threshold, 4 mask, 5 contour.
    int fusionType = 0;
    // 0 none; 1 right half, 2 lower half, 3 centre rectangle, 4 whole view.
    int displayType = 0;
    bool typeChoiceEnabled = false;
    bool regionButtonsEnabled = false;
    bool flip = false;
    bool editRegion = false;
    bool is3DView = false;
    ValueRange firstRange = kUnsetRange;
    ValueRange secondRange = kUnsetRange;
};
