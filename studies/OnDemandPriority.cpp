/*
 * Turns a priority number into its display text by using it as an index into a fixed table.
 */
#include "studies/OnDemandPriority.h"

#include <array>

namespace OnDemandLoad {

std::string PriorityToText(std::int32_t priority)
{
    static constexpr std::array<const char*, 7> kTexts{"top",          "high",           "middle", "low",
                                                        "current-idle", "displayed-idle", "idle"};
    // Checked before the cast, because a negative value would turn into a huge index.
    if (priority < 0 || priority >= static_cast<std::int32_t>(kTexts.size()))
        return {};
    return kTexts[static_cast<std::size_t>(priority)];
}

}
