#include "workspace/panes/CellViewFactory.h"

#include "frames/neighbours/ViewTypes.h"
#include "workspace/panes/CStandInCellView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"

#include <memory>

namespace {

// The print composer's views have no view kind of their own among the segments' kinds.
constexpr std::int32_t kStandInPrintViewKind = 0;

}

ISegmentView* WorkspaceServices::CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*)
{
    return CStandInCellView::Create(pane, frames::ToKind(frames::ViewType::Image));
}

ISegmentView* WorkspaceServices::CreatePrintViewInPane(ISegmentPane& pane)
{
    return CStandInCellView::Create(pane, kStandInPrintViewKind);
}

ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings)
{
    // The local shared pointer keeps the services alive until the view is made, even if they are
    // unregistered during the call.
    if (const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get())
        return services->CreateImageViewInPane(pane, settings);
    return CStandInCellView::Create(pane, frames::ToKind(frames::ViewType::Image));
}

ISegmentView* CreatePrintViewInPane(ISegmentPane& pane)
{
    if (const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get())
        return services->CreatePrintViewInPane(pane);
    return CStandInCellView::Create(pane, kStandInPrintViewKind);
}
