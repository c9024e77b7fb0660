// Which class the pinned segment's view is.
#include "workspace/segments/CSegment_Pinned.h"

#include "frames/neighbours/ViewTypes.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

ISegmentView* CSegment_Pinned::GetPinnedView() const
{
    return m_viewGrid.empty() ? nullptr : m_viewGrid.begin()->first;
}

bool CSegment_Pinned::HasImageView() const
{
    return PinnedViewAs<ISegmentImageView>() != nullptr;
}

bool CSegment_Pinned::HasPlainImageViewKind() const
{
    const ISegmentView* view = GetPinnedView();
    return view != nullptr && (frames::ToViewType(view->GetViewKind()) == frames::ViewType::Image ||
                               frames::ToViewType(view->GetViewKind()) == frames::ViewType::ExportedImage);
}
