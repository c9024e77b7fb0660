/*
 * Connects the frames' palette and drop interfaces to the thumbnails' own classes. Registration
 * installs one service object for each, and later palette calls arrive here with the palette they
 * concern. PaletteServices declares no state of its own: what changes lives in the palette passed
 * in, and most methods hand on a single call. Ownership is the part to watch, since a palette
 * leaves CreatePalette as a raw pointer but travels to the tools page and back in an owning
 * handle.
 */
#include "thumbnails/ThumbnailServices.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/window/InputFunctions.h"
#include "thumbnails/DropServices.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/DescribeDragItem.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <memory>
#include <utility>

namespace thumbnails {

// Both setters receive the service objects by unique_ptr, so nothing here keeps or frees them.
void RegisterThumbnailServices()
{
    SetThumbnailPaletteServices(std::make_unique<PaletteServices>());
    workspace::SetThumbnailDropServices(std::make_unique<DropServices>());
}

void PaletteServices::Resort(CThumbnailPaletteWnd& palette)
{
    palette.SortStudies();
}

void PaletteServices::RefreshBlocks(CThumbnailPaletteWnd& palette)
{
    palette.ResortSeries();
}

void PaletteServices::ApplyDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value)
{
    // The value selects the images mode, while the second display value selects the display mode;
    // the two are easy to swap. The cast keeps an int's worth of the value, so 2 arrives as 2.
    palette.SetImagesMode(static_cast<int>(value));
}

void PaletteServices::InvalidateFrom(CThumbnailPaletteWnd& palette, int block)
{
    palette.InvalidateFrom(block);
    // The palette is told of the change even without a window, but drawing needs one.
    // RDW_UPDATENOW has the repaint done before the call returns instead of at a later WM_PAINT.
    if (palette.m_hWnd != nullptr)
        palette.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void PaletteServices::ApplySecondDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value)
{
    palette.SetDisplayMode(static_cast<int>(value));
}

void PaletteServices::RemoveStudy(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid)
{
    palette.RemoveStudy(studyInstanceUid);
}

void PaletteServices::RefreshSeriesGrid(CThumbnailPaletteWnd& palette,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    CThumbnailPaletteWnd::RecordPtr record;
    if (series != nullptr) {
        // The record starts from the study and is then given the series, so the series' study has
        // to be a Study_C.
        record = new CThumbGridInfo(utility::downcast<Study_C>(series->GetStudy()), CThumbGridInfo::kSeriesGrid,
                                    CThumbGridInfo::kNoSubKind);
        record->SetSeries(series);
    }
    // A null series still reaches the palette, as a null record.
    palette.ShowObject(record, true, true, -1);
}

DroppedThumbItem PaletteServices::DescribeDragItem(const DragThumbItem& item)
{
    // The qualifier is needed: the bare name would find this method first, and it would call
    // itself without end.
    return thumbnails::DescribeDragItem(item);
}

void PaletteServices::UpdateStudies(CThumbnailPaletteWnd& palette, bool reveal)
{
    palette.UpdateStudies(reveal);
}

void PaletteServices::ShowSignatureObject(CThumbnailPaletteWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&) {}

CThumbnailPaletteWnd* PaletteServices::CreatePalette(CWnd& parent, bool asMain)
{
    auto palette = std::make_unique<CThumbnailPaletteWnd>(asMain);
    // When creation fails, the unique_ptr deletes the palette on return and the caller gets null.
    if (!palette->Create(&parent))
        return nullptr;
    // From here the caller owns the palette; DeletePalette is the matching way to destroy it.
    return palette.release();
}

void PaletteServices::DeletePalette(CThumbnailPaletteWnd* palette)
{
    delete palette;
}

CWnd* PaletteServices::GetWindowOf(CThumbnailPaletteWnd& palette)
{
    return &palette;
}

bool PaletteServices::IsVertical(CThumbnailPaletteWnd& palette)
{
    return palette.m_vertical;
}

void PaletteServices::SetVertical(CThumbnailPaletteWnd& palette, bool vertical)
{
    palette.SetVertical(vertical);
}

SIZE PaletteServices::GetBlockFrameSize(CThumbnailPaletteWnd& palette)
{
    return palette.GetTabStripSize();
}

CAccessibleChild* PaletteServices::GetAccessiblePart(CThumbnailPaletteWnd& palette)
{
    // Converts by way of the CAccessibleChildWnd base, so the address returned may differ from the
    // palette's own.
    return static_cast<CAccessibleChildWnd*>(&palette);
}

CImageThumbnailsBar::OwnedPalette PaletteServices::MoveToToolsPage(CThumbnailPaletteWnd& palette, CWnd& page)
{
    return palette.MoveToToolsPage(&page);
}

CImageThumbnailsBar::OwnedPalette PaletteServices::ReturnToBar(CImageThumbnailsBar::OwnedPalette palette)
{
    // The raw pointer is read before the handle is moved into a call on the very object it owns.
    // An empty handle gives an empty one back.
    CThumbnailPaletteWnd* returned = palette.get();
    return returned != nullptr ? returned->ReturnToBar(std::move(palette)) : nullptr;
}

void PaletteServices::CollapseAllStudies(CThumbnailPaletteWnd& palette)
{
    palette.CollapseBlocks(nullptr);
}

void PaletteServices::ExpandAllStudies(CThumbnailPaletteWnd& palette)
{
    palette.ExpandAll();
}

void PaletteServices::ToggleAllStudies(CThumbnailPaletteWnd& palette)
{
    palette.ToggleExpandAll();
}

void PaletteServices::SetImagesSortMode(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid,
                                        int sortMode)
{
    palette.SetImagesSortMode(studyInstanceUid, sortMode);
}

bool PaletteServices::HasSelectedItems(CThumbnailPaletteWnd& palette)
{
    return palette.CountSelectedItems() > 0;
}

void PaletteServices::SetActiveSeries(CThumbnailPaletteWnd& palette,
                                      const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    palette.OnSegmentSeriesChanged(series);
}

// The window test also matters for the comparison: GetCapture gives null when no window of the
// thread has the capture, and a palette without a window would then match it.
bool PaletteServices::IsDragging(CThumbnailPaletteWnd& palette)
{
    // A drag whose capture was taken (by a menu, a dialog or another application) can no longer
    // end in a drop on a view: the palette sees no release then, and the views' cine must not wait
    // for one.
    return palette.m_dragging && palette.m_hWnd != nullptr && ::GetCapture() == palette.m_hWnd;
}
}
