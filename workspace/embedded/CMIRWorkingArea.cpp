/*
 * Gives the base window a title, a layout list of at most one entry and an image selection, the
 * last two taken from the orthogonal area's code.
 */
#include "workspace/embedded/CMIRWorkingArea.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

std::wstring CMIRWorkingArea::GetTitle()
{
    return LoadStringText(IDS_CORREL_MMR);
}

const std::vector<const Layouts::LAYOUTINFO*>& CMIRWorkingArea::GetLayouts()
{
    // The three panes side by side of the orthogonal area's first layout.
    static const std::vector<const Layouts::LAYOUTINFO*> layouts = [] {
        const auto& orthogonal = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
        // front() needs a non-empty vector, so without orthogonal layouts this list stays empty
        // too, for the rest of the run.
        return orthogonal.empty() ? std::vector<const Layouts::LAYOUTINFO*>{}
                                  : std::vector<const Layouts::LAYOUTINFO*>{orthogonal.front()};
    }();
    return layouts;
}

ImageSelection CMIRWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}
