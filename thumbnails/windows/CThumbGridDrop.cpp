// The release of a grid's left button: the drop of the pressed item on a view, a film cell or a
// waveform working area, the Shift range, and the click that opens the item.
#include "thumbnails/windows/CThumbGrid.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/DicomDump.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/WaitCursor.h"
#include "settings/GeneralSwitchSettings.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/neighbours/PrintExport.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewMouseHooks.h"
#include "views/image/DPView.h"
#include "workspace/neighbours/SectionVolume.h"
#include "workspace/neighbours/ThumbnailDrops.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>

namespace {

// The embedded working areas the drop tells apart.
constexpr std::int32_t kManualRegistrationArea = 2;
constexpr std::int32_t kWaveformArea = 5;

// The pane that holds the view, when it is one of the working areas' panes.
CMultipleViewPane* PaneOf(ISegmentView& view)
{
    // A view without a pane and a pane of another class both come back null, so one test at the
    // caller covers both.
    return dynamic_cast<CMultipleViewPane*>(view.GetPane());
}
}

// Handles the release over a waveform working area and tells OnLButtonUp whether the release is
// used up. False means nothing was touched, and OnLButtonUp then goes on to DropOnView with the
// same point.
bool CThumbGrid::DropOnWaveformArea(POINT screenPoint)
{
    CBaseView* view = FindViewAtPoint(screenPoint);
    if (view == nullptr || !m_dragItem)
        return false;
    CMultipleViewPane* pane = PaneOf(*view);
    if (pane == nullptr)
        return false;
    workspace::ThumbnailDropServices& drops = workspace::GetThumbnailDropServices();
    if (drops.GetOwnerEmbeddedAreaKind(*pane) != kWaveformArea)
        return false;
    // A dragged waveform, report or other object leaves the area open and falls through to the
    // ordinary drop.
    const std::int32_t type = m_dragItem->GetType();
    if (type == DragThumbItem::kWaveform || type == DragThumbItem::kReport || type == DragThumbItem::kOtherObject)
        return false;
    // The close destroys the area's panes and views: only the view it gives back is used after.
    if (ISegmentView* selected = drops.CloseOwnerEmbeddedArea(*pane); selected != nullptr) {
        if (CMultipleViewPane* selectedPane = PaneOf(*selected); selectedPane != nullptr)
            selectedPane->OnThumbnailDropped(selected);
        SendToFramePalettes(CThumbnailPaletteWnd::kClearOtherSelectionsMessage);
    }
    // True even when the close gave back no view: the pane found at this point may be gone, so the
    // caller must not try a second drop there.
    return true;
}

// Outside a print frame the pane is handed only the view: the item travels in Global_C, where
// OnLButtonDown put it, so the payload must stay set until this returns. In a print frame the
// selected thumbnails go to the print composer instead.
void CThumbGrid::DropOnView(POINT screenPoint)
{
    CBaseView* found = FindViewAtPoint(screenPoint);
    if (!m_printFrame) {
        // Only a pressed item was put in the drag payload.
        if (found != nullptr && m_dragItem) {
            // A view hosted by another stands for its host, so the drop goes to the host's pane.
            ISegmentView* view = found->GetHostView() != nullptr ? found->GetHostView() : found;
            if (CMultipleViewPane* pane = PaneOf(*view); pane != nullptr)
                pane->OnThumbnailDropped(view);
        }
        SendToFramePalettes(CThumbnailPaletteWnd::kClearOtherSelectionsMessage);
        return;
    }
    // A film takes the drop only on a DPView and only for an item that gives a slice; the cast
    // also yields null when no view was found.
    if (dynamic_cast<DPView*>(found) == nullptr || !m_dragItem || m_dragItem->ToVirtualSlice().IsEmpty() ||
        m_frame == nullptr)
        return;
    // The composer is given the frame and not the item, so a drag with nothing selected first
    // selects the pressed item. An existing selection is used as it stands, even when the pressed
    // item is not in it.
    if (GetSelectedCount() == 0 && m_pressedItem >= 0 && m_pressedItem < GetItemCount()) {
        m_selected[static_cast<std::size_t>(m_pressedItem)] = true;
        m_anchor = m_pressedItem;
    }
    print::GetPrintComposer().AddSelectedThumbnails(*m_frame);
}

void CThumbGrid::OpenItem(const CThumbItemInfo& item)
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (frame == nullptr)
        return;
    workspace::ThumbnailDropServices& drops = workspace::GetThumbnailDropServices();
    const bool printFrame = frame->GetFrameKind() == frames::kDicomPrintFrameKind;
    // In a print frame no view is looked up, so the cases that need one do nothing there, while
    // those that ask only for the frame still run.
    IFrameView* active = printFrame ? nullptr : frame->GetActiveView();
    ISegmentView* view = active != nullptr ? workspace::SegmentViewOf(*active) : nullptr;
    const ThumbObject& object = item.GetObject();
    switch (object.GetType()) {
    case ThumbObjectType::MPR:
        drops.OpenMPR(*frame, item.GetMPR());
        break;
    case ThumbObjectType::Image: {
        const utility::intrusive_ptr<odm::Image> image = object.GetImage();
        if (image != nullptr && image->IsVideoEncoded()) {
            const platform::WaitCursor wait;
            (void)print::GetPrintComposer().PlayImageVideo(image, frame);
        } else if (view != nullptr && image != nullptr) {
            if (CWnd* window = view->GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
                window->SetFocus();
            drops.ShowImageInView(*frame, *view, image, 0, true);
        }
        break;
    }
    case ThumbObjectType::VirtualImage:
        if (view != nullptr)
            drops.DisplayImage(*frame, *view, object.GetVirtualImage(), item.GetSeries());
        break;
    case ThumbObjectType::Kos: {
        const odm::VirtualSlice slice = item.ToVirtualSlice();
        if (view == nullptr || slice.IsEmpty())
            break;
        const utility::intrusive_ptr<odm::SeriesBase_C> series = item.GetSeries();
        // With an image the key object selection is shown at this slice; otherwise the virtual
        // image is shown, and an item with neither opens nothing.
        if (object.GetImage() != nullptr)
            drops.ShowSelectionInView(*frame, *view, object.GetKeyObjectSelection(),
                                      series ? series->GetStudy() : nullptr, slice);
        else if (const auto virtualImage = object.GetVirtualImage(); virtualImage != nullptr)
            drops.DisplayImage(*frame, *view, virtualImage, series);
        break;
    }
    case ThumbObjectType::OtherObject:
        if (const auto dicomObject = object.GetDicomObject(); dicomObject != nullptr && drops.IsMainFrame(*frame))
            GetDicomDumpServices().ShowForObject(dicomObject, frame, false);
        break;
    case ThumbObjectType::Waveform:
        if (drops.IsMainFrame(*frame))
            drops.OpenSeries(*frame, object.GetWaveform());
        break;
    default:
        break;
    }
}

