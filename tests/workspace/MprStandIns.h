#pragma once
// An MPR segment that adopts its view and whose series and table a test sets directly, a section view that records
// the planes handed to it and a recording orthogonal group.
#include "core/events/intrusive_ptr.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mprtest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// A plane handed to a section view or its orthogonal group, with whether corners came along.
struct PlacedPlane {
    zolib::Plane plane;
    bool force = false;
    bool withCorners = false;
    zolib::Point3 firstCorner;
};

// A section view that takes every plane it is handed and records it; its corners are fixed.
class MprSectionView : public pinnedtest::SectionView {
public:
    void SetSectionPlane(const zolib::Plane& plane, bool force, const zolib::Point3* first,
                         const zolib::Point3*) override
    {
        handed.push_back({plane, force, first != nullptr, first ? *first : zolib::Point3()});
        section.plane = plane;
    }
    void GetCornerPoints(zolib::Point3& first, zolib::Point3& second) const override
    {
        first = firstCorner;
        second = secondCorner;
    }
    // Moves of the view's own, each recording whether its segment led a group at that moment.
    void PlacePlane(const zolib::Plane& plane, bool force, const zolib::Point3* first,
                    const zolib::Point3* second) override
    {
        ledWhenMoved.push_back(SegmentLeads());
        pinnedtest::SectionView::PlacePlane(plane, force, first, second);
    }
    bool SetSectionPosition(double value) override
    {
        ledWhenMoved.push_back(SegmentLeads());
        return pinnedtest::SectionView::SetSectionPosition(value);
    }
    bool SegmentLeads() const { return pinnedSegment != nullptr && pinnedSegment->GetSyncGroup(); }

    std::vector<PlacedPlane> handed;
    std::vector<bool> ledWhenMoved;
    zolib::Point3 firstCorner{1.0, 2.0, 3.0};
    zolib::Point3 secondCorner{4.0, 5.0, 6.0};
};

// An orthogonal group that records the planes it is asked to place.
class RecordingOrthogonaler final : public COrthogonaler {
public:
    bool SetSectionPlane(ISectionView&, const zolib::Plane& plane, const zolib::Point3* first,
                         const zolib::Point3*) override
    {
        placed.push_back({plane, false, first != nullptr, first ? *first : zolib::Point3()});
        return true;
    }
    std::vector<PlacedPlane> placed;
};

// The MPR segment with its section view placed as the segment's one view.
class MprSegment : public CSegment_MPR {
public:
    // The segment adopts the view, which is then pinned with the given state to it.
    void PlaceView(pinnedtest::BareView& view, PinState pinState = PinState::ByOtherView)
    {
        AdoptView(&view);
        view.SetPinState(pinState, this);
    }
    void ShowSeries(const SeriesPtr& series) { m_selection = ImageSelection(series, {}); }
    void SetMode(SegmentDisplayMode mode) { m_displayMode = mode; }
    // One column of `rows` cells waiting for their images, as a follower is laid out.
    void WaitingTable(std::int32_t rows)
    {
        m_positionTable.Resize(1, rows);
        for (std::int32_t row = 0; row < rows; ++row)
            m_positionTable.At(0, row).imageIndex = PositionCell::kNotFilled;
        m_tableColumns = 1;
        m_tableRows = rows;
        m_columnLengths.assign(1, rows);
    }
};

inline void ExpectPlane(const zolib::Plane& actual, const zolib::Plane& expected)
{
    EXPECT_NEAR(actual.A(), expected.A(), 1e-9);
    EXPECT_NEAR(actual.B(), expected.B(), 1e-9);
    EXPECT_NEAR(actual.C(), expected.C(), 1e-9);
    EXPECT_NEAR(actual.D(), expected.D(), 1e-9);
}

}
