// The measurement base's own bookkeeping: the hot label of a copy, points by global index, the
// pixel spacing it measures with and the label text of its label point.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/label/LabelScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using labeltest::ImagePtr;
using labeltest::LabelImageView;
using measurementtest::TestMeasurementKind;

// Group 0 with a value box on each of its two points and its own label; the boxes on point 1 and
// the label read the same, so only the kind tells them apart.
TestMeasurementKind MakeLabelled()
{
    TestMeasurementKind measurement;
    CMeasurementPointGroup& group = *measurement.GetGroup(0);
    group.SetExtraLabelText(L"12.5 mm", 0);
    group.SetExtraLabelText(L"Lesion", 1);
    group.SetMainLabelText(1, L"Lesion");
    return measurement;
}

TEST(MeasurementCopy, TakesItsOwnLabelMatchingTheSourcesHotLabel)
{
    struct Case {
        const char* name;
        CMeasurementText* (*hot)(const CMeasurementPointGroup&);
    };
    const Case cases[] = {
        {"point 1's box", [](const CMeasurementPointGroup& g) { return g.FindExtraLabel(1); }},
        {"point 0's box", [](const CMeasurementPointGroup& g) { return g.FindExtraLabel(0); }},
        {"the group's label", [](const CMeasurementPointGroup& g) { return g.GetMainLabel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMeasurementKind source = MakeLabelled();
        CMeasurementText* hot = c.hot(*source.GetGroup(0));
        ASSERT_NE(hot, nullptr);
        std::int32_t hitFlags = 0;
        source.SetHotLabel(hot, 0, hitFlags);

        utility::intrusive_ptr<CMeasurement> copy;
        source.Clone(copy);
        ASSERT_TRUE(copy);
        CMeasurementText* expected = c.hot(*copy->GetGroup(0));
        EXPECT_EQ(copy->GetHotLabel(), expected);
        EXPECT_NE(copy->GetHotLabel(), hot);
        EXPECT_EQ(copy->GetHotLabelGroup(), 0);
    }
}

// Two groups whose labels read the same: the copy's hot label is the one of the group the
// source's hot label belongs to, and its index names that group.
TEST(MeasurementCopy, TakesTheHotLabelOfTheSameGroupWhenAnotherReadsTheSame)
{
    TestMeasurementKind source = MakeLabelled();
    auto second = std::make_unique<CMeasurementPointGroup>(1);
    second->AppendPoint({0.5, 0.6, 0.0});
    second->AppendPoint({0.7, 0.8, 0.0});
    second->SetMainLabelText(1, L"Lesion");
    source.AddGroup(std::move(second));
    std::int32_t hitFlags = 0;
    source.SetHotLabel(source.GetGroup(1)->GetMainLabel(), 1, hitFlags);

    utility::intrusive_ptr<CMeasurement> copy;
    source.Clone(copy);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy->GetGroup(1)->GetMainLabel(), nullptr);
    EXPECT_EQ(copy->GetHotLabel(), copy->GetGroup(1)->GetMainLabel());
    EXPECT_EQ(copy->GetHotLabelGroup(), 1);
}

TEST(MeasurementCopy, WithoutAHotLabelHasNone)
{
    const TestMeasurementKind source = MakeLabelled();
    utility::intrusive_ptr<CMeasurement> copy;
    source.Clone(copy);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetHotLabel(), nullptr);
    EXPECT_EQ(copy->GetHotLabelGroup(), -1);
}

