#include "views/services/SegmentSideOfView.h"

#include "app/core/CViewContext.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualSlice.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageSelection.h"
#include "views/image/CImageView.h"
#include "views/services/SegmentSideOfImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace views {

namespace {

// The sides of the live views. Segments of other threads may look a view's side up, so the
// table has a lock; a side itself is used on its view's thread.
struct SideTable {
    std::mutex lock; // Guards sides.
    std::unordered_map<const CBaseView*, std::unique_ptr<SegmentSideOfView>> sides;
};

// An image view's side answers for its image-view part too.
std::unique_ptr<SegmentSideOfView> MakeSideOf(CBaseView& view)
{
    if (auto* imageView = dynamic_cast<CImageView*>(&view))
        return std::make_unique<SegmentSideOfImageView>(*imageView);
    return std::make_unique<SegmentSideOfView>(view);
}

// Never destroyed: a view that goes while the program's static objects go still forgets its side.
SideTable& Sides()
{
    static SideTable* const table = new SideTable;
    return *table;
}

// Zoom and pan back to the fitted picture: the zoom a bag without zoom gives, then the bitmap
// view's own reset of its pan.
void FitToWindow(CBaseView& view)
{
    view.SetZoom(view.GetZoomFactor());
    if (auto* bitmap = dynamic_cast<CBitmapView*>(&view))
        bitmap->ResetZoomPan();
    view.SetZoomAndPanMark(false);
}

}

// The view's on-demand loading element as a segment drives it.
class SegmentSideOfView::Loader : public ISegmentViewLoader {
public:
    explicit Loader(CBaseView& view) : m_view(view) {}
    void ReportIdle() override { m_view.GetOnDemandLoader().Reset(); }
    void Refresh() override { m_view.GetOnDemandLoader().Update(false); }

private:
    CBaseView& m_view; // The side that holds the loader goes with the view.
};

SegmentSideOfView::SegmentSideOfView(CBaseView& view) : m_view(view) {}

SegmentSideOfView::~SegmentSideOfView() = default;

SegmentSideOfView& SegmentSideOfView::Of(CBaseView& view)
{
    SideTable& table = Sides();
    const std::lock_guard guard(table.lock);
    std::unique_ptr<SegmentSideOfView>& side = table.sides[&view];
    if (!side)
        side = MakeSideOf(view);
    return *side;
}

SegmentSideOfView* SegmentSideOfView::Find(const CBaseView* view)
{
    SideTable& table = Sides();
    const std::lock_guard guard(table.lock);
    const auto found = table.sides.find(view);
    return found != table.sides.end() ? found->second.get() : nullptr;
}

CBaseView* SegmentSideOfView::ViewOf(const ISegmentView& side)
{
    const auto* ours = dynamic_cast<const SegmentSideOfView*>(&side);
    return ours != nullptr ? &ours->m_view : nullptr;
}

void SegmentSideOfView::Forget(const CBaseView& view)
{
    std::unique_ptr<SegmentSideOfView> gone;
    {
        SideTable& table = Sides();
        const std::lock_guard guard(table.lock);
        const auto found = table.sides.find(&view);
        if (found == table.sides.end())
            return;
        gone = std::move(found->second);
        table.sides.erase(found);
    }
    // The side goes here, outside the lock.
}

ISegmentPane* SegmentSideOfView::GetPane() const
{
    return m_view.GetPane();
}

PinState SegmentSideOfView::GetPinState() const
{
    return m_view.GetPinState();
}

bool SegmentSideOfView::IsSelectedInPane() const
{
    return m_view.IsSelectedInPane();
}

std::int32_t SegmentSideOfView::GetViewKind() const
{
    return static_cast<std::int32_t>(m_view.GetViewType());
}

bool SegmentSideOfView::IsEmpty() const
{
    return m_view.IsEmpty();
}

bool SegmentSideOfView::HasWindow() const
{
    return m_view.GetSafeHwnd() != nullptr;
}

bool SegmentSideOfView::IsVisible() const
{
    return m_view.GetSafeHwnd() != nullptr && m_view.IsWindowVisible();
}

void SegmentSideOfView::Invalidate()
{
    m_view.Invalidate(FALSE);
}

void SegmentSideOfView::CopyCutLineState(const ISegmentView& other)
{
    m_view.CopyCutLineState(ViewOf(other));
}

CSegment* SegmentSideOfView::GetSegment() const
{
    return m_view.GetSegment();
}

void SegmentSideOfView::SetPinState(PinState state, CSegment* pinnedSegment)
{
    (void)m_view.SetPinState(state, pinnedSegment);
}

void SegmentSideOfView::ApplyViewSettings(const ImageData::ViewSettings& settings, bool fit)
{
    using ImageData::ViewSettings;
    // What is set applies; what is absent stays. The view's own reset of unset items would also
    // reset what the bag leaves absent, so the reset zoom, pan and invert return to their
    // defaults here (the view resets a reset preset itself).
    m_view.ApplyViewSettings(&settings, false);
    if (settings.resetAll)
        return;
    // A bitmap view takes zoom and pan together when the bag holds both; otherwise a fitted
    // apply (and a reset zoom or pan) fits the image to the window.
    const bool holdsZoomAndPan = settings.zoomState == ViewSettings::kSet && settings.panState == ViewSettings::kSet;
    const bool zoomReset = settings.zoomState == ViewSettings::kReset || settings.panState == ViewSettings::kReset;
    if (auto* bitmap = dynamic_cast<CBitmapView*>(&m_view); bitmap != nullptr && holdsZoomAndPan)
        bitmap->SetZoomAndPan(settings.zoom, settings.panX, settings.panY);
    else if (zoomReset || (fit && !holdsZoomAndPan))
        FitToWindow(m_view);
    if (settings.invertedState == ViewSettings::kReset) {
        m_view.SetInvert(m_view.GetDefaultInvert(), false);
        m_view.SetInvertMark(false);
    }
}

