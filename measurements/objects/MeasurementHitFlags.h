#pragma once
// The hit flags the measurements and the measurement manager share: what lies under the mouse
// and what a drag moves. The manager hands them back to the measurement in its step calls, where
// each kind reacts to its own "moving" bit (lines to the segment bit, points to the point bit,
// annotations to the label bit).
#include <cstdint>

namespace measurements {

inline constexpr std::int32_t kHitNothing = 0;
inline constexpr std::int32_t kHitSegment = 0x1; // the whole measurement moves
inline constexpr std::int32_t kHitPoint = 0x2;
inline constexpr std::int32_t kHitLabel = 0x4;
inline constexpr std::int32_t kHitHandle = 0x8; // a box's handle, or a whole density area
// What the base's GetHitFlags answers for any non-zero hit flags without the creation bit, whatever
// was hit; the text annotation adds it to that answer while its label is hit outside its creation.
inline constexpr std::int32_t kHitAnnotationLabel = 0x40;
inline constexpr std::int32_t kHitCreating = 0x1000;
// After the last creation point of a measurement whose label text the user types next.
inline constexpr std::int32_t kHitCreatingLabel = 0x1004;

}
