/*
 * Looks up the calling thread's frame; the dynamic_cast turns both a missing frame and one of
 * another class into null.
 */
#include "workspace/segments/ThreadSegmentManager.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "workspace/segments/SegmentManagerCast.h"

CSegmentManager* GetThreadSegmentManager()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? AsSegmentManager(frame->GetSegmentManager()) : nullptr;
}
