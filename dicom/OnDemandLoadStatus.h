#pragma once
// Where a stored object's bytes stand. Readers of pixel data rely on Loaded alone meaning that
// every byte of the object is present.
#include <cstdint>

namespace LocalStudies {

enum class OnDemandLoadStatus : std::int32_t {
    Loaded = 0,              // every byte of the object is present
    Waiting = 1,             // to be loaded on demand; the byte ranges loaded so far are present
    Replaced = 2,            // missing; another object (its replacement) holds the data
    Failed = 3,              // the load failed; the data is missing
    WaitingForReplacement = 4 // missing; a replacing object is expected
};

}
