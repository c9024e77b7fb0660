// The section views' answers to the frames, the segments and the views, registered as the program
// registers them: a section view made through the segments' call in a real pane is the view every
// other answer knows, and views that are none, selections without a series and planes without a
// normal change nothing.
#include "frames/neighbours/SectionViews.h"
#include "objectmodel/PatientOrientation.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "measurements/MeasurementNeighbours.h"
#include "app/state/Global_C.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/mpr/SectionScene.h"
#include "ui/neighbours/Views.h"
#include "views/image/CImageSelection.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace mprtest {
namespace {

// A pane window on the headless screen, with the section views' services registered.
class SectionViewServicesTest : public SectionScene {
protected:
    void SetUp() override
    {
        // The display comes first: both windows below are created on it, and `m_screen` holds a
        // share in it for the length of the test.
        m_screen = qvtest::UseHeadlessScreen();
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
        // A failed assertion here ends the set-up and skips the test body, but `TearDown` still
        // runs.
        ASSERT_TRUE(
            host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // The pane is a child window, so the host must exist before it. It has the host's size,
        // 400 by 300.
        ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &host, 5));
    }
    void TearDown() override
    {
        // `made` is null in tests that never asked for a view or got none. Windows go from the
        // inside out, view, pane, host, because destroying a parent window takes its children with
        // it.
        if (made != nullptr && ::IsWindow(made->GetSafeHwnd()) != FALSE)
            made->DestroyWindow();
        pane.DestroyWindow();
        host.DestroyWindow();
        // The services are withdrawn only after the windows are gone, so whatever runs during the
        // destruction still finds the registered ones.
        SetSectionViewServices(nullptr);
        workspace::SetSectionServices(nullptr);
        views::SetSectionServices(nullptr);
        measurements::SetSectionServices(nullptr);
        // Last of all, since the windows above belong to the headless screen installed in `SetUp`.
        qvtest::UseStandardHeadlessDisplay();
    }

    // A section view of the CT fixture's series through the segments' call; null when none came.
    CSectionView* MakeThroughWorkspace(const importtest::SeriesPtr& series, std::int32_t orientation)
    {
        ISegmentView* view =
            workspace::GetSectionServices().CreateSectionView(pane, odm::SeriesSubset(series), orientation);
        // The cast gives null both for no view and for a view of another class. The result is kept
        // for `TearDown`, which knows a single view: a second call in one test would drop the
        // first pointer.
        made = dynamic_cast<CSectionView*>(view);
        // The view's loading tick, as its timer sends it: the first image is in, the section is
        // shown.
        if (made != nullptr)
            made->SendMessage(WM_TIMER, reinterpret_cast<WPARAM>(made->GetSafeHwnd()), 0);
        return made;
    }

    // Declared before `pane`, so the pane object is destructed before its parent.
    CWnd host;
    CMultipleViewPane pane{0, 0};
    // A plain pointer: the fixture destroys the window through it but never deletes the object.
    CSectionView* made = nullptr;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(SectionViewServicesTest, TheSegmentsCallMakesTheRealViewThatTheFramesAndViewsKnow)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    CSectionView* view = MakeThroughWorkspace(series, mpr::kOrientationSagittal);
    ASSERT_NE(view, nullptr) << "the workspace's call reaches the section views";
    EXPECT_EQ(view->GetDlgCtrlID(), 99);
    EXPECT_EQ(view->GetParent(), &pane);

    SectionViewServices& frames = GetSectionViewServices();
    EXPECT_EQ(frames.AsSectionView(*view), view);
    EXPECT_TRUE(frames.ShowsSeries(*view, series));
    // The view does have a series here, so a null one must not count as a match.
    EXPECT_FALSE(frames.ShowsSeries(*view, nullptr));
    EXPECT_EQ(workspace::GetSectionServices().GetSectionOrthogonalRole(*view), mpr::kOrientationSagittal)
        << "the orientation asked for is the kind a reset restores";
    EXPECT_TRUE(ui::GetViewServices().IsBaseView(*view)) << "a section view is a view";
    // Only the presence of an answer is checked, not the link state. A view that is no section
    // view gives an empty optional, as the next test shows.
    EXPECT_TRUE(views::GetSectionServices().IsSectionViewLinked(*view).has_value());

