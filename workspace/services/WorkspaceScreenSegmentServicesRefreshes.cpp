/*
 * Hands registration changes, a split series and a set of series straight to the segment manager;
 * nothing is checked or kept here, so each call does just what the manager's own method does.
 */
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"

void WorkspaceScreenSegmentServices::OnRegistrationsChanged(CSegmentManager& manager, bool flag)
{
    manager.OnCorrelationsChanged(flag);
}

void WorkspaceScreenSegmentServices::OnSeriesSplit(CSegmentManager& manager,
                                                   const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    manager.ReapplySelectionsOfSeries(series);
}

void WorkspaceScreenSegmentServices::RefreshSegmentsOfSeries(
    CSegmentManager& manager, const std::set<utility::intrusive_ptr<odm::SeriesBase_C>>& series)
{
    manager.RefreshSegmentsOfSeries(series);
}
