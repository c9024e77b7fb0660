#include "mpr/sections/CSection3D.h"

#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/PoolReference.h"
#include "imagedata/Section.h"
#include "mpr/sections/CSectionDataProvider.h"
#include "objectmodel/SeriesBase_C.h"

#include <utility>

namespace mpr {

CSection3D::CSection3D() : ManagedObject(ManagedMemory::PoolReference::Sources), m_dirtyLevel(kDirtyLevelRecompute)
{
    Set3DSection(true);
}

CSection3D::CSection3D(const CSection& section)
    : CSection(section), ManagedObject(ManagedMemory::PoolReference::Sources), m_dirtyLevel(0)
{
    Set3DSection(true);
    // The copy took the other section's depth range; a 3D section has none. Setting the same
    // plane again clears it (and keeps the copy dirty, as it already is).
    SetPlane(GetPlane());
}

CSection3D::~CSection3D()
{
    // The graph's source reads this section through its provider: both go before the section.
    m_graph = nullptr;
    m_source = nullptr;
}

void CSection3D::BuildGraph(bool fusion)
{
    (void)GetVolume();
    m_graph = nullptr;

    const CSectionDataProvider provider(this);
    m_source = utility::intrusive_ptr<ImageData::Section>(new ImageData::Section(provider));

    ImageData::DataProperties properties(m_source.get());
    properties.SetZoom(1.0, ImageData::MarkDirty::No);
    properties.SetPan(0.0, 0.0, ImageData::MarkDirty::No);
    properties.EnableStage(ImageData::kStageZoomPan);
    properties.EnableStage(ImageData::kStagePreZoomWindowLevel);
    properties.EnableStage(ImageData::kStagePostZoomWindowLevel);

    const utility::intrusive_ptr<odm::Series> series = GetSourceSeries();
    if (auto* owned = dynamic_cast<odm::SeriesBase_C*>(series.get()))
        properties.colorMap = owned->GetColorMap(nullptr).first;

    if (fusion) {
        properties.extendedGray = false;
        properties.EnableStage(ImageData::kStageFusion);
    }
    m_graph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(properties, m_source));
}

}
