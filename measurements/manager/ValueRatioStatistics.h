#pragma once
// The statistics a value ratio compares, by the texts that name them, in the order of their
// indexes (the index the setting stores and the window's choice button selects).
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"

#include <array>

namespace measurements {

inline constexpr std::array<UINT, 6> kValueRatioStatisticNames = {
    IDS_VALUERATIO_SIZE, IDS_VALUERATIO_PERIMETER, IDS_VALUERATIO_MIN,
    IDS_VALUERATIO_MAX,  IDS_VALUERATIO_MEAN,      IDS_VALUERATIO_STDDEV,
};

// The statistic shown when the stored one is none of the six: the maximum.
inline constexpr int kDefaultValueRatioStatistic = 3;

// The stored statistic as an index of the six. The setting also names quantities the ratio does
// not compare (6 and 7); they, and anything else beyond the six, read as the default.
inline int StoredValueRatioStatistic()
{
    const int stored = Settings::GetValueRatio();
    return stored >= 0 && stored < static_cast<int>(kValueRatioStatisticNames.size()) ? stored
                                                                                      : kDefaultValueRatioStatistic;
}
}
