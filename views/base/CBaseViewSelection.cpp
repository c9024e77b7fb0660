// The view base's selection queries: whether a selection fits the view's type.
#include "views/base/CBaseView.h"

#include "views/image/CImageSelection.h"
#include "views/base/ViewSelection.h"

bool CBaseView::AcceptsSelection(int, const CImageSelection& selection)
{
    // Any position of the series will do: the view picks its own when it shows the series.
    return views::CanShowSeriesInViewMode(GetViewType(), odm::SeriesSubset(selection.series));
}

bool CBaseView::CanShowSelection(const CImageSelection& selection)
{
    return views::CanShowSelectionInViewMode(GetViewType(), selection);
}
