#pragma once
// The screen segments' answers to the frames beside the segments and managers themselves: the
// frame's segment manager and scope manager, made and deleted here, the program's slab setting,
// and the reads of an image set's entries. The segments' other services keep the stand-in's
// answer.
#include "frames/neighbours/ScreenSegments.h"

class WorkspaceScreenSegmentServices : public ScreenSegmentStandIn {
public:
    IFrameSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) override;
    void DeleteSegmentManager(IFrameSegmentManager* manager) override;
    // The DICOM print frame has none: operations of its views stay with their segments.
    IFrameScopeManager* CreateScopeManager(CGenericFrameWnd& frame) override;
    void DeleteScopeManager(IFrameScopeManager* manager) override;
    // Every segment hears the change and lays itself out again.
    void ToggleSlabOnEachSlice() override;
    // Layer 0 the fused series, 1 the third; nothing for a view the segments do not know.
    void SetFusedSeries(IFrameSegmentManager& manager, IFrameView& view,
                        const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer) override;

    // Null for an index outside the set.
    utility::intrusive_ptr<odm::Image> GetImageSetImage(const CImageSet& set, std::int32_t index) override;
    // With the image's own defaults for an entry that keeps no settings of its own: the views made
    // from this bag (3D, section, projection, fusion) take it as all they start from. Outside the
    // set, the set's common settings.
    ImageData::ViewSettings GetImageSetViewSettings(const CImageSet& set, std::int32_t index) override;
    std::int32_t IndexInImageSet(const CImageSet& set, const utility::intrusive_ptr<odm::Image>& image) override;
};

// Installs the screen segments' answers for the frames. The program calls it at start-up.
void RegisterScreenSegmentServices();
