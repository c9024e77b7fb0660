// The slab the user chooses for a segment: its mode and thickness clamped to what the series
// allows, remembered with the series and for its modality, and the segment laid out and drawn
// again with it.
#include "workspace/segments/CSegment.h"

#include "app/core/CQuenryApp.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SlabMemory.h"
#include "workspace/segments/ViewMeasurements.h"

#include <algorithm>
#include <string>

namespace {

// Drawing the views again can touch the text the frame appends to its title (the name of the
// hanging protocol in use); a new slab leaves the frame's title as it was.
void UpdateViewsKeepingFrameTitle(CSegment& segment)
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    const std::string titleText = frame ? frame->GetProtocolName() : std::string();
    segment.UpdateAllViews(true, true);
    if (frame)
        frame->SetProtocolName(titleText);
}

// A density profile in a view follows the slab the view now shows.
void RefreshSlabDensityProfiles(const CSegment& segment)
{
    for (const auto& entry : segment.GetViewGrid()) {
        if (const ViewMeasurements told = ViewMeasurements::Of(*entry.first))
            told.measurements->UpdateDensityProfiles(told.view);
    }
}
}

void CSegment::SetSlab(std::int32_t mode, double thickness, bool /*flag*/)
{
    const SeriesPtr series = GetSeries();
    const odm::SeriesSlabValues values = series ? series->GetSlabValues() : odm::SeriesSlabValues();
    if (series && values.thickness >= 0.0) {
        if (mode != 0) {
            m_slabMode = mode;
            m_slabThickness = std::min(std::max(thickness, values.minimumThickness), values.maximumThickness);
        } else {
            // The slab switched off is the one offered when the user switches it on again.
            if (m_slabMode != 0) {
                series->SetRememberedSlabMode(m_slabMode);
                series->SetSlabThickness(m_slabThickness);
            }
            m_slabMode = 0;
            m_slabThickness = -1.0;
        }
        slabmemory::RememberSlabMode(*series, m_slabMode);
        if (m_slabMode != 0)
            series->SetSlabThickness(m_slabThickness);
    } else {
        m_slabMode = 0;
        m_slabThickness = -1.0;
    }

    PackedPosition grid{0, 0};
    const ISegmentView* selected = GetSelectedView(&grid, false);
    const std::int32_t index = selected ? GetImageIndexOfView(selected) : -1;
    const PackedPosition position = RebuildPositionTable(index, true);
    if (position.column != -1 && position.row != -1)
        SetScrollOffset(position, grid);
    UpdateViewsKeepingFrameTitle(*this);
    RefreshSlabDensityProfiles(*this);
}

void CSegment::SetSlabMode(std::int32_t mode)
{
    if (mode == m_slabMode)
        return;
    m_slabMode = mode;
    if (const SeriesPtr series = GetSeries())
        slabmemory::RememberSlabMode(*series, mode);
    RebuildPositionTable(-1, true);
    UpdateViewsKeepingFrameTitle(*this);
    RefreshSlabDensityProfiles(*this);
}

void CSegment::SetDefaultSlabMode(std::int32_t mode)
{
    if (const SeriesPtr series = GetSeries())
        slabmemory::OfferSlabMode(*series, mode);
}
