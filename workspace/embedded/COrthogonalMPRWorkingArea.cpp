/*
 * Answers the base window's questions about title, layouts and selection for the orthogonal area,
 * and holds two helpers that the registration areas share. The layout table is read once and
 * handed out by reference, while the applied layout index goes through the settings and comes back
 * as the initial one.
 */
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/embedded/BuiltInAreaLayouts.h"
#include "workspace/layouts/BuiltInLayoutTables.h"

std::wstring COrthogonalMPRWorkingArea::GetTitle()
{
    return LoadStringText(IDS_ORTHOGONAL_MPR);
}

const std::vector<const Layouts::LAYOUTINFO*>& COrthogonalMPRWorkingArea::GetLayouts()
{
    return GetOrthogonalLayouts();
}

int COrthogonalMPRWorkingArea::GetInitialLayoutIndex()
{
    return Settings::GetLastMultiplanarLayoutIdx();
}

void COrthogonalMPRWorkingArea::OnLayoutApplied(int index)
{
    Settings::SetLastMultiplanarLayoutIdx(index);
}

ImageSelection COrthogonalMPRWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}

const std::vector<const Layouts::LAYOUTINFO*>& COrthogonalMPRWorkingArea::GetOrthogonalLayouts()
{
    // Being static, the object outlives each call, which keeps the returned reference to its list
    // valid for callers that hold on to it.
    static const embeddedareas::BuiltInAreaLayouts layouts =
        embeddedareas::ReadBuiltInAreaLayouts(Layouts::OrthogonalLayoutTable());
    return layouts.list;
}

ImageSelection GetFirstSectionViewSelection(const CEmbeddedWorkingAreaWnd& area)
{
    const CWorkingAreaWnd* inner = area.GetInnerWorkingArea();
    if (inner == nullptr)
        return {};
    std::vector<CMultipleViewPane*> panes;
    inner->GetPanesInLayoutOrder(panes);
    // Layout order decides which view wins: if the first pane holds no section view and the second
    // holds two, the second pane's first one supplies the selection.
    for (const CMultipleViewPane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (ISegmentView* view : pane->GetViews(false, false))
            if (dynamic_cast<const ISectionView*>(view) != nullptr)
                return workspace::GetViewServices().GetViewImageSelection(*view);
    }
    return {};
}
