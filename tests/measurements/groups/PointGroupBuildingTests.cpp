// Building point groups on screen: attaching them to an image, a section or a series, moving
// their points by drags, copying them with their label boxes, and the plain queries.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using grouptest::ImagePtr;
using grouptest::kRoot;

// The fixture opens two series of different studies, three images and one image. The tests use the
// second series as the one that must be refused.
class PointGroupBuilding : public grouptest::StackFixture {
protected:
    // The sizes are asserted because the tests index up to images[2] and otherSeries[0] without
    // checking again.
    void SetUp() override
    {
        images = OpenStack(kRoot + "80", kRoot + "80.1", 3);
        otherSeries = OpenStack(kRoot + "81", kRoot + "81.1", 1);
        ASSERT_EQ(images.size(), 3u);
        ASSERT_EQ(otherSeries.size(), 1u);
    }

    std::vector<ImagePtr> images;
    std::vector<ImagePtr> otherSeries;
};

// A group belongs to one series from its first attach on. A successful attach appends its point
// and returns the new point count, here 1, then 2 from AppendPoint and 3 from AttachToSeries. A
// refused attach returns -1.
TEST_F(PointGroupBuilding, AttachingBindsTheGroupOnceAndRefusesAnotherSeries)
{
    CMeasurementPointGroup group(0);
    EXPECT_EQ(group.AttachToImage({0.25, 0.5, 0}, images[1], 0, measurement), 1);
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);
    EXPECT_EQ(group.GetImage(), images[1]);
    EXPECT_EQ(group.GetSeries(), images[1]->GetSeries());
    EXPECT_EQ(group.GetWidth(), 128);
    EXPECT_EQ(group.GetHeight(), 128);
    EXPECT_NEAR(group.GetPixelSpacingX(), 0.661468, 1e-9);
    EXPECT_NEAR(group.GetPixelSpacingY(), 0.661468, 1e-9);
    EXPECT_EQ(group.AppendPoint({0.75, 0.5, 0}), 2);

    // Another series is refused by every attach operation, and nothing changes.
    EXPECT_EQ(group.AttachToImage({0.1, 0.1, 0}, otherSeries[0], 0, measurement), -1);
    EXPECT_EQ(group.AttachToSeries({0.1, 0.1, 0}, otherSeries[0]->GetSeries(), measurement), -1);
    // The override is declared after the sections it was made from, so it is destroyed first. Both
    // last to the end of the test.
    grouptest::VolumeSections sections;
    sections.series = SeriesOf(otherSeries[0]);
    const auto override = measurements::OverrideSectionServices(sections);
    EXPECT_EQ(group.AttachToSection({1, 2, 3}, sections.Section(zolib::Plane(0, 0, 1, 0)), measurement), -1);
    // A refused attach must leave the point list, the image, the section and the measurement's
    // storage mode alone. An attach that appended its point before comparing the series would show
    // up here as a count above 2.
    EXPECT_EQ(group.GetPointCount(), 2);
    EXPECT_EQ(group.GetImage(), images[1]);
    EXPECT_EQ(group.GetSection(), nullptr);
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);

    // Its own series binds it to the series.
    EXPECT_EQ(group.AttachToSeries({0.3, 0.3, 0}, images[0]->GetSeries(), measurement), 3);
    // Binding to the series drops the image, and with it the size and spacing taken from that
    // image. The size becomes -1 here, whereas a group that was never bound answers 0, so callers
    // can tell the two states apart.
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnSeries);
    EXPECT_FALSE(group.GetImage());
    EXPECT_EQ(group.GetWidth(), -1);
    EXPECT_EQ(group.GetHeight(), -1);
    EXPECT_EQ(group.GetPixelSpacingX(), 0);
    // A series-bound measurement has no stored form.
    DcmItem item;
    // WriteItem is told the storage mode by its caller, so the refusal follows from
    // kStoredOnSeries. With kStoredOnImages the same method returns 0 on success.
    EXPECT_EQ(group.WriteItem(item, converters.writer, measurement.GetStorageMode()), E_FAIL);
}

