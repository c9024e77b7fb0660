#pragma once
// The pictures of the tools panel's 3D rotate buttons: six turns about the axes of the screen and
// six about the axes of the patient, each drawn in the ink of a look.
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

}