TEST(MeasurementPoints, AreNumberedAcrossGroupsInGroupOrder)
{
    TestMeasurementKind measurement;
    measurement.SetLine({0.1, 0.2}, {0.3, 0.4});
    auto second = std::make_unique<CMeasurementPointGroup>(1);
    second->AppendPoint({0.5, 0.6, 0.0});
    measurement.AddGroup(std::move(second));

    EXPECT_EQ(measurement.GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(measurement.GetPointAt(1).y, 0.4);
    EXPECT_DOUBLE_EQ(measurement.GetPointAt(2).x, 0.5);
    measurement.SetPointAt(2, {0.7, 0.8});
    EXPECT_DOUBLE_EQ(measurement.GetGroup(1)->GetPoint(0).y, 0.8);

    for (const std::int32_t outside : {-1, 3}) {
        SCOPED_TRACE(outside);
        EXPECT_DOUBLE_EQ(measurement.GetPointAt(outside).x, 0.0);
        EXPECT_DOUBLE_EQ(measurement.GetPointAt(outside).y, 0.0);
        measurement.SetPointAt(outside, {9.0, 9.0});
    }
    EXPECT_DOUBLE_EQ(measurement.GetPointAt(0).x, 0.1);
    EXPECT_DOUBLE_EQ(measurement.GetPointAt(2).x, 0.7);
}

TEST(MeasurementLabelText, IsTheLabelOfTheLabelPointsGroup)
{
    TestMeasurementKind measurement;
    EXPECT_TRUE(measurement.GetLabelText().empty());
    measurement.SetLabelText(L"Aorta");
    EXPECT_EQ(measurement.GetLabelText(), L"Aorta");
    ASSERT_NE(measurement.GetGroup(0)->GetMainLabel(), nullptr);
    // The label hangs from the kind's label point, point 1.
    EXPECT_EQ(measurement.GetGroup(0)->GetMainLabel()->GetAnchorIndex(), 1U);
}

TEST(MeasurementSwitches, MarkTheLabelForANewText)
{
    TestMeasurementKind measurement;
    measurement.SetValueShown(CMeasurementSettings::kShowMean, false);
    EXPECT_FALSE(measurement.IsValueShown(CMeasurementSettings::kShowMean));
    EXPECT_TRUE(measurement.IsLabelOutdated());

    TestMeasurementKind other;
    other.SetValueSwitches({true, false, true, false, true, false});
    EXPECT_FALSE(other.IsValueShown(CMeasurementSettings::kShowPerimeter));
    EXPECT_TRUE(other.IsValueShown(CMeasurementSettings::kShowMean));
    EXPECT_TRUE(other.IsLabelOutdated());
}

class MeasurementSpacing : public labeltest::LabelScene {};

TEST_F(MeasurementSpacing, OwnCalibrationThenTheGroupsThenOne)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    LabelImageView* view = MakeImageView(image);
    ASSERT_NE(view, nullptr);

    TestMeasurementKind measurement;
    double x = 0.0;
    double y = 0.0;
    // A group that knows no spacing.
    EXPECT_FALSE(measurement.GetPixelSpacing(0, x, y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_FALSE(measurement.GetPixelSpacing(5, x, y));

    // CT_small's pixels are 0.661468 mm square.
    measurement.AttachToImage(image, 0);
    measurement.GetGroup(0)->UpdateGeometryFromView(view);
    EXPECT_TRUE(measurement.GetPixelSpacing(0, x, y));
    EXPECT_NEAR(x, 0.661468, 1e-6);
    EXPECT_NEAR(y, 0.661468, 1e-6);

    measurement.SetOwnCalibration(0.25, 0.5, nullptr, 0);
    EXPECT_TRUE(measurement.GetPixelSpacing(0, x, y));
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(y, 0.5);
    // The own calibration holds for every group, even one that does not exist.
    EXPECT_TRUE(measurement.GetPixelSpacing(3, x, y));
    EXPECT_DOUBLE_EQ(y, 0.5);
}

// A measurement read from a file knows its images' sizes and spacings only from a view that shows
// them: every group on the shown image takes them, a group on another image keeps what it knew,
// and a measurement the user drew (which took them when drawn) is left alone.
TEST_F(MeasurementSpacing, ALoadedMeasurementsGroupsTakeTheShownImagesGeometry)
{
    const ImagePtr ct = ImportFile("CT_small.dcm");
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(ct && mr);
    LabelImageView* view = MakeImageView(ct);
    ASSERT_NE(view, nullptr);

    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded" : "drawn");
        // Groups as the stored form leaves them: bound to their images, of no known size.
        struct Loadable : TestMeasurementKind {
            using CMeasurement::SetLoaded;
        } measurement;
        measurement.GetGroup(0)->SetImage(ct);
        for (const ImagePtr& image : {ct, mr}) {
            auto group = std::make_unique<CMeasurementPointGroup>(measurement.GetGroupCount());
            group->SetImage(image);
            group->AppendPoint({0.5, 0.5, 0.0});
            measurement.AddGroup(std::move(group));
        }
        measurement.SetLoaded(loaded);
        EXPECT_TRUE(measurement.UpdateValues(view, true, 0));

        // CT_small is 128 pixels of 0.661468 mm square.
        for (const std::int32_t index : {0, 1}) {
            SCOPED_TRACE(index);
            const CMeasurementPointGroup& onCt = *measurement.GetGroup(index);
            EXPECT_EQ(onCt.GetWidth(), loaded ? 128 : 0);
            EXPECT_NEAR(onCt.GetPixelSpacingX(), loaded ? 0.661468 : 0.0, 1e-6);
        }
        const CMeasurementPointGroup& onMr = *measurement.GetGroup(2);
        EXPECT_EQ(onMr.GetWidth(), 0);
        EXPECT_EQ(onMr.GetPixelSpacingX(), 0.0);
    }
}

class MeasurementGroups : public labeltest::LabelScene {};

// What a measurement tells of its groups by index: group 0 on CT_small's image at frame 2, and
// the empty answers, the default plane among them, for indexes outside the groups.
TEST_F(MeasurementGroups, QueriesByIndexAnswerTheGroupAndNothingOutsideTheGroups)
{
    const ImagePtr ct = ImportFile("CT_small.dcm");
    ASSERT_TRUE(ct);
    TestMeasurementKind measurement;
    measurement.AttachToImage(ct, 2);

    utility::intrusive_ptr<odm::Image> first;
    utility::intrusive_ptr<odm::Image> second;
    EXPECT_EQ(measurement.GetGroupImage(0), ct);
    EXPECT_EQ(measurement.GetGroupSeries(0).get(), ct->GetSeries().get());
    EXPECT_EQ(measurement.GetGroupFrame(0), 2);
    measurement.GetGroupImages(0, first, second);
    EXPECT_EQ(first, ct);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(measurement.GetFirstGroupImageRef().image, ct);
    EXPECT_EQ(measurement.GetGroupSeriesUIDs(), std::vector<std::string>{ct->GetSeries()->GetUIDKey().GetUID()});
    EXPECT_TRUE(measurement.AllGroupsHaveImage());

    for (const std::int32_t outside : {-1, 1, 100}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(measurement.GetGroupImage(outside), nullptr);
        EXPECT_EQ(measurement.GetGroupSeries(outside), nullptr);
        EXPECT_EQ(measurement.GetGroupFrame(outside), 0);
        const zolib::Plane plane = measurement.GetGroupPlane(outside);
        EXPECT_EQ(plane.A(), 1.0);
        EXPECT_EQ(plane.B(), 0.0);
        EXPECT_EQ(plane.C(), 0.0);
        EXPECT_EQ(plane.D(), 1e-10);
        first = ct;
        second = ct;
        measurement.GetGroupImages(outside, first, second);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(measurement.GetValues(nullptr, outside), nullptr);
    }

    // A second group without an image: not every group has one.
    measurement.AddGroup(std::make_unique<CMeasurementPointGroup>(1));
    EXPECT_FALSE(measurement.AllGroupsHaveImage());
}

}
