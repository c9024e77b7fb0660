#pragma once
// The sizes every flat frame is measured with, shared by the flat windows and the flat frame
// implementation so that both draw the same border and caption at every scale.

// Caption heights in unscaled pixels: of a sizable frame, of a fixed one and of a maximised one.
inline constexpr int kFlatCaptionHeight = 30;
inline constexpr int kFlatFixedCaptionHeight = 25;
inline constexpr int kFlatMaximizedCaptionHeight = 23;
// Caption buttons are half again as wide as the caption is high.
inline constexpr double kFlatCaptionButtonAspect = 1.5;

// The interface scale factor S (1.0 at the standard size).
double GetFlatInterfaceScale();
// The flat border B in pixels: the whole part of S times the border setting. The border stays a
// whole number of pixels at fractional scales, where captions and buttons scale with S itself.
int GetFlatBorderSize();
