#include "views/services/ViewWorkspaceServices.h"

#include "platform/mfc/core/CWnd.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/image/DPView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/MultipleViewPaneCast.h"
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
    if (view != nullptr && settings != nullptr)
        view->ApplySegmentSettings(*settings, false);
    return view;
}

ISegmentView* ViewWorkspaceServices::CreatePrintViewInPane(ISegmentPane& pane)
{
    auto* cells = dynamic_cast<CMultipleViewPane*>(&pane);
    if (cells == nullptr)
        return WorkspaceServices::CreatePrintViewInPane(pane);
    return ::CreatePrintViewInPane(cells);
}

ISegmentView* ViewWorkspaceServices::AsSegmentView(IFrameView& view)
{
    return &views::BaseViewOf(view);
}

IFrameView* ViewWorkspaceServices::AsFrameView(ISegmentView& view)
{
    return dynamic_cast<CBaseView*>(&view);
}

CBaseView* ViewWorkspaceServices::AsBaseView(ISegmentView& view)
{
    return dynamic_cast<CBaseView*>(&view);
}

ISegmentPane* ViewWorkspaceServices::AsSegmentPane(IFramePane& pane)
{
    return &ToMultipleViewPane(pane);
}

IFramePane* ViewWorkspaceServices::AsFramePane(ISegmentPane& pane)
{
    return dynamic_cast<CMultipleViewPane*>(&pane);
}

void ViewWorkspaceServices::DestroyView(ISegmentView& view)
{
    // A view made for a cell belongs to its window, so destroying the window deletes the view.
    // A view without a window has nothing to give up here.
    CWnd* window = view.GetWnd();
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        (void)window->DestroyWindow();
}

void RegisterViewWorkspaceServices()
{
    WorkspaceServices::Register(std::make_shared<ViewWorkspaceServices>());
}

}
