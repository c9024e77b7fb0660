#pragma once
// The frames hand a pane back as their role of it; every pane they hold is one of ours.
#include "workspace/panes/CMultipleViewPane.h"

inline CMultipleViewPane* ToMultipleViewPane(IFramePane* pane)
{
    return static_cast<CMultipleViewPane*>(pane);
}

inline CMultipleViewPane& ToMultipleViewPane(IFramePane& pane)
{
    return static_cast<CMultipleViewPane&>(pane);
}
