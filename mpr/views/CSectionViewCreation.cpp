// Section views made for a pane cell, and made in place of another view.
#include "mpr/views/CSectionView.h"

CSectionView* CreateSectionView(CMultipleViewPane* /*pane*/, const odm::SeriesSubset& /*selection*/,
                                std::int32_t /*kind*/, utility::intrusive_ptr<odm::Image> /*referenceImage*/)
{
    return nullptr;
}

CSectionView* ReplaceWithSectionView(CBaseView* /*view*/, const odm::SeriesSubset& /*selection*/,
                                     const ImageData::ViewSettings* /*settings*/,
                                     const ImageData::WindowLevelPreset* /*preset*/, std::int32_t /*orientation*/,
                                     std::int32_t /*kind*/, std::uint32_t /*segmentFlags*/,
                                     utility::intrusive_ptr<odm::Image> /*referenceImage*/)
{
    return nullptr;
}
