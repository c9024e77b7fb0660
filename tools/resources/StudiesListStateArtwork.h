#pragma once
// The studies list's state and expander icons: one strip of 16-pixel squares that the list cuts
// into its icon list. Black is the strip's transparent colour, so no opaque pixel is pure black.
#include "tools/resources/ArtworkShader.h"

#include <vector>

namespace qvtools {

// The 24 pictures of the strip, in icon-index order: 8 a padlock (locked study), 18 and 19 the
// expander of a collapsed row (a plus in a box) and of an expanded one (a minus), 20 a cog (a
// job works on the study), 21 a clock (the study's job state), 22 a green check mark (signed),
// 23 a cloud with a down arrow (loaded on demand); every other index is blank.
std::vector<ArtworkShader> StudiesListStateArtwork();

}
