#pragma once
// The orientation code of a processing description and its algebra. Code 2k is k quarter
// turns clockwise; code 2k + 1 a flip top to bottom followed by k quarter turns clockwise.
// An operation is itself an orientation code applied to another.
#include <cstdint>

namespace ImageData {

// Operation codes, for readability at call sites.
inline constexpr std::int32_t kOrientationReset = 0;
inline constexpr std::int32_t kOrientationFlipTopBottom = 1;
inline constexpr std::int32_t kOrientationTurnRight = 2;
inline constexpr std::int32_t kOrientationHalfTurn = 4;
inline constexpr std::int32_t kOrientationFlipLeftRight = 5;
inline constexpr std::int32_t kOrientationTurnLeft = 6;

// Sides of the image and of the display.
inline constexpr int kSideLeft = 1;
inline constexpr int kSideRight = 2;
inline constexpr int kSideTop = 3;
inline constexpr int kSideBottom = 4;

// `code` after operation `operation`. Operation 0 resets to 0 only when `resetAllowed`, and
// otherwise leaves the code; an operation outside 0..7 leaves it too.
std::int32_t ComposeOrientation(std::int32_t code, std::int32_t operation, bool resetAllowed);
// The operation that undoes `operation` (the two quarter turns swap; the rest undo themselves).
std::int32_t InvertOrientation(std::int32_t operation);
// `code` with `operation` taken back (composed with its inverse, no reset).
std::int32_t RemoveOrientation(std::int32_t code, std::int32_t operation);
// The image side shown at `displaySide` under `code`; 0 for a side or code out of range.
int ShownImageSide(std::int32_t code, int displaySide);
// The image edge (1 left, 2 right, 3 top, 4 bottom) shown at a side of the screen under a
// display orientation state 0..7, as the orientation texts ask for it; 0 for any other state.
int GetEdgeAtSide(std::int32_t state, int side);
}
