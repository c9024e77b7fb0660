#pragma once
// The working-area services of a bar test whose frame makes a real working-area window: every
// area made is a fake working area, shown as its own window and destroyed with it, that lists the
// panes the test gave; everything else answers as the stand-in.
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

#include <vector>

class WindowedWorkingAreas : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int kind, int variant) override
    {
        auto* area = new framestest::FakeWorkingArea(kind, variant);
        area->windowed = true;
        area->panes = panes;
        return area;
    }
    void DeleteWorkingArea(IFrameWorkingArea* area) override
    {
        auto* fake = static_cast<framestest::FakeWorkingArea*>(area);
        if (fake != nullptr && fake->GetSafeHwnd() != nullptr)
            fake->DestroyWindow();
        delete fake;
    }

    // The panes of every area made from now on.
    std::vector<IFramePane*> panes;
};
