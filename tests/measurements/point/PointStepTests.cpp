// How a one-point measurement follows the view's steps while the manager moves it: each kind
// reacts only to its own moving bit of the hit flags (the point bit 2 for a point kind, the label
// bit 4 for the annotation). With it, a creation step drags the point of a point kind to the
// cursor, a section step computes the values again, and group 0 takes the image (its series and
// frame 0), the frame (in the scrolling mode 21) or the plane the view moved to, unless the base
// answered 0x200 (the view does not show the measurement). Without it the edit ends (16).
#include "tests/measurements/point/PointScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pointtest::AnnotationUnderTest;
using pointtest::ProbeKind;

constexpr POINT kStepPlaced{300, 200};
constexpr int kScrollMode = 21;
constexpr int kBrowseMode = 20;

class PointStep : public pointtest::PointScene {
protected:
    void SetUp() override
    {
        PointScene::SetUp();
        copies = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(copies.size(), 2u);
        step = UseStepView(copies[0]);
        ASSERT_NE(step, nullptr);
    }

    // A point kind (type 9) or the annotation, placed at kStepPlaced.
    utility::intrusive_ptr<CMeasurement2DPoint> Make(bool annotation)
    {
        utility::intrusive_ptr<CMeasurement2DPoint> made;
        if (annotation)
            made = utility::intrusive_ptr<CMeasurement2DPoint>(new AnnotationUnderTest());
        else
            made = utility::intrusive_ptr<CMeasurement2DPoint>(new ProbeKind());
        EXPECT_TRUE(PlaceAt(*made, kStepPlaced));
        return made;
    }
    static std::string Kind(bool annotation) { return annotation ? "annotation" : "point kind"; }

    std::vector<labeltest::ImagePtr> copies;
    pointtest::StepImageView* step = nullptr;
};

TEST_F(PointStep, EachKindMovesOnlyWithItsOwnBit)
{
    EXPECT_EQ(ProbeKind().GetMovingFlag(), 0x2);
    EXPECT_EQ(AnnotationUnderTest().GetMovingFlag(), 0x4);
    struct Case {
        bool annotation;
        std::int32_t flags;
        bool moves;
    };
    const Case cases[] = {
        {false, 0x2, true},     {false, 0x1002, true}, {false, 0x4, false},   {false, 0x1, false},
        {false, 0x1000, false}, {false, 0, false},     {true, 0x4, true},     {true, 0x1004, true},
        {true, 0x2, false},     {true, 0x1, false},    {true, 0x1000, false},
    };
    for (const Case& c : cases) {
        const std::string where = Kind(c.annotation) + " with flags " + std::to_string(c.flags);
        const utility::intrusive_ptr<CMeasurement2DPoint> measurement = Make(c.annotation);
        std::int32_t code = -1;
        measurement->OnCreationStep(view, c.flags, code);
        EXPECT_EQ(code, c.moves ? 0 : 16) << where;
        code = -1;
        measurement->OnSectionStep(view, c.flags, code);
        EXPECT_EQ(code, c.moves ? 0 : 16) << where;

        // The image the view moved to, in the measurement's own series.
        step->action = kScrollMode;
        measurement->OnImageChanged(view, copies[1], c.flags, code);
        EXPECT_EQ(measurement->GetGroupImage(0), c.moves ? copies[1] : copies[0]) << where;

        // A plane of another section, on a view that shows it only by its steps.
        const zolib::Plane plane(0, 0, 1, -42);
        measurement->OnPlaneChanged(view, plane, c.flags, code);
        EXPECT_EQ(measurement->GetGroupPlane(0).D(), c.moves ? -42.0 : zolib::Plane(1.0, 0.0, 0.0, 0.00001).D())
            << where;
        step->action = 0;
    }
}

TEST_F(PointStep, ACreationStepDragsThePointKindsPointToTheCursorAndTheSectionStepComputesItsValues)
{
    ProbeKind probe;
    ASSERT_TRUE(PlaceAt(probe, kStepPlaced));
    bool changed = false;
    std::int32_t hitFlags = 0x2;
    ASSERT_TRUE(probe.HitTest(kStepPlaced, view, changed, hitFlags));
    PutCursorAt(POINT{320, 230});
    std::int32_t code = -1;
    probe.OnCreationStep(view, 0x2, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ScreenPoint(probe, view).x, 320);
    EXPECT_EQ(ScreenPoint(probe, view).y, 230);

    const std::size_t before = probe.calls.size();
    probe.OnSectionStep(view, 0x2, code);
    EXPECT_EQ(probe.calls.size(), before + 1);
    probe.OnSectionStep(view, 0x4, code);
    EXPECT_EQ(probe.calls.size(), before + 1);

    // The annotation's point stays where it was put: its label is what moves.
    AnnotationUnderTest annotation;
    ASSERT_TRUE(PlaceAt(annotation, kStepPlaced));
    ASSERT_TRUE(annotation.HitTest(kStepPlaced, view, changed, hitFlags));
    annotation.OnCreationStep(view, 0x4, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ScreenPoint(annotation, view).x, kStepPlaced.x);
}

