// The frames' keep-orthogonal commands answered by the linker of the view's section views.
#include "workspace/WorkspaceWorkingAreaServices.h"

#include "workspace/ISectionView.h"
#include "workspace/ISegmentView.h"
#include "workspace/WorkspaceServices.h"
#include "workspace/embedded/COrthogonaler.h"

namespace {

// The linker the view is a member of, or null.
[[nodiscard]] COrthogonaler* LinkerOfView(CBaseView& view)
{
    const auto* section = dynamic_cast<const ISectionView*>(WorkspaceServices::SegmentViewOf(view));
    return section != nullptr ? section->GetOrthogonalGroup() : nullptr;
}

}

bool WorkspaceWorkingAreaServices::HasOrthogonalLink(CBaseView& view)
{
    return LinkerOfView(view) != nullptr;
}

bool WorkspaceWorkingAreaServices::IsKeepOrthogonal(CBaseView& view)
{
    const COrthogonaler* linker = LinkerOfView(view);
    return linker != nullptr && linker->IsKeepOrthogonal();
}

void WorkspaceWorkingAreaServices::SetKeepOrthogonal(CBaseView& view, bool keep)
{
    if (COrthogonaler* linker = LinkerOfView(view))
        linker->SetKeepOrthogonal(keep);
}
