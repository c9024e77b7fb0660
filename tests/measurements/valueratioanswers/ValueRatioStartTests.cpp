// The frames' value-ratio commands through the registered rows: beginning with or without a
// seed (a seed of no region kind is refused and the tool stays), the count of candidates that
// offers the command, whether a measurement is a region of a complete ratio, and the clear; the
// views' and the label boxes' questions about the regions and the collecting.
#include "frames/neighbours/MeasurementManager.h"
#include "tests/measurements/valueratioanswers/ValueRatioScene.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace valueratioanswerstest {
namespace {

using ValueRatioAnswersStart = ValueRatioScene;

// Every case starts from a stopped ratio and the distance tool, gives the command one seed and
// then compares the manager, the thread's ratio and the views' row. A refused seed must leave all
// three as they were.
TEST_F(ValueRatioAnswersStart, ASeedOfARegionKindBecomesRegionAAndAnyOtherIsRefusedKeepingTheTool)
{
    struct Case {
        const char* what;
        std::optional<std::int32_t> seed; // none: the command without a seed
        bool begun;
    };
    const Case cases[] = {
        {"no seed", std::nullopt, true},
        {"an area", frames::AREA, true},
        {"a rectangle", frames::RECTANGLE, true},
        {"an ellipse", frames::ELLIPSE, true},
        {"a distance", frames::DISTANCE, false},
        {"a text", frames::TEXT, false},
        {"an ellipse ratio", frames::ELLIPSE_RATIO, false},
    };
    // The variable shares its name with the namespace. frames::DISTANCE below still compiles
    // because the lookup of a name before :: ignores variables.
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ratio belongs to the thread and carries over between cases. Without the stop, the
        // ellipse case would leave it collecting and the refused distance after it would fail.
        Ratio().Stop();
        manager->SetMeasurementType(frames::DISTANCE);
        // The condition asks whether the optional holds a value, not whether the type is nonzero.
        // Without a seed the pointer stays null, and the command below gets null.
        const MeasurementPtr seed = c.seed ? AddKind(*c.seed) : nullptr;

        EXPECT_EQ(frames.BeginValueRatio(*manager, *ratioView, seed.get()), c.begun);
        EXPECT_EQ(manager->GetMeasurementType(), c.begun ? frames::VALUE_RATIO : frames::DISTANCE);
        EXPECT_EQ(Ratio().IsCollecting(), c.begun);
        EXPECT_EQ(views::GetMeasurementServices().IsValueRatioCollecting(), c.begun);
        EXPECT_EQ(views::GetMeasurementServices().IsValueRatioActive(), c.begun);
        const Region& a = Ratio().GetRegionA();
        // Region A stays empty in two ways: the command began without a seed, or it refused the
        // one it got. Only a begun case with a seed expects the measurement and its view.
        const bool seeded = c.begun && seed;
        EXPECT_EQ(a.measurement.get(), seeded ? seed.get() : nullptr);
        EXPECT_EQ(a.view, seeded ? static_cast<CBaseView*>(ratioView) : nullptr);
        EXPECT_FALSE(Ratio().GetRegionB().measurement);
    }
}

// The manager, the frames' row and the measurements' row are asked about the same store and must
// agree.
TEST_F(ValueRatioAnswersStart, TheCommandIsOfferedOnceTheStoreHoldsTwoRegionMeasurements)
{
    struct Case {
        const char* what;
        // Only areas, rectangles and ellipses count, and different kinds add up: distance, area,
        // text and angle are four measurements but one candidate, while an area and a rectangle
        // are two.
        std::vector<std::int32_t> stored;
        bool offered;
    };
    const Case cases[] = {
        {"nothing stored", {}, false},
        {"one ellipse", {frames::ELLIPSE}, false},
        {"one area among lines and texts", {frames::DISTANCE, frames::AREA, frames::TEXT, frames::ANGLE}, false},
        {"ratios of ellipses and rectangles are no regions", {frames::ELLIPSE_RATIO, frames::RECTANGLE_RATIO}, false},
        {"an area and a rectangle", {frames::AREA, frames::RECTANGLE}, true},
        {"two ellipses among distances", {frames::DISTANCE, frames::ELLIPSE, frames::DISTANCE, frames::ELLIPSE}, true},
        {"three rectangles", {frames::RECTANGLE, frames::RECTANGLE, frames::RECTANGLE}, true},
    };
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each count must come from its own case. Otherwise the ellipse of the second case and the
        // area of the third would add up to two, and the command would be offered.
        manager->ClearAllMeasurements();
        for (const std::int32_t type : c.stored)
            AddKind(type);
        EXPECT_EQ(manager->HasValueRatioCandidates(), c.offered);
        EXPECT_EQ(frames.CanStartValueRatio(*manager), c.offered);
        EXPECT_EQ(measurements::GetValueRatioServices().HasValueRatioCandidates(*manager), c.offered);
    }
}

