#pragma once
// The screen-segment services for the frames' tests: they hand each frame the test's segment
// manager and scope manager (borrowed: the test keeps them; none when the test gives none) and
// answer the operations on segments and managers that the segments do not answer themselves from
// the fake segment and manager (FakeSegment, FakeSegmentManager), where they also record them.
// The image-set operations and the key-object set answer as nothing until a test derives.
#include "frames/neighbours/ScreenSegments.h"

namespace framefakes {

class FakeScopeManager;
class FakeSegmentManager;

class FakeScreenSegments : public ScreenSegmentStandIn {
public:
    explicit FakeScreenSegments(FakeSegmentManager* manager = nullptr, FakeScopeManager* scopeManager = nullptr);

    int slabToggles = 0;

    IFrameSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) override;
    void DeleteSegmentManager(IFrameSegmentManager* manager) override;
    IFrameScopeManager* CreateScopeManager(CGenericFrameWnd& frame) override;
    void DeleteScopeManager(IFrameScopeManager* manager) override;
    void ToggleSlabOnEachSlice() override { ++slabToggles; }

    bool IsLinkedPair(IFrameSegment& segment) override;
    IFrameView* GetViewAtOrAfter(IFrameSegment& segment) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(IFrameSegment& segment) override;
    void ShowSelectionInSegment(IFrameSegmentManager& manager, IFrameSegment& segment,
                                const CImageSelection& selection) override;
    void MarkCellCacheStale(IFrameSegment& segment) override;
    bool ShowsKeyObjectSelection(IFrameSegment& segment) override;
    void SetFusedSeries(IFrameSegmentManager& manager, IFrameView& view,
                        const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer) override;
    bool HasSegmentWithSeveralImageSets(IFrameSegmentManager& manager) override;
    std::uint32_t GetPairFlags(IFrameSegment& segment) override;
    void NotifySegmentChanged(IFrameSegmentManager& manager, IFrameSegment& segment) override;
    void ShowSelection(IFrameSegment& segment, const std::shared_ptr<CImageSelection>& selection, int flag,
                       const utility::intrusive_ptr<odm::Image>& image, const FusionSettings& fusion,
                       std::int32_t slabMode, double slabThickness) override;
    bool ShowSelectionInView(IFrameSegmentManager& manager, IFrameView& view, const CImageSelection& selection,
                             int role) override;
    void ApplyViewSettings(IFrameSegment& segment, const ImageData::ViewSettings& settings, bool reapply,
                           bool replace) override;
    void ClearChangedGroups(IFrameSegment& segment, std::uint32_t groups) override;
    IFrameView* GetFirstView(IFrameSegment& segment) override;
    void ResortStudySegments(IFrameSegmentManager& manager, const std::string& studyInstanceUid, int sortMode) override;
    bool SyncToView(IFrameSegment& segment, IFrameView& view) override;
    bool IsSameThickness(IFrameSegment& segment) override;
    void SetSameThickness(IFrameSegmentManager& manager, IFrameView& view, bool same) override;
    bool HoldsImageSet(IFrameSegment& segment) override;
    void ShowImageAtViewPosition(IFrameSegment& segment, IFrameView& view,
                                 const utility::intrusive_ptr<odm::Image>& image, bool sameSeries, int number) override;

private:
    FakeSegmentManager* m_manager;    // The test keeps it past the frames it is handed to.
    FakeScopeManager* m_scopeManager; // The test keeps it past the frames it is handed to.
};

}