void SegmentSideOfView::ClearSettingMarks(std::uint32_t bits)
{
    m_view.ClearModified(SwapPanAndZoomMarks(bits));
}

void SegmentSideOfView::MarkSettingsSet(std::uint32_t bits)
{
    m_view.MarkModified(SwapPanAndZoomMarks(bits));
}

void SegmentSideOfView::ClearChangedMarks(std::uint32_t bits)
{
    m_view.ClearChanged(SwapPanAndZoomMarks(bits));
}

void SegmentSideOfView::MarkSettingsChanged(std::uint32_t bits)
{
    m_view.MarkChanged(SwapPanAndZoomMarks(bits));
}

void SegmentSideOfView::ResetDisplayParts(std::uint32_t flags)
{
    // The parts the segment reset are no longer the view's own, nor changes to carry over.
    m_view.ClearModified(SwapPanAndZoomMarks(flags));
}

void SegmentSideOfView::Redraw(std::uint32_t flags)
{
    (void)m_view.RedrawWindow(nullptr, nullptr, flags);
}

std::int32_t SegmentSideOfView::GetOrientation() const
{
    // The code a segment keeps per view is the view's alignment code (rotation bits 0 to 2,
    // flip bits 4 to 6 in the segment's terms).
    return static_cast<std::int32_t>(m_view.GetAlignmentCode());
}

void SegmentSideOfView::SetOrientation(std::int32_t code, bool redraw)
{
    // The segment hands the code to each of its views itself.
    m_view.SetOrientationBits(static_cast<std::uint32_t>(code), false);
    if (redraw)
        m_view.Invalidate(FALSE);
}

void SegmentSideOfView::ShowVirtualSlice(const odm::VirtualSlice& slice, PackedPosition, std::uint32_t)
{
    // The owner of what the view loads is the series its segment shows.
    CSegment* segment = m_view.GetSegment();
    m_view.ShowVirtualSlice(slice, segment != nullptr ? segment->GetSeries() : nullptr, false);
}

ISegmentViewLoader* SegmentSideOfView::GetOnDemandLoader()
{
    if (!m_loader)
        m_loader = std::make_unique<Loader>(m_view);
    return m_loader.get();
}

bool SegmentSideOfView::GetZoomAndPan(double& zoom, double& panX, double& panY) const
{
    auto* bitmap = dynamic_cast<CBitmapView*>(&m_view);
    if (bitmap == nullptr)
        return false;
    bitmap->GetZoomAndPan(zoom, panX, panY);
    return true;
}

void SegmentSideOfView::SetInverted(bool inverted)
{
    m_view.SetInvert(inverted, false);
}

void SegmentSideOfView::ResetWindowLevel()
{
    m_view.ResetWindowLevel();
    m_view.ClearModified(CBaseView::kMarkWindowLevel);
}

void SegmentSideOfView::MarkFullReset(bool on)
{
    m_view.SetAllMark(on);
}

void SegmentSideOfView::MarkWindowLevel(bool on)
{
    m_view.SetWindowLevelMark(on);
}

void SegmentSideOfView::MarkInvert(bool on)
{
    m_view.SetInvertMark(on);
}

void SegmentSideOfView::MarkZoomAndPan(bool on)
{
    m_view.SetZoomAndPanMark(on);
}

std::int32_t SegmentSideOfView::GetZoomMode() const
{
    return m_view.GetZoomMode();
}

CWnd* SegmentSideOfView::GetWnd() const
{
    return &m_view;
}

void SegmentSideOfView::SetPane(ISegmentPane* pane)
{
    // Only a multiple-view pane holds views of the view folders.
    m_view.SetPane(dynamic_cast<CMultipleViewPane*>(pane));
}

void SegmentSideOfView::OnActivate()
{
    m_view.OnActivate();
}

void SegmentSideOfView::OnDeactivate()
{
    m_view.OnDeactivate();
}

void SegmentSideOfView::CopyViewValues(const ISegmentView& other)
{
    if (const CBaseView* from = ViewOf(other); from != nullptr && from != &m_view)
        m_view.CopyInputState(*from);
}

void SegmentSideOfView::SetLayoutSegment(std::int32_t id, std::int32_t group)
{
    m_layoutId = id;
    m_layoutGroup = group;
}

bool SegmentSideOfView::CanShowSelection(const ImageSelection& selection) const
{
    return m_view.CanShowSelection(CImageSelection(selection));
}

void SegmentSideOfView::OnSettingsChanged()
{
    m_view.Invalidate(FALSE);
    m_view.NotifyViewChanged();
}

ImageData::Graph* SegmentSideOfView::GetImageGraph() const
{
    auto* bitmap = dynamic_cast<CBitmapView*>(&m_view);
    return bitmap != nullptr ? bitmap->GetGraph(false) : nullptr;
}

utility::intrusive_ptr<odm::Image> SegmentSideOfView::GetCurrentImage() const
{
    auto* context = dynamic_cast<CViewContext*>(&m_view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> SegmentSideOfView::GetSeriesObject() const
{
    auto* context = dynamic_cast<CViewContext*>(&m_view);
    if (context == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::Series> series = context->GetCurrentSeries();
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
}

}