// With n slices the two indexes are n/3 and 2n/3 in integer division. For 7 slices that is 7/3 = 2
// and 14/3 = 4, for 2 slices 0 and 1. Without slices both references are null, yet the attach
// itself still succeeds.
TEST_F(PointGroupBuilding, ASectionGroupRefersToTheSlicesAtOneAndTwoThirdsOfItsVolume)
{
    struct Case {
        int slices;
        int first;  // -1: none
        int second; // -1: none
    };
    // With one slice the second index moves on to 1, which the volume does not have.
    const Case cases[] = {{1, 0, -1}, {2, 0, 1}, {3, 1, 2}, {7, 2, 4}, {0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slices);
        grouptest::VolumeSections sections;
        sections.series = SeriesOf(images[0]);
        // The three open images are repeated to fill longer volumes. With 7 slices, slice 2 is
        // images[2] and slice 4 is images[1], so the two expected references are different objects
        // and a swap would be noticed.
        for (int i = 0; i < c.slices; ++i)
            sections.slices.push_back(images[static_cast<std::size_t>(i) % images.size()]);
        const auto override = measurements::OverrideSectionServices(sections);
        // The group is new for each case because it keeps its binding and its points. The
        // measurement is shared, and each attach sets its storage mode again.
        CMeasurementPointGroup group(0);
        // Points on a plane satisfy normal · point + D = 0. With D = 75.7 and the normal along z,
        // that puts the plane at z = -75.7, the z of the attached point.
        const zolib::Plane plane(0, 0, 1, 75.7);
        EXPECT_EQ(group.AttachToSection({1, 2, -75.7}, sections.Section(plane), measurement), 1);
        EXPECT_EQ(measurement.GetStorageMode(), kStoredOnPlanes);
        EXPECT_EQ(group.GetSection(), &sections.token);
        EXPECT_EQ(group.GetSeries(), images[0]->GetSeries());
        // D is compared exactly, so the group has to keep the section's plane as it was given,
        // without rounding it.
        EXPECT_EQ(group.GetPlane().D(), plane.D());
        // The size and spacing are those of the section and not the 128 pixels of images[0]. Width
        // and height differ, as do the two spacings, so exchanging the axes fails.
        EXPECT_EQ(group.GetWidth(), 256);
        EXPECT_EQ(group.GetHeight(), 192);
        EXPECT_EQ(group.GetPixelSpacingX(), 0.75);
        EXPECT_EQ(group.GetPixelSpacingY(), 0.5);
        const auto references = group.GetReferenceImages();
        // The conditional keeps -1 from being cast to a huge index, because the slice is looked up
        // only for an index that exists.
        EXPECT_EQ(references[0], c.first < 0 ? nullptr : sections.slices[static_cast<std::size_t>(c.first)]);
        EXPECT_EQ(references[1], c.second < 0 ? nullptr : sections.slices[static_cast<std::size_t>(c.second)]);
    }
}

