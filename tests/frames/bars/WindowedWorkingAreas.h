#pragma once
// The working-area services of a bar test whose frame makes a real working-area window: the area
// is made, shown as its own window and destroyed with it; everything else answers as the stand-in.
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/frames/FrameFakes.h"

class WindowedWorkingAreas : public WorkingAreaStandIn {
public:
    CWorkingAreaWnd* CreateWorkingArea(int kind, int variant) override { return new CWorkingAreaWnd(kind, variant); }
    void DeleteWorkingArea(CWorkingAreaWnd* area) override
    {
        if (area != nullptr && area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        delete area;
    }
    bool CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR name, DWORD style, const RECT& rect, CWnd* parent,
                                 UINT id) override
    {
        return area.Create(nullptr, name, style, rect, parent, id) != FALSE;
    }
    CWnd* GetWindowOf(CWorkingAreaWnd& area) override { return &area; }
};
