#pragma once
// The running indexes of the live series of the process: a new series takes the largest index in
// use plus one (1 when none is in use) and gives it back when it is destroyed, so the "#n" shown
// for series without a number stays small and stable while the series lives.
#include <cstdint>

namespace odm {

class SeriesIndexPool {
public:
    // The largest index in use plus one (1 when none), entered into the pool.
    [[nodiscard]] static std::int32_t Allocate();
    // Removes the index from the pool (nothing for an index not in it).
    static void Release(std::int32_t index);
};

}
