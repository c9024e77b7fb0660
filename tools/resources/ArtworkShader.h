#pragma once
// The pictures of the build-time artwork are drawn by shaders: a function giving the colour of
// each point of a square picture, in units of the picture's side (0 to 1 from the top left).
#include <functional>

namespace qvtools {

struct ArtworkColour {
    double red, green, blue, alpha;
};

// The colour of a point; alpha 0 outside the shape.
using ArtworkShader = std::function<ArtworkColour(double x, double y)>;

}
