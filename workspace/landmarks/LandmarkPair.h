#pragma once
// One pair of corresponding points that the user places in two series: where a feature lies in
// the series being registered (source) and where the same feature lies in the reference
// (target).
#include "core/geometry/Point3.h"

#include <string>

namespace landmarks {

struct LandmarkPair {
    zolib::Point3 source;
    zolib::Point3 target;
    std::wstring name;
    // A switch, not a weighting factor: a pair counts towards the number of pairs a fit needs
    // when its weight is above 0, and takes part in the fit when its weight is not 0 (so a NaN
    // weight takes part without counting).
    float weight = 1.0f;

    bool Counts() const { return weight > 0.0f; }
    bool IsUsed() const { return weight != 0.0f; }
};

}