    // The centre is asked for by two routes, from the selection and from the finished view. The
    // limit applies to the squared distance, so 1e-9 allows the points to be about 3e-5 apart.
    zolib::Point3 centre;
    ASSERT_TRUE(workspace::GetSectionServices().GetSelectionVolumeCenter(odm::SeriesSubset(series), centre));
    zolib::Point3 viewCentre;
    ASSERT_TRUE(workspace::GetSectionServices().GetSectionVolumeCenter(*view, viewCentre));
    EXPECT_NEAR(zolib::Point3::DistanceSquared(centre, viewCentre), 0.0, 1e-9);
}

TEST_F(SectionViewServicesTest, ViewsThatAreNoSectionViewsAndSelectionsWithoutSeriesGetNothing)
{
    // This view never gets a window or a series; the calls below have only the object itself to
    // judge by.
    CImageView image;
    SectionViewServices& frames = GetSectionViewServices();
    EXPECT_EQ(frames.AsSectionView(image), nullptr);
    EXPECT_FALSE(views::GetSectionServices().IsSectionViewLinked(image).has_value());
    EXPECT_FALSE(views::GetSectionServices().GetSectionType(image).has_value());
    double a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(views::GetSectionServices().GetSectionPlane(image, a, b, c, d));
    // This call returns a plain number instead of an optional, so 0 is its answer for no role.
    EXPECT_EQ(workspace::GetSectionServices().GetSectionOrthogonalRole(image), 0);
    // Starts away from the origin, so that a refused call which zeroed the point would be noticed
    // too.
    zolib::Point3 centre{1, 2, 3};
    EXPECT_FALSE(workspace::GetSectionServices().GetSectionVolumeCenter(image, centre));
    EXPECT_FALSE(workspace::GetSectionServices().GetSelectionVolumeCenter(odm::SeriesSubset(), centre));
    EXPECT_EQ(centre, (zolib::Point3{1, 2, 3})) << "the point is left alone";

    EXPECT_EQ(MakeThroughWorkspace(nullptr, mpr::kOrientationAxial), nullptr);
    EXPECT_EQ(frames.ReplaceWithSectionView(image, nullptr, nullptr, nullptr, 1), nullptr);
}

TEST_F(SectionViewServicesTest, APlaneWithoutANormalLeavesTheViewsPlane)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    CSectionView* view = MakeThroughWorkspace(series, mpr::kOrientationAxial);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        double a, b, c, d;
    };
    // Each case needs its own check. NaN compares unequal to everything, so a test for a zero
    // length lets it through, and the third case has a perfectly good normal with only the offset
    // infinite.
    const Case cases[] = {
        {"a zero normal", 0, 0, 0, 5},
        {"a normal that is not a number", std::nan(""), 0, 1, 0},
        {"an offset that is not finite", 0, 0, 1, INFINITY},
    };
    // Read once before the loop: all cases are compared with the same plane, so a change in one
    // also shows in those after it.
    const zolib::Plane set = view->GetSectionPlane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plane's constructor divides by the normal's length, which it does not guard.
        GetSectionViewServices().SetPlane(*view, zolib::Plane(c.a, c.b, c.c, c.d), true);
        EXPECT_EQ(view->GetSectionPlane(), set);
    }
}

