#pragma once
// The answers a measurement gives the measurement manager when the view it is edited on takes a
// step (a creation step, another image, frame, section or plane), and the action codes of the
// view modes that take such steps. The answers are bits the manager reads one by one.
#include <cstdint>

namespace measurements {

// The step is taken: the measurement follows the view, or nothing is to be done.
inline constexpr std::int32_t kStepTaken = 0;
// An edit other than a creation meets an image or plane the measurement does not lie on.
inline constexpr std::int32_t kStepEditOffView = 0x8;
// The measurement's edit ends.
inline constexpr std::int32_t kStepEditEnds = 0x10;
// The step does not concern the view the measurement is shown on: the measurement stays where it is.
inline constexpr std::int32_t kStepNotThisView = 0x200;

// The action codes of the view modes that step through images or planes: browsing and scrolling.
inline constexpr int kBrowseActionCode = 20;
inline constexpr int kScrollActionCode = 21;

}
