// The point-selection cross-hair of an image view: drawn in a second series where its
// registration carries the selected point, gone with the registration, and drawn while one of
// its lines crosses the view.
#include "settings/SectionLineSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/geometry/PointSelectionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using geometrytest::GeometryScene;
using geometrytest::ImagePtr;

using geometrytest::kTolerance;

// The cross-hair needs the view's point-selection state, which the pane's segment feeds: it
// finds every point on the shown image.
class CrossHairTest : public GeometryScene {
protected:
    // Two transversal series of CT_small; the registration of the second moves points by
    // `shift`.
    void SetUp() override
    {
        first = ImportSeries("1.2.826.0.1.3680043.8.498.77.1");
        second = ImportSeries("1.2.826.0.1.3680043.8.498.77.2");
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        view = MakeFactoryView();
        ASSERT_NE(view, nullptr);
        view->ShowObject(At(first[0]), 0, false, false);
        Paint(*view);
        ASSERT_NE(view->GetPointSelectionState(PatientPointOf(*first[0], zolib::Point2{0.5, 0.5})).first, 0);
    }

    // The cross-hair record of the last paint; null when none was drawn.
    const Json::Value* CrossHair()
    {
        const Json::Value& context = DrawContextOf(*view);
        return context.isMember("pointSelectionCursor") ? &context["pointSelectionCursor"] : nullptr;
    }

    std::vector<ImagePtr> first, second;
    CImageView* view = nullptr;
    const zolib::Point3 shift{10.0, 20.0, 0.0};
};

TEST_F(CrossHairTest, ARegisteredSeriesShowsItUntilTheRegistrationGoes)
{
    const zolib::Point2 normalized{0.4, 0.6};
    const zolib::Point3 selected = PatientPointOf(*first[0], normalized);
    const zolib::Point3 moved{selected.x + shift.x, selected.y + shift.y, selected.z};
    Global_C::Instance().SetImagePointSelection(normalized, selected, first[0]);
    Register(first[0], second[0], shift);

    view->ShowObject(At(second[0]), 0, false, false);
    Paint(*view);
    const Json::Value* record = CrossHair();
    ASSERT_NE(record, nullptr);
    const POINT expected = view->ToViewPoint(NormalizedOf(*second[0], moved));
    EXPECT_EQ((*record)["x"].asInt(), expected.x);
    EXPECT_EQ((*record)["y"].asInt(), expected.y);
    EXPECT_NEAR((*record)["currentPoint"]["x"].asDouble(), moved.x, kTolerance);
    // The registration moved it: not where the first series' point would lie.
    EXPECT_NE(view->ToViewPoint(NormalizedOf(*second[0], selected)).x, expected.x);
    // Both lines are on screen in the cursor colour, also in the saved screenshot.
    const std::filesystem::path file = qvtest::BesideThisProgram("views-image-view-cross-hair.png");
    std::string error;
    ASSERT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    for (const POINT probe : {POINT{expected.x + 60, expected.y}, POINT{expected.x, expected.y - 60}}) {
        COLORREF shown = 0;
        ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, probe, shown));
        EXPECT_EQ(shown, Settings::GetCursorColor());
    }

    selectiontest::PairRegistrations::pairs.clear();
    Paint(*view);
    EXPECT_EQ(CrossHair(), nullptr);
}

TEST_F(CrossHairTest, ACentreBesideTheViewShowsWhileOneOfItsLinesCrossesIt)
{
    RECT client{};
    view->GetClientRect(&client);
    struct Case {
        const char* name;
        zolib::Point2 offsetPixels; // from the view's centre, in client pixels
        bool shown;
    };
    const Case cases[] = {
        {"left of the view at a visible row", {-400, 0}, true},
        {"above the view at a visible column", {0, -400}, true},
        {"left of and above the view", {-400, -400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zolib::Point2 centre = view->ToImagePoint(
            POINT{LONG(client.right / 2 + c.offsetPixels.x), LONG(client.bottom / 2 + c.offsetPixels.y)});
        Global_C::Instance().SetImagePointSelection(centre, PatientPointOf(*first[0], centre), first[0]);
        Paint(*view);
        const Json::Value* record = CrossHair();
        ASSERT_EQ(record != nullptr, c.shown);
        if (!c.shown)
            continue;
        const int x = (*record)["x"].asInt();
        const int y = (*record)["y"].asInt();
        EXPECT_TRUE(x < client.left || y < client.top);
        // The visible line is on screen in the cursor colour.
        const COLORREF colour = Settings::GetCursorColor();
        const POINT probe = x < client.left ? POINT{client.right / 2 + 100, y} : POINT{x, client.bottom / 2 + 100};
        COLORREF shown = 0;
        ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, probe, shown));
        EXPECT_EQ(shown, colour);
    }
}

}
