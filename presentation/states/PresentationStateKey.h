#pragma once
// The key of one module among the modules of one frame of an image: kind by kind (window/level
// first, graphic annotations last), within a kind the most recently created presentation state
// first (a state without date or time counts as the oldest), then by the state's SOP Instance
// UID and the module's item index. Two keys with all five fields equal are the same entry.
#include <compare>
#include <cstdint>
#include <string>

struct PresentationStateKey {
    std::int32_t kind = 0;
    std::string sopInstanceUid;
    std::int32_t itemIndex = -1;
    std::int32_t creationDate = -1;
    std::int32_t creationTime = -1;

    friend bool operator==(const PresentationStateKey&, const PresentationStateKey&) = default;
    friend std::strong_ordering operator<=>(const PresentationStateKey& a, const PresentationStateKey& b);
};
