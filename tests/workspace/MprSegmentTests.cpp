// The MPR segment on its own: the plane it answers for any position, the panes it only
// remembers, and the list of MPR segments a 2D segment keeps and hands on when it is replaced.
#include "tests/workspace/MprStandIns.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace mprsegmenttest {

using mprtest::ExpectPlane;
using mprtest::MprSectionView;
using mprtest::MprSegment;

// The normal has unit length (0.36 + 0.64 = 1) and is tilted in x and z, so a plane lying along an
// axis cannot pass for it.
const zolib::Plane kObliquePlane(0.6, 0.0, 0.8, -7.0);
// Loaded into the out value before a query; a refused query that still wrote to it would show up
// as a difference from this plane.
const zolib::Plane kUntouchedPlane(0.0, 1.0, 0.0, 42.0);

// The type number is checked together with both predicates, because the segment must report type 5
// and yet not count as a plain pinned one. The source stays null until one is set.
TEST(MprSegment, ReportsThePinnedKindAndIsTheMprKind)
{
    const MprSegment segment;
    EXPECT_EQ(segment.GetSegmentType(), 5);
    EXPECT_TRUE(segment.IsMprSegment());
    EXPECT_FALSE(segment.IsPlainPinnedSegment());
    EXPECT_EQ(segment.GetSourceSegment(), nullptr);
}

TEST(MprSegment, AnswersItsSectionPlaneForAnyPositionAndOnlyForItsOwnView)
{
    workspacetest::StandInPane pane;
    MprSectionView section;
    pinnedtest::SectionView otherOfThePane;
    // Both views share one pane, so the later refusal of the second shows that the match is by
    // view and not by pane.
    section.pane = otherOfThePane.pane = &pane;
    section.section.plane = kObliquePlane;
    MprSegment segment;

    zolib::Plane plane = kUntouchedPlane;
    EXPECT_FALSE(segment.GetImagePlaneAtPosition({0, 0}, plane)) << "no view yet";
    EXPECT_EQ(segment.GetSectionView(), nullptr);

    segment.PlaceView(section);
    EXPECT_EQ(segment.GetSectionView(), &section);
    // The segment has been given no images and no table, so even None and (3, 5) must succeed: the
    // plane comes from the section view alone.
    for (const PackedPosition position : {PackedPosition::None(), PackedPosition{0, 0}, PackedPosition{3, 5}}) {
        SCOPED_TRACE(testing::Message() << position.column << "," << position.row);
        // Reset in each round, or the plane left by the previous position would satisfy the check.
        plane = kUntouchedPlane;
        ASSERT_TRUE(segment.GetImagePlaneAtPosition(position, plane));
        ExpectPlane(plane, kObliquePlane);
    }
    plane = kUntouchedPlane;
    ASSERT_TRUE(segment.GetImagePlaneOfView(&section, plane));
    ExpectPlane(plane, kObliquePlane);

    // Another view of the same pane, or none, answers no plane and leaves the out value.
    plane = kUntouchedPlane;
    EXPECT_FALSE(segment.GetImagePlaneOfView(&otherOfThePane, plane));
    EXPECT_FALSE(segment.GetImagePlaneOfView(nullptr, plane));
    ExpectPlane(plane, kUntouchedPlane);
}

TEST(MprSegment, AViewOfAnotherClassGivesNoPlane)
{
    pinnedtest::View3D view;
    MprSegment segment;
    // The view is adopted but is no section view, so the segment acts as if it had none.
    segment.PlaceView(view);
    zolib::Plane plane = kUntouchedPlane;
    EXPECT_EQ(segment.GetSectionView(), nullptr);
    EXPECT_FALSE(segment.GetImagePlaneAtPosition({0, 0}, plane));
    EXPECT_FALSE(segment.GetImagePlaneOfView(&view, plane));
    ExpectPlane(plane, kUntouchedPlane);
}

