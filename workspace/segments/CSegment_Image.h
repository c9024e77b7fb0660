#pragma once
// The 2D image segment: one owned image set, shown in image views, one cell per view.
#include "workspace/segments/CSegmentWithImageSet.h"

#include <cstdint>
#include <vector>

class CSegment_Image : public CSegmentWithImageSet {
public:
    CSegment_Image();
    ~CSegment_Image() override;

    std::int32_t GetSegmentType() const override;
    ISegmentView* CreateView(ISegmentPane& pane, std::int32_t cell) override;

    // ------------------------------------------------------------------ panes and views
    void SetPanes(const std::vector<ISegmentPane*>& panes) override;
    void RemovePane(ISegmentPane* pane, bool releaseWhenEmpty) override;
    void AdoptView(ISegmentView* view) override;
    void OnViewPinnedAway(ISegmentView* view) override;
    void ClearIfNoViews() override;

    // ------------------------------------------------------------------ showing
    void UpdateView(ISegmentView& view, bool forceImage) override;
    void Clear() override;
    bool IsViewEmpty(const ISegmentView* view) const override;
    bool IsViewShowingLocalizer(const ISegmentView* view) const override;
    // One step in images (unit 0) or columns (unit 2) for a step kind (0 single, 1 line, 2 page).
    std::int32_t GetScrollStep(const ISegmentView* view, std::int32_t unit, std::int32_t kind) const override;

    // ------------------------------------------------------------------ images and planes
    std::int32_t GetImageCount() const override;
    ImagePtr GetImageAtPosition(PackedPosition position) const override;
    [[nodiscard]] bool GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const override;
    [[nodiscard]] bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override;
    bool RefusesSynchronisation(std::int32_t syncType) const override;
    PointDistance GetPointDistanceInView(const ISegmentView* view, const zolib::Point3& point) const override;
    bool IsPointInCellRange(const ISegmentView* view, const zolib::Point3& point) const override;

    // ------------------------------------------------------------------ content
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override;
    void CopyFrom(const CSegment& other, bool rereadSlab) override;
    bool OnImageRemoved(const ImagePtr& image) override;
    bool OnStudyClosing(const std::string& studyInstanceUid) override;
    void RebuildImageSet() override;
    void SetDisplayMode(SegmentDisplayMode mode) override;
    void Unlink() override;
    bool OnCorrelationsChanged(bool quiet) override;
    void UpdateSliceOrder() override;
    ImagePtr FindSliceNearPlane(const zolib::Plane& plane, std::vector<ImagePtr>* slabImages) const override;

    // ------------------------------------------------------------------ MPR segments pinned out of this one
    std::vector<CSegment*> GetMprSegments() const override;
    void AddMprSegment(CSegment* segment) override;
    void RemoveMprSegment(CSegment* segment) override;
    bool HasMprSegment(const CSegment* segment) const override;

protected:
    // ------------------------------------------------------------------ the 2D segment's own state
    // True only while SetImageSelection puts in another series: UpdateView then shows images as
    // new objects.
    bool m_seriesChanging = false;
    // The images in plane order; filled only while the segment follows a primary.
    std::vector<ImagePtr> m_sliceOrder;

    // ------------------------------------------------------------------ slice order planes
    // The plane of each image of the slice order, read once when the order is made: the slice
    // search runs for every cell a follower shows. Made and emptied with the order.
    std::vector<zolib::Plane> m_sliceOrderPlanes;

    // ------------------------------------------------------------------ MPR segments
    // Not owned: each MPR segment is removed from this list before it is deleted.
    std::vector<CSegment*> m_mprSegments;
};
