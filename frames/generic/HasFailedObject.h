#pragma once
// Whether an image view shows an image whose stored object failed to load: measurement commands
// and the views refuse work on such images. A question about the view that the frames answer
// until the image views answer it themselves.
class IFrameImageView;

namespace frames {

bool HasFailedObject(IFrameImageView& view);
}
