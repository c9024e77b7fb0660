// The section lines drawn in a view: the tracker's order and dispatch, and one line in a 2D view.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/neighbours/CurvedReformation.h"

#include <vector>

namespace mpr {

void SectionLineTracker::Draw(CDC& dc, CBaseView& view)
{
    std::vector<SectionLine*> lines;
    for (const auto& [section, line] : m_lines) {
        if (line->AppliesTo(view))
            lines.push_back(line.get());
    }
    if (GetCurvedReformationServices().IsCurvedReformationView(view)) {
        for (SectionLine* line : lines)
            line->DrawInCPRView(dc, view);
        return;
    }
    for (SectionLine* line : lines)
        line->Draw(dc, view, {});
}

void SectionLine::Draw(CDC&, CBaseView&, const std::vector<zolib::Point2>&) {}

}