TEST_F(PointStep, TheMovedGroupTakesTheNewImageOfAnySeriesWithFrameZeroUnlessTheViewDoesNotShowTheMeasurement)
{
    // CT_small again as a series of its own, and the four-frame phantom of another study.
    const std::vector<labeltest::ImagePtr> otherSeries = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.178.6");
    });
    ASSERT_EQ(otherSeries.size(), 1u);
    ASSERT_NE(otherSeries[0]->GetSeries(), copies[0]->GetSeries());
    const labeltest::ImagePtr frames = ImportFourFrames();
    ASSERT_TRUE(frames);
    struct Case {
        const char* name;
        bool annotation;
        int action;
        std::int32_t flags;
        labeltest::ImagePtr image;
        std::int32_t code;
        bool taken;
    };
    const Case cases[] = {
        {"a moved point, another series", false, 0, 0x2, otherSeries[0], 0, true},
        {"a moved point, a multi-frame image of another study", false, 0, 0x2, frames, 0, true},
        {"a moved point, browsing its own series", false, kBrowseMode, 0x2, copies[1], 0, true},
        {"a moved annotation label, another series", true, 0, 0x4, otherSeries[0], 0, true},
        // Browsing to an image of another series: the view does not show the measurement there.
        {"a moved point, browsing another series", false, kBrowseMode, 0x2, otherSeries[0], 0x208, false},
        {"a point kind without its moving bit", false, 0, 0x4, otherSeries[0], 0, false},
        {"an annotation without its moving bit", true, 0, 0x2, otherSeries[0], 0, false},
        {"nothing moved", false, 0, 0, otherSeries[0], 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step->action = 0;
        const utility::intrusive_ptr<CMeasurement2DPoint> measurement = Make(c.annotation);
        CMeasurementPointGroup& group = *measurement->GetGroup(0);
        const zolib::Point3 point = group.GetPoint(0);
        step->action = c.action;
        std::int32_t code = -1;
        measurement->OnImageChanged(view, c.image, c.flags, code);
        EXPECT_EQ(code, c.code);
        const labeltest::ImagePtr expected = c.taken ? c.image : copies[0];
        EXPECT_EQ(measurement->GetGroupImage(0), expected);
        EXPECT_EQ(measurement->GetGroupSeries(0).get(), expected->GetSeries().get());
        EXPECT_EQ(group.GetSopInstanceUID(0), c.taken ? expected->GetIdentifyingKey().uid : std::string());
        EXPECT_EQ(group.GetWidth(), expected->GetColumns());
        EXPECT_EQ(measurement->GetGroupFrame(0), 0);
        ASSERT_EQ(group.GetPointCount(), 1);
        EXPECT_EQ(group.GetPoint(0), point);
    }
}

TEST_F(PointStep, TheGroupTakesANewFrameOnlyWhileScrolling)
{
    const labeltest::ImagePtr frames = ImportFourFrames();
    ASSERT_TRUE(frames);
    ASSERT_NE(UseStepView(frames, 0), nullptr);
    struct Case {
        bool annotation;
        int action;
        std::int32_t flags;
        std::int32_t frame;
    };
    const Case cases[] = {
        {false, kScrollMode, 0x2, 2}, {false, kBrowseMode, 0x2, 0}, {false, kScrollMode, 0x4, 0},
        {true, kScrollMode, 0x4, 2},  {true, kScrollMode, 0x2, 0},  {true, 0, 0x4, 0},
    };
    for (const Case& c : cases) {
        static_cast<pointtest::StepImageView*>(view)->action = 0;
        const utility::intrusive_ptr<CMeasurement2DPoint> measurement = Make(c.annotation);
        ASSERT_EQ(measurement->GetGroupFrame(0), 0);
        static_cast<pointtest::StepImageView*>(view)->action = c.action;
        measurement->OnFrameChanged(view, 2, c.flags);
        EXPECT_EQ(measurement->GetGroupFrame(0), c.frame)
            << Kind(c.annotation) << " action " << c.action << " flags " << c.flags;
        EXPECT_EQ(measurement->GetGroupImage(0), frames);
        // The frame taken is the one the stored form names.
        EXPECT_EQ(measurement->GetGroup(0)->GetFrameNumberText(0), c.frame == 2 ? "2" : "");
        EXPECT_EQ(measurement->GetGroup(0)->GetPointCount(), 1);
    }
}

}