TEST_F(SectionViewServicesTest, SwitchingOnlineReachesTheWholeGroupOrTheFreeViewAlone)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    zolib::Point3 centre;
    ASSERT_TRUE(workspace::GetSectionServices().GetSelectionVolumeCenter(odm::SeriesSubset(series), centre));
    // The test owns these views, which have no window. The group below gets raw pointers to them,
    // so the vector has to outlive its use.
    std::vector<std::unique_ptr<CSectionView>> views;
    for (const std::int32_t orientation :
         {mpr::kOrientationAxial, mpr::kOrientationCoronal, mpr::kOrientationSagittal, mpr::kOrientationAxial}) {
        views.push_back(std::make_unique<CSectionView>(nullptr, orientation, nullptr));
        Bind(views.back()->GetSectionObject(), series);
        views.back()->SetPlane(mpr::MakeStandardSectionPlane(orientation, centre), true);
        // A section view starts online. Switching it off here means that a later online state can
        // only come from the call under test.
        views.back()->SetOnlineSwitch(false);
    }
    SectionViewServices& frames = GetSectionViewServices();
    CreateOrthogonaler(views[0].get(), views[1].get(), views[2].get(), true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frames.HasOrthogonaler(*views[i])) << i;
    EXPECT_FALSE(frames.HasOrthogonaler(*views[3])) << "a fourth view of the series stays free";

    // One view of the group switched online takes the other two along; the free view stays.
    frames.SetOnline(*views[1], true, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frames.IsOnline(*views[i])) << i;
    EXPECT_FALSE(frames.IsOnline(*views[3]));

    // The free view, switched online with an update asked for, moves through the selected point
    // at once; without it, it stays where it is.
    const zolib::Point3 selected{centre.x, centre.y, centre.z + 1.5};
    // Makes sure that 1.5 along z from the centre is still inside the fixture's volume, which the
    // moves below take for granted.
    ASSERT_TRUE(views[3]->VolumeContains(selected));
    // Set while the free view is offline, so the selection alone does not account for a move in
    // the cases below.
    Global_C::Instance().SetPointSelection(std::nullopt, selected, utility::intrusive_ptr<odm::Series>(series.get()));
    const struct {
        const char* what;
        bool updateNow;
        double distance;
    } cases[] = {{"no update asked for", false, -1.5}, {"an update asked for", true, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSectionView& free = *views[3];
        // Both cases start offline and on the plane through the centre; otherwise the second would
        // inherit the online state of the first.
        free.SetOnlineSwitch(false);
        free.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre), true);
        frames.SetOnline(free, true, c.updateNow);
        EXPECT_TRUE(frames.IsOnline(free));
        const zolib::Plane plane = free.GetSectionPlane();
        // The plane equation at the selected point. An axial plane through the centre has the
        // normal (0, 0, 1) or (0, 0, -1), which gives 1.5 or -1.5; a plane moved through the point
        // gives 0.
        const double distance = plane.A() * selected.x + plane.B() * selected.y + plane.C() * selected.z + plane.D();
        // Absolute values, so the direction of the normal does not matter.
        EXPECT_NEAR(std::abs(distance), std::abs(c.distance), 1e-6);
    }

    // Reached through one member, yet all three must come out free.
    views[0]->GetOrthogonalGroup()->DetachAll();
    for (const auto& view : views)
        EXPECT_FALSE(frames.HasOrthogonaler(*view)) << "the group dissolved";
}

TEST_F(SectionViewServicesTest, ATrackerRegisteredFirstKeepsTheSectionLines)
{
    mpr::SetSectionLineRegistry(std::make_unique<mpr::SectionLineRegistryDefault>());
    // Identity is compared by address: the second registration must leave this very object in
    // place.
    const mpr::SectionLineRegistry* first = &mpr::GetSectionLineRegistry();
    mpr::RegisterSectionsAndProjections();
    EXPECT_EQ(&mpr::GetSectionLineRegistry(), first);
    // `TearDown` does not touch the registry, so the test takes its own out.
    mpr::SetSectionLineRegistry(nullptr);
}

TEST_F(SectionViewServicesTest, AViewThatCannotTellLeavesNoOrientationInTheRecord)
{
    PatientOrientation record;
    // The record is made valid first; otherwise the last check would hold even if the call did
    // nothing. Unlike the volume centre calls, which leave their point alone, this one clears its
    // output when it fails.
    record.Set(2, 4);
    ASSERT_TRUE(record.IsValid());
    CSectionView empty(nullptr, 0, nullptr);
    EXPECT_FALSE(views::GetSectionServices().GetSectionPatientOrientation(empty, record));
    EXPECT_FALSE(record.IsValid());
}
}
}
