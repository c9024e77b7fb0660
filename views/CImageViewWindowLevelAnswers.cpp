// The image view's window/level answers: the preset its graph applies, the one its segment keeps,
// a preset found again in a new image, and what the image itself proposes.
#include "views/CImageView.h"
