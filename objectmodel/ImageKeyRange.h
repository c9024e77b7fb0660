#pragma once
// The reference keys of a run of images: what a view that shows a stack between two of its
// images answers when asked whether a stored reference (SOP class, SOP instance, frame) names
// one of them. The run is taken once, in the list's order, and is not kept up to date.
#include "objectmodel/ImageReferenceKey.h"

#include <vector>

namespace odm {

class Image;

// The key a stored reference names the image by: its SOP class UID, the UID of its identifying
// key (the stored object's own UID for a concatenation) and the frame within the object, which is
// the identifying key's frame for an object read per frame and 0 otherwise.
ImageReferenceKey GetImageReferenceKey(const Image& image);

// Whether one of the range's keys is the reference.
bool KeyRangeContains(const ImageReferenceKey& reference, const std::vector<ImageReferenceKey>& range);

}
