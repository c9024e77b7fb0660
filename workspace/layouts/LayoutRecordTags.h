#pragma once
// The tags of the record form of a stored layout, by container. Tags 54, 56, 57 and 58 mean
// different fields in different containers; a child's meaning follows from its container. The
// layout reader and writer and the generator of the program's built-in layouts share them.
#include <cstdint>

namespace Layouts::tag {

// The layout (22).
inline constexpr std::uint32_t kLayout = 22, kUid = 80, kName = 81;
// The screen (72).
inline constexpr std::uint32_t kScreen = 72, kMonitorColumn = 56, kMonitorRow = 57, kKind = 73;
inline constexpr std::uint32_t kAspectX = 74, kAspectY = 75, kLeft = 76, kTop = 77, kWidth = 78, kHeight = 79;
// The segment (58).
inline constexpr std::uint32_t kSegment = 58, kId = 59, kColumns = 60, kRows = 61, kSplitX = 62, kSplitY = 63;
inline constexpr std::uint32_t kOrientation = 54, kColumnMajor = 64, kStepMode1 = 65, kStepMultiplier1 = 66;
inline constexpr std::uint32_t kStepMode2 = 67, kStepMultiplier2 = 68, kGroupExtra = 69, kGroupIndex = 70;
inline constexpr std::uint32_t kGroupPart = 71;
// The view (51); its orientation is 54 as in the segment.
inline constexpr std::uint32_t kView = 51, kDisplayMode = 55, kContentKind = 52, kPinned = 53, kColumn = 56;
inline constexpr std::uint32_t kRow = 57;

}
