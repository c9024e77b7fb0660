#pragma once
// The two sizes every flat frame is measured with, shared by the flat windows and the flat
// frame implementation so that both draw the same border at every scale.

// The interface scale factor S (1.0 at the standard size).
[[nodiscard]] double GetFlatInterfaceScale();
// The flat border B in pixels: the whole part of S times the border setting. The border stays a
// whole number of pixels at fractional scales, where captions and buttons scale with S itself.
[[nodiscard]] int GetFlatBorderSize();
