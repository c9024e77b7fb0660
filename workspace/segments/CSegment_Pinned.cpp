// The pinned segment: its identity, its one view and its positions.
#include "workspace/segments/CSegment_Pinned.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <memory>

namespace {

// A view kind whose cells show image-set entries has these bits set (image, exported image and
// fusion image views).
constexpr std::int32_t kPinnedImageSetKindBits = 0xB;

}

CSegment_Pinned::CSegment_Pinned() = default;

// The states, a member, go before the set of the base part (their keys name measurements the
// set's images carry).
CSegment_Pinned::~CSegment_Pinned() = default;

std::int32_t CSegment_Pinned::GetSegmentType() const
{
    return 5;
}

// A pinned segment holds the one view it was given; it never makes one.
ISegmentView* CSegment_Pinned::CreateView(ISegmentPane&, std::int32_t)
{
    return nullptr;
}

void CSegment_Pinned::AdoptView(ISegmentView* view)
{
    m_viewGrid.clear();
    if (view)
        m_viewGrid.emplace(view, PackedPosition{0, 0});
    m_gridSize = {1, 1};
    RebuildViewMap(true);
}

// The view went on to another segment: this one is left with nothing to show. The base emptying
// runs, not this kind's, which would put a new view into a cell that is no longer its own.
void CSegment_Pinned::OnViewPinnedAway(ISegmentView* view)
{
    if (!view || view != GetPinnedView())
        return;
    m_viewGrid.clear();
    CSegmentWithImageSet::Clear();
}

// The panes belong to the segment the view was pinned out of.
void CSegment_Pinned::SetPanes(const std::vector<ISegmentPane*>&) {}

void CSegment_Pinned::RemovePane(ISegmentPane*, bool) {}

void CSegment_Pinned::ClearIfNoViews() {}

// The view map is fixed by AdoptView; restoring the position brings the cell of the image view's
// current image under the view.
void CSegment_Pinned::RebuildViewMap(bool restorePosition)
{
    if (!restorePosition || !HasImageView())
        return;
    ISegmentView* view = GetPinnedView();
    const ImagePtr current = GetContextImageOfView(*view);
    if (current)
        SetScrollOffset(GetPositionOfImage(current), GetViewGridPosition(view));
}

void CSegment_Pinned::Clear()
{
    CSegmentWithImageSet::Clear();
    ISegmentView* view = GetPinnedView();
    if (!view)
        return;
    if (HasPlainImageViewKind()) {
        if (auto* imageView = PinnedViewAs<ISegmentImageView>())
            imageView->ClearView(false);
        return;
    }
    // Any other class gives its cell back to an empty 2D image view; the pane destroys the old
    // view, which ends this segment.
    ISegmentPane* pane = view->GetPane();
    if (!pane)
        return;
    const std::int32_t cell = pane->GetCellIndex(view);
    if (cell < 0)
        return;
    if (ISegmentView* replacement = workspace::GetViewServices().CreateImageViewInPane(*pane, nullptr))
        pane->ReplaceView(cell, replacement, true, true);
}

void CSegment_Pinned::UpdateSliceOrder() {}

void CSegment_Pinned::SetPaneGrid(std::int32_t, std::int32_t, std::int32_t) {}

void CSegment_Pinned::AddMprSegment(CSegment*) {}

void CSegment_Pinned::RemoveMprSegment(CSegment*) {}

CSegment::ImagePtr CSegment_Pinned::FindSliceNearPlane(const zolib::Plane&, std::vector<ImagePtr>*) const
{
    return nullptr;
}

bool CSegment_Pinned::RefusesSynchronisation(std::int32_t) const
{
    return true;
}

std::int32_t CSegment_Pinned::GetImageCount() const
{
    if (!GetPinnedView())
        return 0;
    // The count is read under the set's lock.
    if (HasImageView())
        return static_cast<std::int32_t>(GetCurrentImageSetConst().GetCount());
    return PinnedViewAs<ISectionView>() ? 1 : 0;
}

std::int32_t CSegment_Pinned::GetColumnLength(std::int32_t column) const
{
    return HasImageView() ? CSegmentWithImageSet::GetColumnLength(column) : 0;
}

PackedPosition CSegment_Pinned::GetViewPosition(const ISegmentView* view) const
{
    if (!dynamic_cast<const ISegmentImageView*>(view))
        return PackedPosition::None();
    return CSegmentWithImageSet::GetViewPosition(view);
}

CSegment::ImagePtr CSegment_Pinned::GetImageAtPosition(PackedPosition position) const
{
    const ISegmentView* view = GetPinnedView();
    if (!view || (view->GetViewKind() & kPinnedImageSetKindBits) != kPinnedImageSetKindBits)
        return nullptr;
    if (position.column < 0 || position.column >= m_tableColumns || position.row < 0 || position.row >= m_tableRows)
        return nullptr;
    const std::int32_t index = GetImageIndexAt(position);
    return index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
}

bool CSegment_Pinned::GetImagePlaneAtPosition(PackedPosition, zolib::Plane&) const
{
    return false;
}

bool CSegment_Pinned::GetImagePlaneOfView(const ISegmentView*, zolib::Plane&) const
{
    return false;
}