TEST_F(ValueRatioAnswersStart, ARegionOfACompleteRatioOnItsViewIsOneAndTheClearEmptiesBoth)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    const MeasurementPtr b = AddEllipse({300, 300}, {340, 340});
    const MeasurementPtr third = AddEllipse({150, 320}, {190, 360});
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    measurements::ValueRatioServices& answers = measurements::GetValueRatioServices();

    // An ASSERT that fails inside the helper returns only from the helper; this wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(PickRegions({a}));
    // A alone is no complete ratio.
    EXPECT_FALSE(frames.IsValueRatioCompleteFor(*a, *ratioView));
    EXPECT_FALSE(answers.AreBothRegionsComplete());
    // The last argument picks the region, 0 for A and 1 for B. A region already answers here,
    // while the question about a complete ratio is still answered with no.
    EXPECT_TRUE(answers.IsRegion(*a, ratioView, 0));
    EXPECT_FALSE(answers.IsRegion(*a, ratioView, 1));

    // B is added directly, since PickRegions would start the value ratio a second time.
    Ratio().AddRegion(Region(b, ratioView));
    EXPECT_TRUE(answers.AreBothRegionsComplete());
    // B ended the collecting.
    EXPECT_FALSE(answers.IsCollecting());
    // Active follows the collecting, not the regions: it is false here although both are held.
    EXPECT_FALSE(views::GetMeasurementServices().IsValueRatioActive());
    // A region is a measurement together with its view. The other view shows the same image, yet A
    // on it is no region.
    struct Case {
        const char* what;
        const CMeasurement* measurement;
        CBaseView* on;
        bool complete;
        bool isA;
        bool isB;
    };
    const Case cases[] = {
        {"A on its view", a.get(), ratioView, true, true, false},
        {"B on its view", b.get(), ratioView, true, false, true},
        {"A on the other view", a.get(), otherView.get(), false, false, false},
        {"a measurement of neither", third.get(), ratioView, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows take a non-const reference. The cast is sound because the ellipses were not
        // created const.
        auto& measurement = const_cast<CMeasurement&>(*c.measurement);
        EXPECT_EQ(frames.IsValueRatioCompleteFor(measurement, *c.on), c.complete);
        EXPECT_EQ(answers.IsRegion(measurement, c.on, 0), c.isA);
        EXPECT_EQ(answers.IsRegion(measurement, c.on, 1), c.isB);
    }

    frames.ClearValueRatio();
    EXPECT_FALSE(Ratio().GetRegionA().measurement);
    EXPECT_FALSE(Ratio().GetRegionB().measurement);
    // The local pointers still hold the ellipses, so they can be asked about after the clear.
    EXPECT_FALSE(frames.IsValueRatioCompleteFor(*a, *ratioView));
    EXPECT_FALSE(answers.IsRegion(*a, ratioView, 0));
    EXPECT_FALSE(answers.AreBothRegionsComplete());
}

TEST_F(ValueRatioAnswersStart, AMeasurementNoCountedReferenceHoldsIsNoRegionAndOutlivesTheQuestion)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    ASSERT_NO_FATAL_FAILURE(PickRegions({a}));
    // A plain object of its caller, as a measurement being built is: a reference taken while
    // asking would delete it when let go.
    measurementtest::TestMeasurementKind plain(frames::ELLIPSE);
    // It is of the same kind as the ellipse in region A, so a match by kind instead of by object
    // would show below.
    ASSERT_EQ(plain.use_count(), 0);
    EXPECT_FALSE(measurements::GetValueRatioServices().IsRegion(plain, ratioView, 0));
    EXPECT_FALSE(measurements::GetValueRatioServices().IsRegion(plain, ratioView, 1));
    EXPECT_EQ(plain.use_count(), 0);
    EXPECT_EQ(plain.GetType(), frames::ELLIPSE);
}

TEST_F(ValueRatioAnswersStart, TheStoresRowsReachTheThreadsRatio)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    const MeasurementPtr b = AddEllipse({300, 300}, {340, 340});
    const MeasurementPtr distance = AddKind(frames::DISTANCE);
    measurements::ValueRatioServices& answers = measurements::GetValueRatioServices();

    // Restart begins the collecting on the ratio itself, without the manager's start command.
    answers.Restart();
    EXPECT_TRUE(answers.IsCollecting());
    EXPECT_TRUE(answers.AcceptsMeasurement(*a));
    EXPECT_FALSE(answers.AcceptsMeasurement(*distance));
    answers.AddRegion(*a, ratioView);
    EXPECT_EQ(Ratio().GetRegionA().measurement.get(), a.get());
    // A ratio waiting for B is dropped.
    answers.ResetIncomplete();
    EXPECT_FALSE(answers.IsCollecting());
    EXPECT_FALSE(Ratio().GetRegionA().measurement);

    // ResetIncomplete ended the collecting, so it has to begin again before regions are added.
    answers.Restart();
    answers.AddRegion(*a, ratioView);
    answers.AddRegion(*b, ratioView);
    ASSERT_TRUE(answers.AreBothRegionsComplete());
    // The edited copy of B takes its place.
    MeasurementPtr copy;
    // Clone hands back a separate object through its argument, so the pointer comparison below can
    // tell the copy from B.
    b->Clone(copy);
    answers.ReplaceRegionMeasurement(*b, *copy);
    EXPECT_EQ(Ratio().GetRegionB().measurement.get(), copy.get());
    // A complete ratio survives ResetIncomplete; the removal of a region stops it.
    answers.ResetIncomplete();
    EXPECT_TRUE(answers.AreBothRegionsComplete());
    // The removal names the copy, since B itself is no longer in a region. Losing one region
    // empties the other too.
    answers.OnRegionRemoved(*copy);
    EXPECT_FALSE(answers.AreBothRegionsComplete());
    EXPECT_FALSE(Ratio().GetRegionA().measurement);
}

}
}
