#pragma once
// The pinned segment of an MPR section view that stands in a cell of a 2D image segment. It
// remembers the segment it was pinned out of (which lists it back), answers plane queries with
// its section view's plane, and, when the experimental setting allows it, takes part in segment
// synchronisation and can lead a group from its section view.
#include "workspace/segments/CSegment_Pinned.h"

class ISectionView;

class CSegment_MPR : public CSegment_Pinned {
public:
    CSegment_MPR();
    ~CSegment_MPR() override;

    // The segment's view when it is a section view, else null.
    ISectionView* GetSectionView() const;
    // The segment the view was pinned out of (not owned); null until the manager sets it.
    CSegment* GetSourceSegment() const { return m_sourceSegment; }
    void SetSourceSegment(CSegment* segment) { m_sourceSegment = segment; }

    [[nodiscard]] bool GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const override;
    [[nodiscard]] bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override;
    // Only stores the list: the panes are not bound to this segment.
    void SetPanes(const std::vector<ISegmentPane*>& panes) override;
    void CopyFrom(const CSegment& other, bool rereadSlab) override;
    bool RefusesSynchronisation(std::int32_t syncType) const override;
    // A follower takes over the lead of its group before its view moves.
    void OnBeforeMove(bool flag) override;

    // Called by the section view before it places a plane: true when this segment placed it and
    // synchronised its group, false when the view must place it itself.
    bool PlaceSectionPlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart,
                           const zolib::Point3* lineEnd);
    // After its section view's plane was set from outside the group (a layout applied, the
    // orthogonal views linked): a follower takes its place from its primary again; a primary
    // re-matches its followers only with `force`. Nothing outside synchronisation.
    void UpdateSynchronisation(bool force);

private:
    CSegment* m_sourceSegment = nullptr; // The manager tells the source before either dies.
};
