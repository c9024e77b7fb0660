// Applying a slab as part of putting content into the segment: the caller's mode and thickness
// clamped to what the series allows (or the series' own values), remembered with the series and
// for its modality, and the position table rebuilt with it.
#include "workspace/segments/CSegment.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SlabMemory.h"

#include <algorithm>

PackedPosition CSegment::ApplySlab(std::int32_t mode, double thickness, std::int32_t imageIndex)
{
    const SeriesPtr series = GetSeries();
    const odm::SeriesSlabValues values = series ? series->GetSlabValues() : odm::SeriesSlabValues();
    if (!series || values.thickness < 0.0) {
        m_slabMode = 0;
        m_slabThickness = -1.0;
        return RebuildPositionTable(imageIndex, false);
    }

    if (thickness < 0.0) {
        m_slabMode = values.slabMode;
        m_slabThickness = values.thickness;
    } else {
        m_slabThickness = mode != 0 ? std::min(std::max(thickness, values.minimumThickness), values.maximumThickness)
                                    : values.minimumThickness;
        m_slabMode = mode;
        slabmemory::RememberSlabMode(*series, mode);
        if (mode != 0)
            series->SetSlabThickness(m_slabThickness);
    }

    if (m_slabThickness > values.minimumThickness && m_slabMode > 0) {
        const PackedPosition position = RebuildPositionTable(imageIndex, false);
        // A view whose cine runs keeps its frames; the others show the new slab cells afresh.
        for (const auto& entry : m_viewGrid) {
            auto* imageView = dynamic_cast<ISegmentImageView*>(entry.first);
            if (!imageView || imageView->IsCinePlaying())
                continue;
            imageView->ResetDisplayState();
            entry.first->Invalidate(FALSE);
        }
        return position;
    }
    m_slabMode = 0;
    m_slabThickness = values.minimumThickness;
    return RebuildPositionTable(imageIndex, false);
}
