#pragma once
// Whether two images stand for the same picture: the same object, or one replaced by the other
// in its series. Measurements and the views compare the images they keep with it, so that a
// measurement drawn on an image stays on the image that replaced it.

namespace odm {

class Image;

// False when either is null. Both image locks are taken, in address order, while the link
// between the two is read.
bool IsSameImage(const Image* a, const Image* b);

}
