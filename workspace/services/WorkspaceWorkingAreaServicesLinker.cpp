// The frames' keep-orthogonal commands answered by the linker of the view's section views.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/embedded/COrthogonaler.h"

namespace {

// The linker the view is a member of, or null.
COrthogonaler* LinkerOfView(IFrameView& view)
{
    const auto* section = dynamic_cast<const ISectionView*>(workspace::SegmentViewOf(view));
    return section != nullptr ? section->GetOrthogonalGroup() : nullptr;
}

}

bool WorkspaceWorkingAreaServices::HasOrthogonalLink(IFrameView& view)
{
    return LinkerOfView(view) != nullptr;
}

bool WorkspaceWorkingAreaServices::IsKeepOrthogonal(IFrameView& view)
{
    const COrthogonaler* linker = LinkerOfView(view);
    return linker != nullptr && linker->IsKeepOrthogonal();
}

void WorkspaceWorkingAreaServices::SetKeepOrthogonal(IFrameView& view, bool keep)
{
    if (COrthogonaler* linker = LinkerOfView(view))
        linker->SetKeepOrthogonal(keep);
}
