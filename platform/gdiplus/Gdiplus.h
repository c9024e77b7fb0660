#pragma once
// The anti-aliased drawing layer: its flat interface and the thin classes over it.
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/gdiplus/GdiplusGraphics.h"
