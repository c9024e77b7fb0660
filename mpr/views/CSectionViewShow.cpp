// Showing a selection in a section view: the series' first image is loaded first, and the section
// is built through the volume once it is in.
#include "mpr/views/CSectionView.h"

bool CSectionView::ShowSelection(const ImageSelection& /*selection*/, bool /*notify*/)
{
    return false;
}

void CSectionView::ShowVirtualSlice(const odm::VirtualSlice& slice, SliceOwner owner, bool noWait)
{
    CBitmapView::ShowVirtualSlice(slice, std::move(owner), noWait);
}

void CSectionView::OnLoadFinished()
{
    OnObjectLoaded();
}

bool CSectionView::OnObjectLoaded()
{
    return false;
}
