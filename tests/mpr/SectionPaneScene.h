#pragma once
// The pieces every scene of section views in a working area's pane shares: the headless screen
// and the services registered before the area makes its first pane, the pane shown at the
// area's origin in an image segment of the frame's segment manager, and the end that takes the
// windows down before the services go.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/SectionViews.h"
#include "measurements/MeasurementNeighbours.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "platform/display/DisplayHeadless.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mprtest {

// The headless screen and the services, in place before the area makes its first pane.
struct SectionPaneRegistration {
    SectionPaneRegistration() : screen(qvtest::UseHeadlessScreen())
    {
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
    }
    std::shared_ptr<platform::DisplayHeadless> screen;
};

// The area shown with its first pane at the origin, `width` x `height`, shown too; null after a
// failure when the area has no window or makes no pane.
template <class Area>
CMultipleViewPane* ShowFirstPane(Area& area, int width, int height)
{
    if (!area.created) {
        ADD_FAILURE() << "the working area has no window";
        return nullptr;
    }
    area->ShowWindow(SW_SHOW);
    CMultipleViewPane* pane = area.AddPane().pane;
    if (pane == nullptr) {
        ADD_FAILURE() << "the working area made no pane";
        return nullptr;
    }
    pane->MoveWindow(0, 0, width, height);
    pane->ShowWindow(SW_SHOW);
    return pane;
}

// An image segment of the frame's segment manager for the pane; null after a failure when the
// frame has no segment manager.
inline CSegment* ImageSegmentFor(CGenericFrameWnd& frame, CMultipleViewPane* pane)
{
    CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
    if (manager == nullptr) {
        ADD_FAILURE() << "the frame has no segment manager";
        return nullptr;
    }
    return manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
}

// The scene's end: the windows it made outside the pane's cells, then the area, the messages
// they leave, and last the services the views answered to.
template <class Area>
void EndSectionPaneScene(Area& area, const std::vector<HWND>& madeOutsideCells = {})
{
    for (HWND window : madeOutsideCells)
        if (::IsWindow(window) != FALSE)
            ::DestroyWindow(window);
    if (area->GetSafeHwnd() != nullptr)
        area->DestroyWindow();
    qvtest::DrainQueue();
    SetSectionViewServices(nullptr);
    workspace::SetSectionServices(nullptr);
    views::SetSectionServices(nullptr);
    measurements::SetSectionServices(nullptr);
}

}