void CThumbGrid::OnLButtonUp(UINT flags, CPoint point)
{
    // What the release opens or drops may make the palettes rebuild their grids.
    const utility::intrusive_ptr<CThumbGrid> keep(this);
    RECT button{};
    // Tested before the capture is released: that sends WM_CAPTURECHANGED, and OnCaptureChanged
    // clears m_buttonPressed. The press must have begun on the button too.
    if (!CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty() && m_buttonPressed && CRect(button).PtInRect(point)) {
        ::ReleaseCapture();
        Default();
        m_buttonHot = true;
        m_buttonPressed = false;
        Invalidate(true);
        ShowDisplayItemsMenu();
        return;
    }
    ::ReleaseCapture();
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // Taken before any drop or opening, so the band test at the end knows the window the button
    // was released over.
    const HWND under = ::WindowFromPoint(screen);
    Global_C& state = Global_C::Instance();
    if (DropOnWaveformArea(screen)) {
        m_pressedItem = -1;
        m_dragItem.reset();
        state.ClearDragData();
        Default();
        return;
    }
    DropOnView(screen);

    bool commitBand = true;
    const int count = GetItemCount();
    if (m_bandAllowed && (flags & MK_SHIFT) != 0) {
        if (const int hit = HitTest(point); hit >= 0 && hit < count) {
            // The anchor may name an item of an earlier list; the range never leaves these items.
            const int anchor = std::clamp(m_anchor, 0, count - 1);
            m_bandItem = hit;
            // With anchor 3 and a hit on 7, items 3 to 7 are added and 7 becomes the anchor;
            // nothing outside the range is deselected.
            for (int item = std::min(anchor, hit); item <= std::max(anchor, hit); ++item)
                m_selected[static_cast<std::size_t>(item)] = true;
            m_anchor = hit;
            // After Ctrl+Shift the press has also started a band, and committing it would toggle
            // the pressed item off again.
            commitBand = false;
        }
        Invalidate(false);
    } else if (m_pressedItem >= 0 && m_pressedItem < count && HitTest(point) == m_pressedItem &&
               Settings::GetSelectSliceByClick() && (flags & MK_CONTROL) == 0) {
        if (!m_printFrame)
            ApplySelection(false, false);
        // Copied, because opening may rebuild the list and a reference into m_items would dangle.
        const CThumbItemInfo item = m_items[static_cast<std::size_t>(m_pressedItem)];
        OpenItem(item);
    }
    // A Ctrl press, or a press in a print frame, left a band of no size, whose commit toggles the
    // pressed item. After a drag to another window the selection stays as it was.
    if (m_bandAllowed && commitBand && under == m_hWnd)
        EndBandSelection(true);
    m_pressedItem = -1;
    m_dragItem.reset();
    state.ClearDragData();
    Default();
}

// OnMouseMove picks the drag cursor by this answer; OnLButtonUp does not ask it, so a change in
// what can be dropped concerns both paths.
bool CThumbGrid::CanDropAt(POINT point) const
{
    const DragThumbItem* dragged = m_dragItem.get();
    if (dragged && (dragged->GetType() == DragThumbItem::kReport || dragged->GetType() == DragThumbItem::kOtherObject))
        return false;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    CBaseView* view = FindViewAtPoint(screen);
    if (view == nullptr)
        return false;
    CSegment* segment = view->GetSegment();
    if (segment == nullptr)
        return dynamic_cast<DPView*>(view) != nullptr;
    if (!segment->IsLinkedPair())
        return true;
    workspace::ThumbnailDropServices& drops = workspace::GetThumbnailDropServices();
    const std::int32_t kind = drops.GetEmbeddedAreaKindOfView(*view);
    if (kind == 0 || !dragged)
        return false;
    if (kind == kWaveformArea)
        return true;
    // An MPR is accepted before the registration area is ruled out, so the order of these two
    // tests matters.
    if (dragged->GetType() == DragThumbItem::kMPR)
        return true;
    if (kind == kManualRegistrationArea)
        return false;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = dragged->GetSeries();
    if (!series)
        return false;
    // A series with only virtual images is accepted here; any other must pass the section volume
    // test below.
    if (series->GetImageCount() == 0 && series->HasVirtualImages())
        return true;
    return workspace::SeriesFormsSectionVolume(series);
}