TEST(MprSegment, TakesThePaneListOfAnotherSegmentWithoutBindingThePanes)
{
    workspacetest::StandInPane first;
    workspacetest::StandInPane second;
    workspacetest::StandInView cell;
    cell.pane = &first;
    // Pane and view refer to each other, so a rebinding would be visible in the pane's view list
    // as well as in its segment pointer.
    first.views.push_back(&cell);
    MprSectionView section;
    section.pane = &first;
    workspacetest::TestSegment source;
    source.AddPane(first);
    source.AddPane(second);
    MprSegment segment;
    segment.PlaceView(section);

    segment.CopyFrom(source, false);
    EXPECT_EQ(segment.GetPanes(), source.GetPanes());
    EXPECT_EQ(first.segment, &source) << "the pane still shows its own segment";
    EXPECT_EQ(second.segment, &source);
    EXPECT_EQ(first.views, std::vector<ISegmentView*>{&cell}) << "no view replaced";

    // Given a list directly, the same: only remembered.
    segment.SetPanes({&second});
    EXPECT_EQ(segment.GetPanes(), std::vector<ISegmentPane*>{&second});
    EXPECT_EQ(second.segment, &source);
    // The argument comes from the segment's own list, so the call must not empty that list before
    // it has taken the panes over.
    segment.SetPanes(segment.GetPanes());
    EXPECT_EQ(segment.GetPanes(), std::vector<ISegmentPane*>{&second}) << "its own list stays";
}

TEST(MprSegmentList, AddsEveryTimeRemovesEveryOccurrenceAndAnswersCopies)
{
    MprSegment first;
    MprSegment second;
    // The list holds plain pointers; the two MPR segments are declared first and therefore outlive
    // it.
    CSegment_Image segment;
    EXPECT_TRUE(segment.GetMprSegments().empty());

    segment.AddMprSegment(&first);
    segment.AddMprSegment(&second);
    // A second entry for the same segment: order and duplicates are kept, and the single removal
    // below must drop both, leaving only the second segment.
    segment.AddMprSegment(&first);
    EXPECT_EQ(segment.GetMprSegments(), (std::vector<CSegment*>{&first, &second, &first}));
    EXPECT_TRUE(segment.HasMprSegment(&second));

    segment.RemoveMprSegment(&first);
    EXPECT_EQ(segment.GetMprSegments(), std::vector<CSegment*>{&second});
    EXPECT_FALSE(segment.HasMprSegment(&first));
    segment.RemoveMprSegment(&first);
    EXPECT_EQ(segment.GetMprSegments(), std::vector<CSegment*>{&second}) << "removing an absent one changes nothing";
}

TEST(MprSegmentList, KindsWithoutAListIgnoreIt)
{
    MprSegment mpr;
    MprSegment pinned;
    workspacetest::TestSegment plain;
    // The pinned one is itself an MPR segment, so this also shows that such a segment keeps no
    // list of its own.
    for (CSegment* segment : std::vector<CSegment*>{&plain, &pinned}) {
        segment->AddMprSegment(&mpr);
        EXPECT_TRUE(segment->GetMprSegments().empty());
        EXPECT_FALSE(segment->HasMprSegment(&mpr));
    }
}

TEST(MprSegmentList, ASegmentThatTakesOverA2DSegmentTakesItsMprSegmentsAndBecomesTheirSource)
{
    MprSegment first;
    MprSegment second;
    CSegment_Image old;
    old.AddMprSegment(&first);
    old.AddMprSegment(&second);
    // The list entry and the pointer back to the source are set by separate calls, so both
    // directions are prepared here.
    first.SetSourceSegment(&old);
    second.SetSourceSegment(&old);

    CSegment_Image successor;
    // The copy has to carry the list over in order and also redirect each listed segment, which
    // would otherwise still name the replaced segment as its source.
    successor.CopyFrom(old, false);
    EXPECT_EQ(successor.GetMprSegments(), (std::vector<CSegment*>{&first, &second}));
    EXPECT_EQ(first.GetSourceSegment(), &successor);
    EXPECT_EQ(second.GetSourceSegment(), &successor);
}

}
