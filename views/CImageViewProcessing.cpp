// The image view's processing and stored display state: subtraction, restoring what the shown
// image stores, resets, deferred updates and the point-selection test.
#include "views/CImageView.h"
