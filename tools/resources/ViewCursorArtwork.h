#pragma once
// The pictures of the image views' tool cursors and of the video play button, drawn from
// strokes: white lines with a black outline, so that they read on dark and light images alike.
#include "tools/resources/ArtworkShader.h"

#include <string>
#include <vector>

namespace qvtools {

struct NamedArtwork {
    std::string name; // the file name without its size and extension
    ArtworkShader shader;
};

// The views' cursors, each drawn at 32 pixels.
std::vector<NamedArtwork> ViewCursorArtwork();
// The play button shown over a video that is not playing: a dark translucent disc with a white
// ring and a white triangle.
ArtworkShader VideoPlayButtonArtwork();

}
