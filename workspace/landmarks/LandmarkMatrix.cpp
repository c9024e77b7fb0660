/*
 * Starts a landmark transform as the 4 x 4 identity matrix.
 */
#include "workspace/landmarks/LandmarkMatrix.h"

namespace landmarks {

LandmarkMatrix::LandmarkMatrix() : matrix(4, 4)
{
    matrix.SetIdentity();
}

}
