// The main frame's MPR commands and its plane automation command over real views, with the
// section views' services registered as the program registers them: an image view of the CT
// fixture in a pane cell is replaced by a section view of the orientation asked for, a section
// view of the series turns in place, the online switch follows the view, and the plane command
// turns the active view into a section view through the plane it names.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/HeadlessScreen.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/mpr/SectionScene.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace mprtest {
namespace {

// The main frame whose active view is the one cell of the test's pane.
class PaneMainFrame final : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return pane != nullptr ? pane->GetCellView(0) : nullptr; }
    CMultipleViewPane* pane = nullptr;
};

// The view painted, which starts its loading animation while it waits, and the animation's
// tick as its timer sends it: a view whose first image is in shows its section.
void FinishLoading(CWnd& view)
{
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    view.SendMessage(WM_TIMER, reinterpret_cast<WPARAM>(view.GetSafeHwnd()), 0);
}

bool HasNormal(const zolib::Plane& plane, const zolib::Point3& normal)
{
    return zolib::IsSameOrOppositeDirection(plane.GetNormal(), normal, 1e-9);
}

class MprCommandsOverSectionViews : public SectionScene {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        ASSERT_TRUE(
            host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &host, 5));
        // The frame's segment manager holds the pane in an image segment; a section view that
        // replaces a view gets a segment of its own from it.
        RegisterScreenSegmentServices();
        frame.emplace();
        frame->pane = &pane;
        m_application.m_pMainWnd = &*frame;
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        CSegment* segment = manager->AddSegment(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
        ASSERT_NE(segment, nullptr);
        manager->AssignPanes(segment, {&pane});
        ASSERT_TRUE(pane.SetGrid(1, 1));
        auto* image = dynamic_cast<CImageView*>(pane.GetCellView(0));
        ASSERT_NE(image, nullptr) << "the pane's cell holds an image view";
        image->ShowObject(views::ImagePosition{series->GetFirstImage(), -1, -1}, 0, false, false);
        ASSERT_EQ(image->GetCurrentImage(), series->GetFirstImage());
    }
    void TearDown() override
    {
        pane.DestroyWindow();
        host.DestroyWindow();
        m_application.m_pMainWnd = nullptr;
        frame.reset();
        SetScreenSegmentServices(nullptr);
        SetSectionViewServices(nullptr);
        workspace::SetSectionServices(nullptr);
        views::SetSectionServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }

    // The section view in the pane's cell, its first image in; null when the cell holds none.
    CSectionView* ShownSectionView()
    {
        auto* section = dynamic_cast<CSectionView*>(pane.GetCellView(0));
        if (section != nullptr)
            FinishLoading(*section);
        return section;
    }

    zolib::Point3 Centre() const
    {
        const utility::intrusive_ptr<odm::Volume_C> volume = series->GetVolumeAt({});
        return volume && volume->HasBounds() ? volume->GetCenter() : zolib::Point3{};
    }

    std::string DisplayPlane(const std::string& uid, const std::string& normal, const std::string& position)
    {
        Json::Value args(Json::objectValue);
        args["seriesInstanceUID"] = uid;
        args["plane"] = normal;
        args["planePos"] = position;
        Json::Value result(Json::objectValue);
        EXPECT_EQ(frame->Execute(L"DISPLAY_MPR", args, result), 1);
        return result["status"].asString();
    }

    importtest::SeriesPtr series;
    CWnd host;
    CMultipleViewPane pane{0, 0};
    std::optional<PaneMainFrame> frame;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWinApp m_application{L"MPR Commands Tests"};
};

