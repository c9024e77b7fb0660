#pragma once
// Views in a pane as the segments see them: each view has a segment side that names the view as
// its window, and the pane (without a window of its own) holds those sides in its cells with one
// of them selected, so that a view finds whether it is the selected view of its pane and
// whether its segment holds that view.
#include "tests/workspace/SegmentStandIns.h"
#include "views/base/CBaseView.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <vector>

namespace createtest {

class ViewSide : public workspacetest::StandInView {
public:
    explicit ViewSide(CBaseView& view) : m_view(view) {}
    CWnd* GetWnd() const override { return &m_view; }

private:
    CBaseView& m_view;
};

class SidePane : public CMultipleViewPane {
public:
    explicit SidePane(std::int32_t tag = 0) : CMultipleViewPane(tag, 0) {}
    ISegmentView* GetSelectedView() const override { return selected; }
    std::vector<ISegmentView*> GetViews(bool skipPinned, bool) const override
    {
        std::vector<ISegmentView*> views;
        for (ISegmentView* side : sides)
            if (!skipPinned || side->GetPinState() == PinState::NotPinned)
                views.push_back(side);
        return views;
    }

    ISegmentView* selected = nullptr;
    std::vector<ISegmentView*> sides;
};

}
