#pragma once
// The view class behind a view the frames hand back: every IFrameView is a CBaseView, since the
// view classes are the only ones that implement the frames' view role.
#include "views/base/CBaseView.h"

namespace views {

inline CBaseView& BaseViewOf(IFrameView& view)
{
    return static_cast<CBaseView&>(view);
}

inline CBaseView* BaseViewOf(IFrameView* view)
{
    return static_cast<CBaseView*>(view);
}

}