TEST_F(MprCommandsOverSectionViews, AnOrientationReplacesTheImageViewAndThenTurnsTheSectionViewInPlace)
{
    EXPECT_EQ(State(ID_MPR_SAGITTAL), std::make_pair(true, 0)) << "an image view of a volume";
    EXPECT_EQ(State(ID_MPR_ONLINE), std::make_pair(false, 0)) << "no section view";
    Command(ID_MPR_SAGITTAL);
    CSectionView* made = ShownSectionView();
    ASSERT_NE(made, nullptr) << "the image view was replaced by a section view";
    EXPECT_EQ(made->GetDlgCtrlID(), 99);
    EXPECT_TRUE(GetSectionViewServices().ShowsSeries(*made, series));

    struct Case {
        UINT command;
        zolib::Point3 normal;
        int orientation;
    };
    const Case cases[] = {
        {ID_MPR_SAGITTAL, {1, 0, 0}, mpr::kOrientationSagittal},
        {ID_MPR_AXIAL, {0, 0, 1}, mpr::kOrientationAxial},
        {ID_MPR_CORONAL, {0, 1, 0}, mpr::kOrientationCoronal},
        {ID_MPR_SAGITTAL, {1, 0, 0}, mpr::kOrientationSagittal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Command(c.command);
        EXPECT_EQ(pane.GetCellView(0), static_cast<IFrameView*>(made)) << "the section view turns in place";
        const zolib::Plane plane = made->GetSectionPlane();
        EXPECT_TRUE(HasNormal(plane, c.normal));
        EXPECT_NEAR(plane.DistanceTo(Centre()), 0.0, 1e-6) << "through the centre of the volume";
        EXPECT_EQ(GetSectionViewServices().GetOrientation(*made), c.orientation);
        EXPECT_FALSE(made->GetSectionObject().IsDirty()) << "the section is computed";
        for (const UINT other : {ID_MPR_AXIAL, ID_MPR_SAGITTAL, ID_MPR_CORONAL})
            EXPECT_EQ(State(other), std::make_pair(true, other == c.command ? 1 : 0)) << other;
    }
}

TEST_F(MprCommandsOverSectionViews, TheOnlineSwitchFlipsTheSectionViewsFollowFlag)
{
    Command(ID_MPR_AXIAL);
    CSectionView* made = ShownSectionView();
    ASSERT_NE(made, nullptr);
    const bool initially = made->IsOnline();
    for (const bool expected : {!initially, initially}) {
        EXPECT_EQ(State(ID_MPR_ONLINE), std::make_pair(true, made->IsOnline() ? 1 : 0));
        Command(ID_MPR_ONLINE);
        EXPECT_EQ(made->IsOnline(), expected);
        EXPECT_EQ(GetSectionViewServices().IsOnline(*made), expected);
    }
}

TEST_F(MprCommandsOverSectionViews, ThePlaneCommandMakesASectionViewThroughThePlaneAndThenTurnsIt)
{
    const std::string uid = series->GetSeriesUID();
    EXPECT_EQ(DisplayPlane("1.2.3", "0,0,1", "0"), "missing target series");
    EXPECT_EQ(dynamic_cast<CSectionView*>(pane.GetCellView(0)), nullptr) << "nothing was replaced";

    // The plane of the points p with normal . p = position.
    const zolib::Point3 centre = Centre();
    const double depth = std::round(centre.z) + 2.0;
    EXPECT_EQ(DisplayPlane(uid, "0,0,1", std::to_string(depth)), "ok");
    CSectionView* made = ShownSectionView();
    ASSERT_NE(made, nullptr) << "the image view was replaced by a section view";
    EXPECT_TRUE(HasNormal(made->GetSectionPlane(), {0, 0, 1}));
    EXPECT_NEAR(made->GetSectionPlane().DistanceTo({centre.x, centre.y, depth}), 0.0, 1e-6);
    EXPECT_TRUE(GetSectionViewServices().HasSectionImage(*made));

    // The section view of the series stays and takes the oblique plane, its normal normalised.
    EXPECT_EQ(DisplayPlane(uid, "0,3,4", std::to_string(4.0 * centre.z)), "ok");
    EXPECT_EQ(pane.GetCellView(0), static_cast<IFrameView*>(made));
    const zolib::Plane oblique = made->GetSectionPlane();
    EXPECT_TRUE(HasNormal(oblique, {0, 0.6, 0.8}));
    EXPECT_NEAR(oblique.DistanceTo({0, 0, centre.z}), 0.0, 1e-6);
    EXPECT_TRUE(GetSectionViewServices().HasSectionImage(*made));
}

TEST_F(MprCommandsOverSectionViews, ThePlaneCommandsPlaneHoldsWhenTheFirstImageComesInAfterIt)
{
    // The series' objects are still on their way when the plane command replaces the image view:
    // the section is built once they are in, in the plane the command gave.
    HoldImages(VolumeListOf(series), LocalStudies::OnDemandLoadStatus::Waiting);
    const zolib::Point3 centre = Centre();
    const double depth = std::round(centre.z) - 3.0;
    EXPECT_EQ(DisplayPlane(series->GetSeriesUID(), "0,0,1", std::to_string(depth)), "ok");
    auto* made = dynamic_cast<CSectionView*>(pane.GetCellView(0));
    ASSERT_NE(made, nullptr) << "the image view was replaced by a section view";
    EXPECT_FALSE(GetSectionViewServices().HasSectionImage(*made)) << "nothing is shown while the objects load";

    HoldImages(VolumeListOf(series), LocalStudies::OnDemandLoadStatus::Loaded);
    FinishLoading(*made);
    EXPECT_TRUE(GetSectionViewServices().HasSectionImage(*made));
    EXPECT_TRUE(HasNormal(made->GetSectionPlane(), {0, 0, 1}));
    EXPECT_NEAR(made->GetSectionPlane().DistanceTo({centre.x, centre.y, depth}), 0.0, 1e-6)
        << "the plane the command gave, not the one through the volume centre";
}
}
}
