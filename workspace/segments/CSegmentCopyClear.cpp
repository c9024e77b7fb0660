// Handing a segment's content to another segment, and emptying a segment. Neither touches the
// view grid or the synchronisation links: the segment that takes the content keeps its own
// views and place.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/ISegmentView.h"

void CSegment::CopyFrom(const CSegment& other, bool rereadSlab)
{
    m_selection = other.m_selection;
    // An empty set answers null for its first image.
    CopyImageSetFrom(other.GetImageSetConst(), other.GetCurrentImageSetConst().GetImage(0), false);
    m_multiFrameState = other.m_multiFrameState;
    m_baseColorMap = other.m_baseColorMap;
    m_fusedColorMap = other.m_fusedColorMap;
    if (rereadSlab && m_selection.series) {
        // Reading the values computes the series' limits and thickness when still unknown.
        const odm::SeriesSlabValues values = m_selection.series->GetSlabValues();
        m_slabMode = values.slabMode;
        m_slabThickness = m_slabMode == 0 ? GetMinSlabThickness() : values.thickness;
    } else {
        m_slabMode = other.m_slabMode;
        m_slabThickness = other.m_slabThickness;
    }
    m_linkFlags = other.m_linkFlags;
    // A copy made in place of a linked segment stays linked with the same segments.
    m_linkNumber = other.m_linkNumber;
    // Last, so that the lay-out sees everything copied above.
    SetDisplayMode(other.m_displayMode);
}

void CSegment::Clear()
{
    m_selection = ImageSelection();
    const CImageSet empty;
    CopyImageSetFrom(empty, nullptr, false);
    m_slabMode = 0;
    m_slabThickness = -1.0;
    EmptyTable();
    m_scrollPosition = {0, 0};
    ResetViewSettingParts(kEverySettingsMark);
    ClearColorMaps(nullptr, false);
}
