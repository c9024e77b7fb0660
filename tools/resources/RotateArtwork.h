#pragma once
// The pictures of the tools panel's rotate buttons, each drawn in the ink of a look: the 3D rotate
// page's six turns about the axes of the screen and six about the axes of the patient, and the
// Tools page's quarter turns and flips of the image.
#include "tools/resources/ArtworkShader.h"

#include <string>
#include <utility>
#include <vector>

namespace qvtools {

// The pictures by file-name stem, in the order of the buttons: "rotate-screen-0" (a roll
// counter-clockwise: a ring with its arrow head at the top left), "-1" (a tilt up: an upright
// ellipse with its head at the top), "-2" (a roll clockwise), "-3" (a turn left: a flat ellipse
// with its head at the left), "-4" (a turn right), "-5" (a tilt down), then "rotate-patient-0" to
// "-5", the same turns around a small figure of the patient.
std::vector<std::pair<std::string, ArtworkShader>> RotateArtwork(ArtworkColour ink);

// The pictures of the Tools page's rotate and flip buttons by file-name stem: "image-rotate-left"
// (a small picture frame inside a ring turning counter-clockwise, its arrow head at the top
// left), "image-rotate-right" (the same turning clockwise), "image-flip-horizontal" (two
// triangles pointing away from an upright axis, the left one filled, the right one an outline)
// and "image-flip-vertical" (the same about a level axis, the upper one filled).
std::vector<std::pair<std::string, ArtworkShader>> ImageOrientationArtwork(ArtworkColour ink);
}
