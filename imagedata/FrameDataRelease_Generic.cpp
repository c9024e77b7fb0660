/*
 * Ends a hook's life with its single Release: the hook deletes itself and ignores the frame, so it
 * must come from new and not be used afterwards.
 */
#include "imagedata/FrameDataRelease_Generic.h"

namespace ImageData {

void FrameDataRelease_Generic::Release(FrameData&) { delete this; }

}
