#pragma once
// The transform a landmark correlation derives from its pairs, and whether a fit ever
// produced it.
#include "core/geometry/Matrix.h"

namespace landmarks {

struct LandmarkMatrix {
    LandmarkMatrix();

    // 4 x 4, row-major: a source point (x, y, z) maps to the first three components of
    // matrix x (x, y, z, 1). The identity until a fit succeeds.
    zolib::Matrix matrix;
    // Set by the first successful fit and never cleared by a later failed one, which leaves
    // the matrix as it was.
    bool valid = false;
};

}
