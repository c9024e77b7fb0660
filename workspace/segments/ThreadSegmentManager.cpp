#include "workspace/segments/ThreadSegmentManager.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"

CSegmentManager* GetThreadSegmentManager()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? frame->GetSegmentManager() : nullptr;
}
