#pragma once
// The view class behind an image view the frames hand back: every IFrameImageView is a
// CImageView, the one class that implements the frames' image-view role.
#include "views/image/CImageView.h"

namespace views {

inline CImageView& ImageViewOf(IFrameImageView& view)
{
    return static_cast<CImageView&>(view);
}

inline CImageView* ImageViewOf(IFrameImageView* view)
{
    return static_cast<CImageView*>(view);
}

}