// The result tells the refusals apart: 1 means moved, 0 means the right image but another frame,
// and -1 means another image or none. A caller that tests for non-zero would take -1 for success,
// so success has to be tested as greater than 0.
TEST_F(PointGroupBuilding, APointMovesOnlyOnTheGroupsImageAndFrame)
{
    CMeasurementPointGroup group(0);
    ASSERT_EQ(group.AttachToImage({0.25, 0.5, 0}, images[0], 0, measurement), 1);
    struct Case {
        const char* name;
        const odm::Image* image;
        int frame;
        int result;
    };
    const Case cases[] = {
        {"its image and frame", images[0].get(), 0, 1},
        {"another frame", images[0].get(), 1, 0},
        {"another image of the series", images[1].get(), 0, -1},
        {"an image of another series", otherSeries[0].get(), 0, -1},
        {"no image", nullptr, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point is put back for each case, since an accepted move leaves it at (1, 2, 3) and
        // the refused cases expect to find the start position.
        group.SetPoint(0, {0.25, 0.5, 0});
        EXPECT_EQ(group.MovePoint2DOnImage(0, {0.5, 0.75}, c.image, c.frame), c.result);
        EXPECT_EQ(group.GetPoint(0), c.result > 0 ? zolib::Point3(0.5, 0.75, 0) : zolib::Point3(0.25, 0.5, 0));
        // The 3D move starts from what the 2D move left behind. After a refusal both comparisons
        // expect (0.25, 0.5, 0), so neither method may write the point before it has checked image
        // and frame.
        EXPECT_EQ(group.MovePointOnImage(0, {1, 2, 3}, c.image, c.frame), c.result);
        EXPECT_EQ(group.GetPoint(0), c.result > 0 ? zolib::Point3(1, 2, 3) : zolib::Point3(0.25, 0.5, 0));
    }
    // Once images[1] replaces the group's image, the group follows the link both ways.
    images[0]->LinkReplacement(images[1]);
    EXPECT_EQ(group.GetImage(), images[1]);
    EXPECT_EQ(group.MovePointOnImage(0, {4, 5, 6}, images[1].get(), 0), 1);
    EXPECT_EQ(group.MovePointOnImage(0, {7, 8, 9}, images[0].get(), 0), 1);
    EXPECT_EQ(group.GetPoint(0), zolib::Point3(7, 8, 9));
    // The link widens the match to the replaced image and its replacement only. A third image of
    // the same series is still refused.
    EXPECT_EQ(group.MovePointOnImage(0, {1, 1, 1}, images[2].get(), 0), -1);
}

// The uncounted reading of the image answers the group's own image only while nothing replaced
// it; once replaced, only GetImage finds the replacement, and the held object stays the old one.
TEST_F(PointGroupBuilding, TheImageIsReadUncountedOnlyWhileNothingReplacedIt)
{
    CMeasurementPointGroup group(0);
    EXPECT_EQ(group.PeekImage(), nullptr) << "no image yet";
    // A group without an image does not count as holding null, so a caller can pass a null pointer
    // and get false.
    EXPECT_FALSE(group.HoldsImage(nullptr));
    ASSERT_EQ(group.AttachToImage({0.25, 0.5, 0}, images[0], 0, measurement), 1);
    // The count is taken after the attach, so it already includes what the group holds. Any growth
    // after PeekImage would come from PeekImage itself.
    const long countBefore = images[0]->use_count();
    EXPECT_EQ(group.PeekImage(), images[0].get());
    EXPECT_EQ(images[0]->use_count(), countBefore) << "reading it uncounted takes no reference";
    EXPECT_TRUE(group.HoldsImage(images[0].get()));
    EXPECT_FALSE(group.HoldsImage(images[1].get()));

    images[0]->LinkReplacement(images[1]);
    EXPECT_EQ(group.PeekImage(), nullptr) << "the replacement is found only by lookup";
    EXPECT_EQ(group.GetImage(), images[1]);
    EXPECT_TRUE(group.HoldsImage(images[0].get())) << "the group still holds the replaced object";
    EXPECT_FALSE(group.HoldsImage(images[1].get()));
}

// The section's series, the direction of its normal and its D all have to match, the last two
// within a tolerance. The d cases bracket the limit: an offset of 0.04 passes and one of 0.06 does
// not.
TEST_F(PointGroupBuilding, APointMovesOnASectionOnlyInTheGroupsPlane)
{
    grouptest::VolumeSections sections;
    sections.series = SeriesOf(images[0]);
    const auto override = measurements::OverrideSectionServices(sections);
    CMeasurementPointGroup group(0);
    ASSERT_EQ(group.AttachToSection({1, 2, 10}, sections.Section(zolib::Plane(0, 0, 1, -10)), measurement), 1);
    const double tilt = std::acos(0.96); // normals whose dot product is 0.96: its root differs from 1 by 0.02
    struct Case {
        const char* name;
        zolib::Plane plane;
        int result;
    };
    // The tilted normal is (0.28, 0, 0.96), of length 1. The target (5, 6, 10) lies off that
    // plane, as 0.28 · 5 + 0.96 · 10 - 10 = 1, yet it is stored unchanged: the planes are
    // compared, and the point is not projected. The last plane contains the same points as the
    // group's, z = 10, but its normal is reversed, which is enough for a refusal.
    const Case cases[] = {
        {"the same plane", zolib::Plane(0, 0, 1, -10), 1},
        {"d 0.04 off", zolib::Plane(0, 0, 1, -10.04), 1},
        {"d 0.06 off", zolib::Plane(0, 0, 1, -10.06), -1},
        {"slightly tilted", zolib::Plane(std::sin(tilt), 0, std::cos(tilt), -10), 1},
        {"tilted by 45 degrees", zolib::Plane(1, 0, 1, -10), -1},
        {"facing the other way", zolib::Plane(0, 0, -1, 10), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.SetPoint(0, {1, 2, 10});
        EXPECT_EQ(group.MovePointOnSection(0, {5, 6, 10}, sections.Section(c.plane)), c.result);
        EXPECT_EQ(group.GetPoint(0), c.result > 0 ? zolib::Point3(5, 6, 10) : zolib::Point3(1, 2, 10));
    }
    // A section of another series.
    sections.series = SeriesOf(otherSeries[0]);
    // The plane is exactly the group's own, so only the changed series can cause this refusal.
    EXPECT_EQ(group.MovePointOnSection(0, {5, 6, 10}, sections.Section(zolib::Plane(0, 0, 1, -10))), -1);
}

// Two ways of copying are covered. The copy constructor takes everything, while the constructor
// with an index takes the binding, the slab and the main label but no points, value boxes or
// values.
TEST_F(PointGroupBuilding, CopiesOwnTheirLabelBoxes)
{
    // The group lives on the heap so that it can be destroyed in the middle of the test, while the
    // group derived from it is still in use.
    auto group = std::make_unique<CMeasurementPointGroup>(2);
    ASSERT_EQ(group->AttachToImage({0.25, 0.5, 0}, images[0], 0, measurement), 1);
    group->AppendPoint({0.75, 0.5, 0});
    group->SetMainLabelText(1, L"lesion");
    group->SetExtraLabelText(L"12.0 mm", 0);
    group->SetExtraLabelText(L"3.5 mm", 1);
    group->SetExtraLabelText(L"12.5 mm", 0); // the box of point 0 takes the new text
    SetMeasurementValueWithText(group->GetValues(), 0, 12.5, L"Length\\12.5 mm");
    group->SetSlab(CMeasurementPointGroup::kSlabMip, 4);
    // Three calls leave two boxes, because a second text for the same point replaces the first.
    // FindExtraLabel looks a box up by its point index, GetExtraLabel by its place in the list.
    ASSERT_EQ(group->GetExtraLabelCount(), 2);
    EXPECT_EQ(group->FindExtraLabel(0)->GetText(), L"12.5 mm");
    EXPECT_EQ(group->FindExtraLabel(1)->GetKind(), CMeasurementText::TEXT);
    EXPECT_EQ(group->GetMainLabel()->GetKind(), CMeasurementText::LABEL);
    EXPECT_EQ(group->FindExtraLabel(2), nullptr);
    EXPECT_EQ(group->GetExtraLabel(2), nullptr);
    EXPECT_EQ(group->GetExtraLabel(-1), nullptr);

    {
        // The scope ends the copy's life before the original is read again. If the two shared
        // their boxes, destroying the copy would leave the original with dangling pointers.
        const CMeasurementPointGroup copy(*group);
        EXPECT_EQ(copy.GetGroupIndex(), 2);
        EXPECT_EQ(copy.GetPoints(), group->GetPoints());
        EXPECT_EQ(copy.GetImage(), images[0]);
        EXPECT_EQ(copy.GetSlabMode(), CMeasurementPointGroup::kSlabMip);
        EXPECT_EQ(copy.GetValues().size(), 1u);
        ASSERT_EQ(copy.GetExtraLabelCount(), 2);
        for (int i = 0; i < 2; ++i) {
            // The pointers must differ while the texts agree, which tells a deep copy from a
            // shared box.
            EXPECT_NE(copy.GetExtraLabel(i), group->GetExtraLabel(i));
            EXPECT_EQ(copy.GetExtraLabel(i)->GetText(), group->GetExtraLabel(i)->GetText());
        }
        ASSERT_NE(copy.GetMainLabel(), nullptr);
        EXPECT_NE(copy.GetMainLabel(), group->GetMainLabel());
        EXPECT_EQ(copy.GetMainLabel()->GetText(), L"lesion");
    }
    // The copy is gone; the boxes of the original are whole.
    EXPECT_EQ(group->GetMainLabel()->GetText(), L"lesion");
    EXPECT_EQ(group->GetExtraLabel(1)->GetText(), L"3.5 mm");

    // The group derived for another index takes the binding and its own copy of the main label.
    images[0]->LinkReplacement(images[1]);
    auto derived = std::make_unique<CMeasurementPointGroup>(*group, 5);
    // The source is destroyed before the derived group is examined, so a label that was only
    // borrowed from it could not pass unnoticed.
    group.reset();
    EXPECT_EQ(derived->GetGroupIndex(), 5);
    EXPECT_EQ(derived->GetImage(), images[1]);
    EXPECT_EQ(derived->GetSeries(), images[0]->GetSeries());
    EXPECT_EQ(derived->GetWidth(), 128);
    EXPECT_EQ(derived->GetSlabMode(), CMeasurementPointGroup::kSlabMip);
    EXPECT_EQ(derived->GetSlabThickness(), 4);
    EXPECT_EQ(derived->GetPointCount(), 0);
    EXPECT_EQ(derived->GetExtraLabelCount(), 0);
    EXPECT_TRUE(derived->GetValues().empty());
    ASSERT_NE(derived->GetMainLabel(), nullptr);
    EXPECT_EQ(derived->GetMainLabel()->GetText(), L"lesion");
    // Deleting leaves no label at all rather than an empty one, so GetMainLabel can return null.
    derived->DeleteMainLabel();
    EXPECT_EQ(derived->GetMainLabel(), nullptr);
}

// These queries need no image, section or measurement, so the test runs without the fixture.
TEST(PointGroupQueries, IndexesOutsideThePointsGiveZero)
{
    CMeasurementPointGroup group(0);
    group.AppendPointOnPlane({1, 2, 3}, zolib::Plane(0, 1, 0, 4));
    EXPECT_EQ(group.GetPlane().GetNormal(), zolib::Point3(0, 1, 0));
    struct Case {
        int index;
        zolib::Point3 point;
    };
    // One index is valid, one lies just past the end and one before the start. The last two must
    // yield the zero point.
    for (const Case& c : {Case{0, {1, 2, 3}}, Case{1, {}}, Case{-1, {}}}) {
        EXPECT_EQ(group.GetPoint(c.index), c.point) << c.index;
        // With a null view the 2D point is simply x and y: (1, 2, 3) becomes (1, 2), although the
        // group's plane has its normal along y.
        EXPECT_EQ(group.GetPoint2DOnView(c.index, nullptr), zolib::Point2(c.point.x, c.point.y)) << c.index;
    }
    // Setting a point outside the range is ignored and does not lengthen the list. The comparison
    // with a single-element vector below proves it.
    group.SetPointIfInRange(1, {9, 9, 9});
    group.SetPointIfInRange(-1, {9, 9, 9});
    // SetPoint2D overwrites the whole point and resets z: (1, 2, 3) becomes (5, 6, 0).
    group.SetPoint2D(0, {5, 6});
    EXPECT_EQ(group.GetPoints(), std::vector<zolib::Point3>{zolib::Point3(5, 6, 0)});
    group.ClearPoints();
    EXPECT_EQ(group.GetPointCount(), 0);
    // A new group: the default plane, nothing bound.
    const CMeasurementPointGroup fresh(3);
    // The default normal is along x, so an unbound group still answers with a usable direction and
    // not with a zero vector.
    EXPECT_EQ(fresh.GetPlane().GetNormal(), zolib::Point3(1, 0, 0));
    EXPECT_NEAR(fresh.GetPlane().D(), 0.00001, 1e-12);
    EXPECT_EQ(fresh.GetWidth(), 0);
    EXPECT_EQ(fresh.GetFrame(), 0);
    EXPECT_FALSE(fresh.GetImage());
    EXPECT_EQ(fresh.GetSlabText(), L"");
}

}
