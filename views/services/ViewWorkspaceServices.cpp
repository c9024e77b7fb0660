#include "views/services/ViewWorkspaceServices.h"

#include "platform/mfc/core/CWnd.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/image/DPView.h"
#include "views/services/SegmentSideOfView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>

namespace views {

namespace {

// The measurement of a thread that measures nothing: open, with empty sides.
class NoValueRatio : public IValueRatio {
public:
    [[nodiscard]] bool IsClosed() const override { return false; }
    [[nodiscard]] Side GetSide(int) const override { return {}; }
    void SetSide(const std::shared_ptr<IMeasuredRegion>&, ISegmentView*) override {}
};

}

IValueRatio& ViewWorkspaceServices::GetThreadValueRatio()
{
    thread_local NoValueRatio ratio;
    return ratio;
}

ISegmentView* ViewWorkspaceServices::CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings)
{
    auto* cells = dynamic_cast<CMultipleViewPane*>(&pane);
    if (cells == nullptr)
        return WorkspaceServices::CreateImageViewInPane(pane, settings);
    CBaseView* view = ::CreateImageViewInPane(cells, nullptr);
    if (view == nullptr)
        return nullptr;
    SegmentSideOfView& side = SegmentSideOfView::Of(*view);
    if (settings != nullptr)
        side.ApplyViewSettings(*settings, false);
    return &side;
}

ISegmentView* ViewWorkspaceServices::CreatePrintViewInPane(ISegmentPane& pane)
{
    auto* cells = dynamic_cast<CMultipleViewPane*>(&pane);
    if (cells == nullptr)
        return WorkspaceServices::CreatePrintViewInPane(pane);
    CBaseView* view = ::CreatePrintViewInPane(cells);
    return view != nullptr ? &SegmentSideOfView::Of(*view) : nullptr;
}

ISegmentView* ViewWorkspaceServices::AsSegmentView(IFrameView& view)
{
    return &SegmentSideOfView::Of(BaseViewOf(view));
}

IFrameView* ViewWorkspaceServices::AsFrameView(ISegmentView& view)
{
    return SegmentSideOfView::ViewOf(view);
}

CBaseView* ViewWorkspaceServices::AsBaseView(ISegmentView& view)
{
    return SegmentSideOfView::ViewOf(view);
}

ISegmentPane* ViewWorkspaceServices::AsSegmentPane(CMultipleViewPane& pane)
{
    return &pane;
}

CMultipleViewPane* ViewWorkspaceServices::AsMultipleViewPane(ISegmentPane& pane)
{
    return dynamic_cast<CMultipleViewPane*>(&pane);
}

void ViewWorkspaceServices::DestroyView(ISegmentView& view)
{
    // A view made for a cell belongs to its window, so destroying the window deletes the view,
    // which forgets its side as it goes. A view without a window has nothing to give up here.
    CWnd* window = view.GetWnd();
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        (void)window->DestroyWindow();
}

void RegisterViewWorkspaceServices()
{
    WorkspaceServices::Register(std::make_shared<ViewWorkspaceServices>());
}

}
