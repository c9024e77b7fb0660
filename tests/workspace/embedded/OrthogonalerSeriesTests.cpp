// The orthogonal linker across a series change and the selected point: the state taken before
// the change carried over, through a registration or not at all, and the three views going
// online when the selected point lies in the axial volume.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/embedded/LinkedSectionViews.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using linkedsections::LinkedSectionView;
using linkedsections::LinkedTriple;
using linkedsections::LinkedVolume;

using linkedsections::ExpectPlaneThrough;
using linkedsections::ExpectPointNear;

// A registration that turns space a quarter about z and then moves it 300 along x:
// (x, y, z) -> (300 - y, x, z); vectors turn only.
class QuarterTurnCorrelation final : public odm::CorrelationBase_C {
public:
    QuarterTurnCorrelation() : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override
    {
        return GetTransformation().TransformPoint(point);
    }
    zolib::Transformation3 GetTransformation() const override
    {
        static constexpr double kValues[16] = {0, -1, 0, 300, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return zolib::Transformation3(kValues);
    }
    std::int32_t GetType() const override { return 1; }
};

// Three linked views over [0, 100]^3 with the unit services; the application state is the
// test's own.
class LinkerSeriesScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = std::make_shared<workspacetest::CellViewServices>(journal);
        workspacetest::UseWorkspaceNeighbours(services);
        views = std::make_unique<LinkedTriple>(journal);
    }
    void TearDown() override
    {
        views.reset();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        state.Restore();
    }

    COrthogonaler& Link()
    {
        CreateOrthogonaler(&views->axial, &views->coronal, &views->sagittal, true);
        EXPECT_NE(views->axial.linker, nullptr);
        return *views->axial.linker;
    }
    void MoveVolumes(const LinkedVolume& box)
    {
        for (LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
            view->volume = box;
    }

    workspacetest::ApplicationStateScope state;
    workspacetest::CellViewJournal journal;
    std::shared_ptr<workspacetest::CellViewServices> services;
    std::unique_ptr<LinkedTriple> views;
    workspacetest::SeriesKeeper seriesKeeper;
};

