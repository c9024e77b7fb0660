#pragma once
// The statistics a value ratio compares, by the texts that name them, in the order of their
// indexes (the index the setting stores and the window's choice button selects).
#include "platform/resources/ResourceIdentifiers.h"

#include <array>

namespace measurements {

inline constexpr std::array<UINT, 6> kValueRatioStatisticNames = {
    IDS_VALUERATIO_SIZE, IDS_VALUERATIO_PERIMETER, IDS_VALUERATIO_MIN,
    IDS_VALUERATIO_MAX,  IDS_VALUERATIO_MEAN,      IDS_VALUERATIO_STDDEV,
};

}
