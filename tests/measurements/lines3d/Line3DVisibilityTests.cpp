// On which images and sections the points of a three-dimensional line show: on their own image,
// on a parallel image of their series when no image of the series lies nearer (within 0.01 mm),
// on an enhanced object's frames by plane alone, and on a section whose corners lie within
// 0.05 mm of their plane or whose slab holds it; the section view shows a measurement whose first
// group's image lies among the section's images.
#include "tests/measurements/lines3d/Line3DKind.h"
#include "tests/measurements/lines3d/Line3DScene.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/TestImage.h"
#include "workspace/segments/ISection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lines3dtest {
namespace line3d_visibility_tests {

using SeriesBasePtr = utility::intrusive_ptr<odm::SeriesBase_C>;

SeriesBasePtr SeriesOf(const ImagePtr& image)
{
    return SeriesBasePtr(dynamic_cast<odm::SeriesBase_C*>(image->GetSeries().get()));
}

class Line3DVisibility : public Line3DScene {};

TEST_F(Line3DVisibility, APointShowsOnItsImageAndOnParallelImagesOfItsSeriesWithNoneNearer)
{
    Line3DKind line;
    line.AddOnImage(OnSlice(0, {0.5, 0.5}), stack[0]);
    line.AddOnImage(OnSlice(1, {0.3, 0.6}), stack[1]);
    struct Row {
        const char* name;
        ImagePtr image;
        std::int32_t mask;
    };
    const Row rows[] = {
        {"the first end's slice", stack[0], 1},
        {"the second end's slice", stack[1], 2},
        {"a slice 5 mm from the one and 10 mm from the other", stack[2], -1},
        {"a tilted image of the series", tilted, -1},
        {"a parallel image of another series", nearCopy, -1},
        {"no image", nullptr, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(line.GetVisiblePointsOnImage(row.image.get(), -1, 0), row.mask) << row.name;

    // The view asks for the image and frame it shows.
    ShowImage(stack[1]);
    EXPECT_EQ(line.GetVisiblePoints(view, 0), 2);
}

TEST_F(Line3DVisibility, APointNearAnImageShowsWhenNoImageOfTheSeriesLiesNearer)
{
    const auto offSeries = nearCopy->GetSeries();
    const auto pairSeries = closePair[0]->GetSeries();
    ASSERT_EQ(offSeries, farCopy->GetSeries());
    // The stack's slices 2 and 3 lie 0.004 mm from the near copy and 0.02 mm from the far one.
    const zolib::Point3 onSlice2 = OnSlice(2, {0.5, 0.5});
    const zolib::Point3 onSlice3 = OnSlice(3, {0.5, 0.5});
    // Between the two copies of the close pair, 0.0025 mm from the first and 0.0005 mm from the
    // second: within 0.01 mm of both.
    const zolib::Point3 first = closePair[0]->GetPlaneGeometry()->ImageToPatient(zolib::Point2{0.5, 0.5});
    const zolib::Point3 second = closePair[1]->GetPlaneGeometry()->ImageToPatient(zolib::Point2{0.5, 0.5});
    const zolib::Point3 between = first + (second - first) * (2.5 / 3.0);
    ASSERT_NEAR(PlaneOf(closePair[0]).DistanceTo(between), 0.0025, 1e-9);
    struct Row {
        const char* name;
        zolib::Point3 point;
        utility::intrusive_ptr<odm::Series> series;
        zolib::Plane plane;
        ImagePtr image;
        bool shown;
    };
    const Row rows[] = {
        {"0.004 mm from the near copy", onSlice2, offSeries, PlaneOf(stack[2]), nearCopy, true},
        {"0.02 mm from the far copy", onSlice3, offSeries, PlaneOf(stack[3]), farCopy, false},
        {"5.02 mm from the far copy", onSlice2, offSeries, PlaneOf(stack[2]), farCopy, false},
        {"on a copy's own plane", second, pairSeries, PlaneOf(closePair[1]), closePair[1], true},
        {"near one copy with the other nearer", between, pairSeries, PlaneOf(closePair[0]), closePair[0], false},
        {"near one copy and nearest to it", between, pairSeries, PlaneOf(closePair[0]), closePair[1], true},
        {"on the image's plane, but in another series", onSlice2, offSeries, PlaneOf(stack[2]), stack[2], false},
        {"on the image's plane, but a group on no plane", onSlice2, stack[2]->GetSeries(),
         CMeasurement3DLine::UnplacedPlane(), stack[2], false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        line.AddOnPlane(row.point, row.series, row.plane);
        EXPECT_EQ(line.GetVisiblePointsOnImage(row.image.get(), -1, 0), row.shown ? 1 : -1);
    }
}

// An end on an image that was replaced shows on the replacement as on its own image, wherever it
// lies from the plane; an image among no replacements shows only the ends on that very object.
// Each end lies 1 mm off the shared plane, so only the own-image rule can show it.
TEST(Line3DVisibilityOfReplacedImages, AnEndShowsOnTheImageThatReplacedItsOwnAndOnNoOther)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    const auto make = [&series](const char* uid) {
        ImagePtr image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject(), series);
        image->SetInstanceKey({uid, -1, 0});
        image->SetSopInstanceKey({uid, -1, 1});
        image->SetPlaneGeometry(listtest::MakePlane({0.0, 0.0, 0.0}));
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    };
    const ImagePtr replaced = make("1.2.3.91");
    const ImagePtr replacement = make("1.2.3.92");
    const ImagePtr unrelated = make("1.2.3.93");
    replaced->LinkReplacement(replacement);
    // An image replaced twice: its group follows the newest link, which the first replacement
    // no longer is.
    const ImagePtr twiceReplaced = make("1.2.3.94");
    const ImagePtr firstReplacement = make("1.2.3.95");
    const ImagePtr secondReplacement = make("1.2.3.96");
    twiceReplaced->LinkReplacement(firstReplacement);
    twiceReplaced->LinkReplacement(secondReplacement);
    const zolib::Point3 offPlane{20.0, 30.0, 1.0};
    struct Row {
        const char* name;
        ImagePtr own;
        ImagePtr shown;
        bool visible;
    };
    const Row rows[] = {
        {"on its own image, which was replaced", replaced, replaced, true},
        {"on the image that replaced its own", replaced, replacement, true},
        {"on its own image, among no replacements", unrelated, unrelated, true},
        {"on a replacement of another image", unrelated, replacement, false},
        {"on an image among no replacements", replaced, unrelated, false},
        {"on the newest replacement of its own", twiceReplaced, secondReplacement, true},
        {"on a replacement of its own that a newer one superseded", twiceReplaced, firstReplacement, false},
        {"from a replacement onto the image it replaced", firstReplacement, twiceReplaced, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        line.AddOnImage(offPlane, row.own);
        EXPECT_EQ(line.GetVisiblePointsOnImage(row.shown.get(), 0, 0), row.visible ? 1 : -1);
    }
}

TEST_F(Line3DVisibility, FramesMustMatchExceptOnAnEnhancedObjectWhosePlanesTellItsFramesApart)
{
    Line3DKind plain;
    plain.AddOnImage(OnSlice(1, {0.5, 0.5}), stack[1], 0);
    EXPECT_EQ(plain.GetVisiblePointsOnImage(stack[1].get(), 0, 0), 1);
    EXPECT_EQ(plain.GetVisiblePointsOnImage(stack[1].get(), 2, 0), -1);

    Line3DKind onEnhanced;
    onEnhanced.AddOnImage(OnSlice(1, {0.5, 0.5}), enhanced, 0);
    EXPECT_EQ(onEnhanced.GetVisiblePointsOnImage(enhanced.get(), 0, 0), 1);
    EXPECT_EQ(onEnhanced.GetVisiblePointsOnImage(enhanced.get(), 2, 0), 1);
    // The point must still lie on the frame's plane.
    Line3DKind offEnhanced;
    offEnhanced.AddOnPlane(OnSlice(2, {0.5, 0.5}), enhanced->GetSeries(), PlaneOf(stack[2]));
    EXPECT_EQ(offEnhanced.GetVisiblePointsOnImage(enhanced.get(), 2, 0), -1);
}

TEST_F(Line3DVisibility, OnAnImageWithoutPlaneTheFirstGroupsImageShowsTheGroupsOfTheFrame)
{
    Line3DKind line;
    line.AddOnImage({0.2, 0.3, 0}, withoutPlane, 0);
    line.AddOnImage({0.6, 0.3, 0}, withoutPlane, 1);
    EXPECT_EQ(line.GetVisiblePointsOnImage(withoutPlane.get(), -1, 0), 3);
    EXPECT_EQ(line.GetVisiblePointsOnImage(withoutPlane.get(), 0, 0), 1);
    EXPECT_EQ(line.GetVisiblePointsOnImage(withoutPlane.get(), 1, 0), 2);
    EXPECT_EQ(line.GetVisiblePointsOnImage(withoutPlane.get(), 4, 0), -1);

    Line3DKind elsewhere;
    elsewhere.AddOnImage(OnSlice(0, {0.5, 0.5}), stack[0]);
    EXPECT_EQ(elsewhere.GetVisiblePointsOnImage(withoutPlane.get(), -1, 0), -1);
}

// A section with the plane geometry the test gives it.
class StandInSection : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return geometry.GetPlane(); }
    ImagePlaneGeometry geometry;
};

// The sections' answers for one section of the test's source series and slices; every view is
// its section view.
class StandInSections : public measurements::SectionStandIn {
public:
    ISection* GetSectionOfView(CBaseView&) override { return &section; }
    SeriesBasePtr GetSourceSeries(const ISection&) override { return source; }
    std::int32_t GetSliceCount(const ISection&) override { return static_cast<std::int32_t>(slices.size()); }
    ImagePtr GetSlice(const ISection&, std::int32_t index) override
    {
        return index >= 0 && index < static_cast<std::int32_t>(slices.size()) ? slices[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }
    bool GetSectionPlaneGeometry(const ISection&, ImagePlaneGeometry& geometry) override
    {
        geometry = section.geometry;
        return hasGeometry;
    }
    StandInSection section;
    SeriesBasePtr source;
    std::vector<ImagePtr> slices;
    bool hasGeometry = true;
};

class Line3DSections : public Line3DScene {
protected:
    // A section of CT_small's size through slice 1's first pixel centre moved `offset` mm along
    // its normal and `tilt` mm more at the far end of its rows, with its rows and columns swapped
    // when `flipped` (so its normal is opposite).
    void PlaceSection(double offset, double tilt = 0.0, bool flipped = false)
    {
        const ImagePlaneGeometry& slice = *stack[1]->GetPlaneGeometry();
        const zolib::Point3 normal = slice.GetPlane().GetNormal();
        const zolib::Point3 origin = slice.ImageToPatient(zolib::Point2{0, 0});
        zolib::Point3 row = slice.ImageToPatient(zolib::Point2{1, 0}) - origin;
        const double width = row.Length();
        row = row * (1.0 / width) + normal * (tilt / width);
        zolib::Point3 column = slice.ImageToPatient(zolib::Point2{0, 1}) - origin;
        column = column * (1.0 / column.Length());
        if (flipped)
            std::swap(row, column);
        // The geometry's first pixel centre lies half a pixel inside its corner.
        const double spacing = width / 128;
        const zolib::Point3 first = origin + normal * offset + (row + column) * (spacing / 2);
        ASSERT_TRUE(
            sections.section.geometry.SetFromPositionAndOrientation(128, 128, spacing, spacing, first, row, column));
    }