TEST_F(LinkerSeriesScene, TheStateHoldsEachRolesNormalAndAxesThenTheCentre)
{
    COrthogonaler& linker = Link();
    views->axial.SetPlane(zolib::Plane({0.0, 0.0, 60.0}, {0.0, 0.0, 1.0}), true, nullptr);
    const COrthogonaler::State state = linker.GetState();
    const zolib::Point3 expected[10] = {{0, 0, 1},  {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0},
                                        {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {50, 50, 60}};
    for (std::size_t index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        ExpectPointNear(state.vectors[index], expected[index]);
    }
    const utility::intrusive_ptr<COrthogonaler> held(&linker);
    held->DetachAll();
    EXPECT_EQ(held->use_count(), 1) << "the views let it go";
    const COrthogonaler::State empty = held->GetState();
    ExpectPointNear(empty.vectors[0], {});
    // The centre stays.
    ExpectPointNear(empty.vectors[9], {50, 50, 60});
}

struct LinkerStepCase {
    const char* name;
    bool sameSeries;
    bool otherKey;
    bool registered;
    LinkedVolume newVolume;
    bool kept;
};

TEST_F(LinkerSeriesScene, ASeriesStepKeepsThePlanesOnlyWhereTheCentreLandsInTheNewVolume)
{
    const LinkedVolume same{};
    const LinkedVolume turned{{200, 0, 0}, {300, 100, 100}};
    const LinkedVolume far{{400, 0, 0}, {500, 100, 100}};
    const LinkedVolume low{{0, 0, 0}, {100, 100, 55}};
    const LinkerStepCase cases[] = {
        {"the same images", true, false, false, same, true},
        {"other images of the series holding the centre", true, true, false, same, true},
        {"other images of the series without the centre", true, true, false, low, false},
        {"another series through a registration", false, false, true, turned, true},
        {"another series without a registration", false, false, false, turned, false},
        {"a registration taking the centre out of the new volume", false, false, true, far, false},
    };
    for (const LinkerStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = seriesKeeper.NewSeries();
        const auto second = seriesKeeper.NewSeries();
        workspacetest::OneCorrelationRegistrations::Install(
            first.get(), second.get(),
            c.registered ? utility::intrusive_ptr<odm::CorrelationBase_C>(new QuarterTurnCorrelation) : nullptr);
        views = std::make_unique<LinkedTriple>(journal);
        COrthogonaler& linker = Link();
        views->axial.SetPlane(zolib::Plane({0.0, 0.0, 60.0}, {0.0, 0.0, 1.0}), true, nullptr);
        const COrthogonaler::State state = linker.GetState();
        const ImageSelection oldSelection{first, {0}};
        const ImageSelection newSelection{c.sameSeries ? first : second, {c.otherKey ? 1 : 0}};
        // The views show the new series: their volume moves and their planes stand anywhere.
        MoveVolumes(c.newVolume);
        for (LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
            view->Start(zolib::Plane({1.0, 2.0, 3.0}, {0.0, 0.6, 0.8}), {});

        linker.RestoreStateForSelection(oldSelection, newSelection, state);

        if (c.kept && c.registered) {
            // Turned a quarter: the coronal normal (0, -1, 0) becomes (1, 0, 0), the sagittal
            // (1, 0, 0) becomes (0, 1, 0), the axial axes turn with them.
            const zolib::Point3 centre{250.0, 50.0, 60.0};
            ExpectPointNear(linker.GetCentre(), centre);
            ExpectPlaneThrough(views->axial, {0, 0, 1}, centre);
            ExpectPlaneThrough(views->coronal, {1, 0, 0}, centre);
            ExpectPlaneThrough(views->sagittal, {0, 1, 0}, centre);
            ExpectPointNear(views->axial.GetInPlaneAxes().first, {0, 1, 0});
            ExpectPointNear(views->axial.GetInPlaneAxes().second, {-1, 0, 0});
        } else if (c.kept) {
            const zolib::Point3 centre{50.0, 50.0, 60.0};
            ExpectPointNear(linker.GetCentre(), centre);
            ExpectPlaneThrough(views->axial, {0, 0, 1}, centre);
            ExpectPlaneThrough(views->coronal, {0, -1, 0}, centre);
            ExpectPlaneThrough(views->sagittal, {1, 0, 0}, centre);
        } else {
            // Back to the standard orientations through the new volume's centre.
            const zolib::Point3 centre = c.newVolume.Centre();
            ExpectPointNear(linker.GetCentre(), centre);
            ExpectPlaneThrough(views->axial, {0, 0, 1}, centre);
            ExpectPlaneThrough(views->coronal, {0, -1, 0}, centre);
            ExpectPlaneThrough(views->sagittal, {1, 0, 0}, centre);
        }
        EXPECT_FALSE(linker.IsBusy());
        views.reset();
        workspacetest::OneCorrelationRegistrations::Uninstall();
    }
}

TEST_F(LinkerSeriesScene, ApplyingAStateWhileBusyDoesNothing)
{
    COrthogonaler& linker = Link();
    const COrthogonaler::State state = linker.GetState();
    // While the linker turns the others, a state handed to it is refused.
    class StateDuringTurn final : public LinkedSectionView {
    public:
        using LinkedSectionView::LinkedSectionView;
        using LinkedSectionView::SetPlane;
        void SetPlane(const zolib::Plane& plane, bool force, const Axes* axes) override
        {
            if (linker && linker->IsBusy() && state)
                refused = !linker->ApplyState(*state, nullptr);
            LinkedSectionView::SetPlane(plane, force, axes);
        }
        const COrthogonaler::State* state = nullptr;
        bool refused = false;
    };
    StateDuringTurn coronal(journal, 3);
    coronal.state = &state;
    linker.ReplaceView(views->coronal, coronal);
    views->axial.SetPlane(zolib::Plane({50.0, 50.0, 50.0}, {0.0, -0.8, 0.6}), true, nullptr);
    EXPECT_TRUE(coronal.refused);
    ExpectPlaneThrough(coronal, {0.0, 0.6, 0.8}, {50.0, 50.0, 50.0});
}

struct LinkerOnlineCase {
    const char* name;
    std::optional<zolib::Point3> point;
    bool maps;
    bool online;
};

TEST_F(LinkerSeriesScene, LinkingGoesOnlineWhenTheSelectedPointLiesInTheAxialVolume)
{
    const LinkerOnlineCase cases[] = {
        {"inside", zolib::Point3{20.0, 30.0, 40.0}, true, true},
        {"on the bounds", zolib::Point3{100.0, 0.0, 40.0}, true, true},
        {"outside", zolib::Point3{150.0, 30.0, 40.0}, true, false},
        {"not mapped into the volume", zolib::Point3{20.0, 30.0, 40.0}, false, false},
        {"no point in space", std::nullopt, true, false},
    };
    for (const LinkerOnlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::NotificationRecorder<NotificationCode::MprModeChanged> modeChanges;
        Global_C::Instance().SetPointSelection(zolib::Point2{1.0, 2.0}, c.point, nullptr);
        views = std::make_unique<LinkedTriple>(journal);
        views->axial.mapsPoints = c.maps;
        COrthogonaler& linker = Link();
        for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
            EXPECT_EQ(view->online, c.online);
        EXPECT_EQ(modeChanges.received.size(), c.online ? 1U : 0U);
        const zolib::Point3 centre = c.online ? *c.point : zolib::Point3{50.0, 50.0, 50.0};
        ExpectPointNear(linker.GetCentre(), centre);
        ExpectPlaneThrough(views->axial, {0, 0, 1}, centre);
        ExpectPlaneThrough(views->coronal, {0, -1, 0}, centre);
        ExpectPlaneThrough(views->sagittal, {1, 0, 0}, centre);
        views.reset();
    }
    Global_C::Instance().ClearPointSelection();
}

TEST_F(LinkerSeriesScene, GoingOnlineMovesOnlyTheViewsThePointMapsTo)
{
    COrthogonaler& linker = Link();
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3{20.0, 30.0, 40.0}, nullptr);
    views->sagittal.mapsPoints = false;
    views->coronal.mapOffset = {0.0, 5.0, 0.0};
    for (LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        view->redraws = 0;

    // Without recentring only the switches change.
    EXPECT_TRUE(linker.SetOnline(true, false));
    ExpectPointNear(linker.GetCentre(), {50.0, 50.0, 50.0});
    EXPECT_TRUE(views->sagittal.online);

    EXPECT_TRUE(linker.SetOnline(true, true));
    ExpectPlaneThrough(views->axial, {0, 0, 1}, {0.0, 0.0, 40.0});
    ExpectPlaneThrough(views->coronal, {0, -1, 0}, {0.0, 35.0, 0.0});
    ExpectPlaneThrough(views->sagittal, {1, 0, 0}, {50.0, 0.0, 0.0});
    ExpectPointNear(linker.GetCentre(), {50.0, 35.0, 40.0});
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        EXPECT_EQ(view->redraws, 2);

    views->axial.SetOnline(false, true);
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        EXPECT_FALSE(view->online) << "through the linker: all three";
    Global_C::Instance().ClearPointSelection();
}

}
