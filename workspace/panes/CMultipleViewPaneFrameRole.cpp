// What the frames ask of a pane. The frames name a view by its view object and the cells hold the
// segments' side of it: the workspace services bridge the two.
#include "workspace/panes/CMultipleViewPane.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <optional>

namespace {

// Null stays null in both directions, so callers can pass on a lookup result unchecked and test
// only what comes back.
ISegmentView* SegmentSideOf(IFrameView* view)
{
    return view != nullptr ? workspace::SegmentViewOf(*view) : nullptr;
}

IFrameView* FrameSideOf(ISegmentView* view)
{
    return view != nullptr ? workspace::GetViewServices().AsFrameView(*view) : nullptr;
}

}

IFrameView* CMultipleViewPane::GetCellView(std::int32_t index) const
{
    return FrameSideOf(GetView(index));
}

IFrameView* CMultipleViewPane::GetSelectedCellView() const
{
    return FrameSideOf(GetSelectedView());
}

std::vector<IFrameView*> CMultipleViewPane::GetCellViews() const
{
    std::vector<IFrameView*> views;
    // Views without a frame side are not filtered out: the result has one entry for each view
    // GetViews returns, in the same order, and an entry may be null.
    for (ISegmentView* view : GetViews(false, false))
        views.push_back(FrameSideOf(view));
    return views;
}

void CMultipleViewPane::ReplaceCellView(std::int32_t cell, IFrameView* view, bool /*redraw*/, bool destroyOld)
{
    // A view without a segment side leaves the cell as it is. The redraw wish is ignored, as
    // ReplaceView is given a fixed true for its last argument.
    ISegmentView* segmentView = SegmentSideOf(view);
    if (segmentView == nullptr)
        return;
    ReplaceView(cell, segmentView, destroyOld, true);
}

// ClearViewsForUID compares the UID with series UIDs as well as study UIDs, so a series UID passed
// here clears the views showing that series.
void CMultipleViewPane::ReleaseStudy(const std::string& studyInstanceUid)
{
    // An empty UID lets go of every study.
    ClearViewsForUID(studyInstanceUid.empty() ? std::nullopt : std::optional<std::string>(studyInstanceUid));
}

bool CMultipleViewPane::ShowImageInView(IFrameView& view, const utility::intrusive_ptr<odm::Image>& image)
{
    ISegmentView* segmentView = SegmentSideOf(&view);
    if (segmentView == nullptr)
        return false;
    return ShowObjectInView(segmentView, image, 0, false, true);
}

// The series is represented by its first image; a null series or one without a first image changes
// nothing.
void CMultipleViewPane::ShowObjectInView(IFrameView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                         UINT /*flags*/)
{
    ISegmentView* segmentView = SegmentSideOf(&view);
    const utility::intrusive_ptr<odm::Image> first = series ? series->GetFirstImage() : nullptr;
    // The ISegmentView pointer selects the other overload, so this does not call itself.
    if (segmentView != nullptr && first)
        (void)ShowObjectInView(segmentView, first, 0, false, true);
}

CWnd* CMultipleViewPane::GetPaneWindow()
{
    // The object can exist without a window, and callers then get null instead of a CWnd they
    // cannot use.
    return GetSafeHwnd() != nullptr ? this : nullptr;
}

void CMultipleViewPane::ShowMarker(std::uint32_t kind, const std::wstring& text)
{
    // The kind is passed on as the overlay's colour value, so 0x000000FF means red in COLORREF
    // order.
    ShowPaneOverlay(static_cast<COLORREF>(kind), text.c_str());
}

std::wstring CMultipleViewPane::GetSynchronisationIndicatorText() const
{
    // The text counts only while the overlay is shown; otherwise the answer is empty, whatever
    // GetOverlayText would return.
    return IsOverlayShown() ? GetOverlayText() : std::wstring();
}

IFrameWorkingArea* CMultipleViewPane::GetFrameWorkingArea() const
{
    return m_workingArea;
}

IFrameSegment* CMultipleViewPane::GetFrameSegment() const
{
    return m_segment;
}

CEmbeddedWorkingAreaGenericOwner* CMultipleViewPane::GetEmbeddedWorkingAreaOwner() const
{
    // The owner is reached through the working area here, whereas the drop services cast the
    // pane's owner frame.
    return CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(m_workingArea);
}
