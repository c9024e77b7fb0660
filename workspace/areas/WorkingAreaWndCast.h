#pragma once
// The frames hand a working area back as their role of it; every area they hold is one of ours.
#include "workspace/areas/CWorkingAreaWnd.h"

#include <vector>

inline CWorkingAreaWnd* ToWorkingAreaWnd(IFrameWorkingArea* area)
{
    return static_cast<CWorkingAreaWnd*>(area);
}

inline CWorkingAreaWnd& ToWorkingAreaWnd(IFrameWorkingArea& area)
{
    return static_cast<CWorkingAreaWnd&>(area);
}

// A frame's list of its working areas, in its order.
inline std::vector<CWorkingAreaWnd*> ToWorkingAreaWnds(const std::vector<IFrameWorkingArea*>& areas)
{
    std::vector<CWorkingAreaWnd*> own;
    own.reserve(areas.size());
    for (IFrameWorkingArea* area : areas)
        own.push_back(ToWorkingAreaWnd(area));
    return own;
}
