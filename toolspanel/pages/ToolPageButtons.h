#pragma once
// What the tool pages' picture buttons share.

namespace toolspanel {

// The width, in pixels, at which a page button's tooltip wraps.
inline constexpr int kPageButtonTooltipWidth = 50;

}
