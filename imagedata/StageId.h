#pragma once
// The stages of a graph in chain order, source side first. The id is also the stage's bit in the
// enabled and dirty masks of a parameter record and the stage's `stageType`.
#include <cstdint>

namespace ImageData {

enum StageId : std::uint32_t {
    kFrameSelectorStage = 1,
    kSubFusionStage = 3,
    kSubtractionStage = 4,
    kFilterStage = 5,
    kThumbnailStage = 6,
    kHistogramStage = 7,
    kRotateStage = 8,
    kPreZoomWindowLevelStage = 9,
    kZoomPanStage = 10,
    kPostZoomWindowLevelStage = 11,
    kFusionStage = 12,
};

inline constexpr std::uint32_t kStageSlots = 13;

// Graph::Invalidate from the first stage on: every stage of the chain.
inline constexpr std::int32_t kWholeChain = -1;

}
