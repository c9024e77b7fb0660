#pragma once
// The shades of the MDI client's drawn edge: a colour made darker or lighter by scaling its
// luma while its chroma stays, so that the edge keeps the hue of the face colour it sits on.
#include "platform/base/Types.h"

// `color` with its luma multiplied by `factor`: converted to luma and chroma with the full-range
// BT.601 coefficients in double precision, each rebuilt component truncated toward zero and
// clamped to 0..255.
COLORREF ScaleLuma(COLORREF color, double factor);
