#pragma once
// The pictures of the tools panel's define-layout buttons: the grids that split a segment, the
// sequence links and the segment synchronisations, each drawn in the ink of a look.
#include "tools/resources/ArtworkShader.h"

#include <string>
#include <utility>
#include <vector>

namespace qvtools {

// The pictures by file-name stem, in this order: "define-layout-2v" (two columns), "-2h" (two
// rows), "-2x2", "-3v", "-3h", "-3x3", "-link" (two rings held together), "-unlink-remove" (a
// ring beside a minus), "-unlink-split" (two rings apart), "-sync-auto" (two arrows turning round),
// "-sync-manual" (two bars joined by a bridge), "-sync-delete" (a cross).
std::vector<std::pair<std::string, ArtworkShader>> DefineLayoutArtwork(ArtworkColour ink);

}
