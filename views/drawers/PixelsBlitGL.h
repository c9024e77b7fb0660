#pragma once
// A corner-text drawer's rendered pixels put into a 3D view's OpenGL context.
#include "platform/base/Types.h"

#include <cstdint>

namespace views {

// How the pixels meet the scene: blended by their alpha, or replacing it (an opaque button).
enum class PixelsOverScene { Blended, Replacing };

// Draws the width x height 32-bit BGRA pixels (bottom-up rows) into the current OpenGL context,
// their bottom-left corner at the rectangle's bottom-left in the viewport's window coordinates.
// The context's state is as before afterwards.
void DrawPixelsAtGL(const RECT& rect, int width, int height, const std::uint32_t* pixels,
                    PixelsOverScene mode = PixelsOverScene::Blended);
}
