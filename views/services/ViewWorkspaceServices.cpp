#include "views/services/ViewWorkspaceServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWnd.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewSelection.h"
#include "views/image/CImageView.h"
#include "views/image/DPView.h"
#include "views/palette/CColorPaletteView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/CStandInCellView.h"
#include "workspace/panes/MultipleViewPaneCast.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>

namespace views {

namespace {

// The print composer's views have no view kind of their own among the segments' kinds.
constexpr std::int32_t kPrintCellViewKind = 0;

}

ISegmentView* ViewWorkspaceServices::CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings)
{
    // A pane of another type gives null here rather than an exception, because the cast is on a
    // pointer.
    auto* cells = dynamic_cast<CMultipleViewPane*>(&pane);
    if (cells == nullptr)
        return CStandInCellView::Create(pane, frames::ToKind(frames::ViewType::Image));
    // The leading :: selects the global function; without it the name would resolve to this
    // method, whose parameters differ.
    CBaseView* view = ::CreateImageViewInPane(cells, nullptr);
    // Settings are optional: with null the new view keeps what it was created with. When no view
    // could be made, this step is skipped and the null goes to the caller.
    if (view != nullptr && settings != nullptr)
        view->ApplySegmentSettings(*settings, false);
    return view;
}

ISegmentView* ViewWorkspaceServices::CreatePrintViewInPane(ISegmentPane& pane)
{
    auto* cells = dynamic_cast<CMultipleViewPane*>(&pane);
    if (cells == nullptr)
        return CStandInCellView::Create(pane, kPrintCellViewKind);
    return ::CreatePrintViewInPane(cells);
}

ISegmentView* ViewWorkspaceServices::AsSegmentView(IFrameView& view)
{
    // The address of a reference is returned, so callers get no null here, unlike from the two
    // pointer casts below.
    return &views::BaseViewOf(view);
}

IFrameView* ViewWorkspaceServices::AsFrameView(ISegmentView& view)
{
    // The cast goes through the concrete view class, so an ISegmentView that is not a CBaseView
    // gives null, which callers must check.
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

// Once the window has been destroyed the reference is dead, so callers must drop every pointer to
// the view before going on.
void ViewWorkspaceServices::DestroyView(ISegmentView& view)
{
    // A view made for a cell belongs to its window, so destroying the window deletes the view.
    // A view without a window has nothing to give up here.
    CWnd* window = view.GetWnd();
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->DestroyWindow();
}

std::unique_ptr<IColorPaletteView> ViewWorkspaceServices::CreateColorPaletteView(CMultipleViewPane& pane)
{
    return std::make_unique<CColorPaletteView>(&pane);
}

ImageSelection ViewWorkspaceServices::BuildImageSelection(std::int32_t,
                                                          const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                          const std::vector<utility::intrusive_ptr<odm::Image>>&)
{
    // Only the series goes into the selection: for a series with three images passed along, the
    // second argument is still empty.
    return ImageSelection(series, {});
}

utility::intrusive_ptr<odm::SeriesBase_C> ViewWorkspaceServices::GetViewSeriesObject(const ISegmentView& view,
                                                                                     bool askSegment)
{
    return workspace::SeriesOfContextOrSegment(view, askSegment);
}

bool ViewWorkspaceServices::HasCorrelationWithImage(const ISegmentView& view,
                                                    const utility::intrusive_ptr<odm::Image>& image)
{
    return workspace::FusionSideCorrelatesWith(view, image);
}

ImageSelection ViewWorkspaceServices::GetViewImageSelection(const ISegmentView&)
{
    return {};
}

ImageSelection ViewWorkspaceServices::GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view)
{
    // The views' own rule, as the frames ask it: the embedded working areas open over it. The
    // rule only reads the view, through getters that are not const in the view classes.
    const auto* base = dynamic_cast<const CBaseView*>(&view);
    // The views:: prefix is needed to reach the free function, since the plain name would find
    // this method. The cast to unsigned keeps the bits, so a purpose of -1 arrives as 4294967295.
    // A view that is not a CBaseView gets an empty selection.
    return base != nullptr
               ? views::GetVolumeSelectionForView(static_cast<std::uint32_t>(purpose), const_cast<CBaseView*>(base))
               : ImageSelection{};
}

workspace::ViewServices::SeriesKeyData ViewWorkspaceServices::GetDataForSeriesKey(const ISegmentView&,
                                                                                  const std::string&)
{
    return {};
}

std::int32_t ViewWorkspaceServices::GetViewMode(const ISegmentView&)
{
    return 0;
}

void ViewWorkspaceServices::SetViewMode(ISegmentView&, std::int32_t) {}

void RegisterViewWorkspaceServices()
{
    // Ownership of the instance passes to the workspace with the temporary unique_ptr.
    workspace::SetViewServices(std::make_unique<ViewWorkspaceServices>());
}

}