    StandInSections sections;
    app::ServiceOverride<measurements::SectionServices> sectionOverride =
        measurements::OverrideSectionServices(sections);
};

TEST_F(Line3DSections, WithoutSlabTheCornersMustLieWithin0Point05MmOfTheGroupsPlane)
{
    sections.source = SeriesOf(stack[0]);
    Line3DKind line;
    line.AddOnImage(OnSlice(1, {0.5, 0.5}), stack[1]);
    line.AddOnImage(OnSlice(2, {0.5, 0.5}), stack[2]);
    struct Row {
        const char* name;
        double offset;
        double tilt;
        bool flipped;
        std::int32_t mask;
    };
    const Row rows[] = {
        {"0.04 mm off", 0.04, 0.0, false, 1},
        {"0.04 mm off the other way", -0.04, 0.0, false, 1},
        {"0.04 mm off with the opposite normal", 0.04, 0.0, true, 1},
        {"0.06 mm off", 0.06, 0.0, false, -1},
        {"tilted from 0.04 to 0.06 mm off", 0.04, 0.02, false, -1},
        {"on the second group's slice", kSliceGap + 0.01, 0.0, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceSection(row.offset, row.tilt, row.flipped);
        EXPECT_EQ(line.GetVisiblePointsOnSection(&sections.section, 0.0, 0), row.mask);
    }

    PlaceSection(0.04);
    sections.source = SeriesOf(nearCopy);
    EXPECT_EQ(line.GetVisiblePointsOnSection(&sections.section, 0.0, 0), -1) << "another source series";
    sections.source = SeriesOf(stack[0]);
    sections.hasGeometry = false;
    EXPECT_EQ(line.GetVisiblePointsOnSection(&sections.section, 0.0, 0), -1) << "a section without geometry";
    EXPECT_EQ(line.GetVisiblePointsOnSection(nullptr, 0.0, 0), -1);
}

TEST_F(Line3DSections, WithASlabTheGroupsParallelPlaneMustLieInIt)
{
    sections.source = SeriesOf(stack[0]);
    Line3DKind line;
    line.AddOnImage(OnSlice(1, {0.5, 0.5}), stack[1]);
    line.AddOnPlane(OnSlice(1, {0.5, 0.5}), stack[1]->GetSeries(), CMeasurement3DLine::UnplacedPlane());
    struct Row {
        const char* name;
        double offset;
        double tilt;
        bool flipped;
        double slab;
        std::int32_t mask;
    };
    const Row rows[] = {
        {"2 mm off in a slab of 5", 2.0, 0.0, false, 5.0, 1},
        {"2 mm off the other way in a slab of 5", -2.0, 0.0, false, 5.0, 1},
        {"2 mm off with the opposite normal", 2.0, 0.0, true, 5.0, 1},
        {"2 mm off in a slab of 3", 2.0, 0.0, false, 3.0, -1},
        {"a tilted section", 0.0, 1.0, false, 5.0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceSection(row.offset, row.tilt, row.flipped);
        EXPECT_EQ(line.GetVisiblePointsOnSection(&sections.section, row.slab, 0), row.mask);
    }
}

TEST_F(Line3DSections, TheSectionViewShowsAMeasurementWhoseFirstImageLiesAmongTheSectionsImages)
{
    sections.source = SeriesOf(stack[0]);
    sections.slices = {stack[1], stack[2], stack[3]};
    Line3DKind none;
    EXPECT_TRUE(none.IsShownOnSectionView(view));
    struct Row {
        const char* name;
        ImagePtr first;
        bool shown;
    };
    const Row rows[] = {
        {"the section's first image", stack[1], true},   {"an inner image", stack[2], true},
        {"the section's last image", stack[3], true},    {"an image of the series before them", stack[0], false},
        {"an image of another series", nearCopy, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        line.AddOnImage(zolib::Point3{}, row.first);
        // The second group does not count.
        line.AddOnImage(zolib::Point3{}, stack[2]);
        EXPECT_EQ(line.IsShownOnSectionView(view), row.shown);
    }
    Line3DKind line;
    line.AddOnImage(zolib::Point3{}, stack[2]);
    sections.slices.clear();
    EXPECT_FALSE(line.IsShownOnSectionView(view)) << "a section without images";
}

}
}

namespace lines3dtest {
namespace line3d_visibility_tests {

TEST_F(Line3DSections, TheEndBeingMovedTakesTheNewPlaneOfTheSectionItIsShownOn)
{
    sections.source = SeriesOf(stack[0]);
    sections.slices = {stack[0], stack[1], stack[2]};
    lineView->actionCode = measurements::kScrollActionCode;
    Line3DKind line;
    const zolib::Point3 grabbed = OnSlice(1, {0.6, 0.4});
    line.AddOnImage(OnSlice(0, {0.4, 0.5}), stack[0]);
    line.AddOnImage(grabbed, stack[1]);
    line.GrabPoint(1);
    // The section moved to 2.5 mm beyond slice 1.
    PlaceSection(2.5);
    const zolib::Plane moved = PlaneOf(stack[1]);
    const zolib::Plane plane(moved.A(), moved.B(), moved.C(), moved.D() - 2.5);
    struct Row {
        const char* name;
        std::int32_t flags;
        bool follows;
    };
    const Row rows[] = {
        {"while it is placed", measurements::kHitCreating, true},
        {"while it is moved", measurements::kHitPoint, true},
        {"while nothing moves", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        line.GetGroup(1)->SetPoint(0, grabbed);
        line.GetGroup(1)->TakeImage(stack[1], 0, line);
        line.GetGroup(1)->TakePlane(CMeasurementPointGroup::NoPlane());
        std::int32_t code = -1;
        line.OnPlaneChanged(view, plane, row.flags, code);
        EXPECT_EQ(code, measurements::kStepTaken);
        if (row.follows) {
            EXPECT_EQ(line.GetGroup(1)->GetPlane(), plane);
            EXPECT_NEAR(plane.DistanceTo(line.Point(1)), 0.0, 1e-9);
            EXPECT_NEAR(zolib::Point3::Distance(line.Point(1), grabbed), 2.5, 1e-9);
            // The end left slice 1 for the section's plane: it shows on the section, in its series,
            // and no longer on the slice it was 2.5 mm off.
            EXPECT_EQ(line.GetGroup(1)->GetImage(), nullptr);
            EXPECT_EQ(line.GetGroup(1)->GetSeries().get(), stack[1]->GetSeries().get());
            EXPECT_EQ(line.GetVisiblePointsOnSection(&sections.section, 0, 0) & 2, 2);
            const std::int32_t onSlice = line.GetVisiblePointsOnImage(stack[1].get(), 0, 0);
            EXPECT_TRUE(onSlice < 1 || (onSlice & 2) == 0) << onSlice;
        } else {
            EXPECT_EQ(line.Point(1), grabbed);
        }
        // The other end stays where it is.
        EXPECT_EQ(line.Point(0), OnSlice(0, {0.4, 0.5}));
    }
}

}
}
