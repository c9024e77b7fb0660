// A distance drawn with the mouse's own window messages on an image view showing pydicom's
// CT_small, with the measurements' services registered as at start-up: the presses go from the
// view through its measurement services to the state's manager, the store then holds the distance
// with its ends at the view's image points of the clicks, and the painted view shows the line in
// the colour set for distances.
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "studies/Study_C.h"
#include "tests/WindowScreenshot.h"
#include "tests/measurements/manager/SavedWindow.h"
#include "tests/measurements/manager/SettingScopes.h"
#include "tests/measurements/manager/mouse/MouseScene.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/views/drawers/ViewPointer.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wiringtest {
namespace {

// A colour no grey of the CT image has.
constexpr COLORREF kDistanceColour = RGB(0, 255, 0);

// The real image view, on the scene's frame, which keeps its mouse action.
class MeasuringView final : public imageviewtest::ImageViewUnderTest {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
};

// The registered answers to the views, with the answers of the presses kept in order.
class PressRecorder final : public measurements::MeasurementViewServices {
public:
    UINT StartMeasurementAt(CBaseView& view, POINT point, bool labelBoxOpen) override
    {
        const UINT result = MeasurementViewServices::StartMeasurementAt(view, point, labelBoxOpen);
        results.push_back(result);
        return result;
    }
    std::vector<UINT> results;
};

// The settings the test changes, given back afterwards.
class MeasuringSettings {
public:
    MeasuringSettings() : m_firstClick(Settings::GetFirstClickFlag())
    {
        EXPECT_TRUE(Settings::GetMeasurementColor(frames::DISTANCE, m_colour, nullptr));
        Settings::SetFirstClickFlag(false);
        EXPECT_TRUE(Settings::SetMeasurementColor(frames::DISTANCE, kDistanceColour, nullptr));
    }
    ~MeasuringSettings()
    {
        (void)Settings::SetMeasurementColor(frames::DISTANCE, m_colour, nullptr);
        Settings::SetFirstClickFlag(m_firstClick);
    }
    MeasuringSettings(const MeasuringSettings&) = delete;
    MeasuringSettings& operator=(const MeasuringSettings&) = delete;

private:
    bool m_firstClick;
    managertest::SingleShot m_singleShot{false};
    Settings::Colour m_colour = 0;
};

class WiringInjectedDistance : public imageviewtest::ImageViewScene {
protected:
    void SetUp() override
    {
        ASSERT_NE(registered.manager, nullptr);
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        measuring = std::make_unique<MeasuringView>();
        ASSERT_TRUE(measuring->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                      CImageView::kImageViewControlId));
        measuring->SetPane(pane);
        measuring->UseFrame(frame.get());
        measuring->ShowObject(At(image), 0, false, false);
        ASSERT_EQ(measuring->GetCurrentImage(), image);
    }
    void TearDown() override
    {
        if (measuring != nullptr && ::IsWindow(measuring->GetSafeHwnd()) != FALSE)
            measuring->DestroyWindow();
        measuring.reset();
    }

    std::vector<CMeasurementManager::MeasurementPtr> Stored() const
    {
        std::vector<CMeasurementManager::MeasurementPtr> stored;
        registered.manager->GetContainer().ForEachAll(
            [&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
        return stored;
    }

    RegisteredMeasurements registered;
    PressRecorder presses;
    app::ServiceOverride<views::MeasurementServices> recording = views::OverrideMeasurementServices(presses);
    MeasuringSettings settings;
    managertest::ManagerNotifications notifications;
    imageviewtest::ImagePtr image;
    std::unique_ptr<MeasuringView> measuring;
};

TEST_F(WiringInjectedDistance, TwoClicksOfTheDistanceToolStoreTheDistanceAtTheirImagePointsAndPaintItsLine)
{
    CMeasurementManager& manager = *registered.manager;
    // As the distance tool's command chooses it.
    GetMeasurementManagerServices().SetMeasurementType(manager, frames::DISTANCE);
    frame->SetViewMode(measuring.get(), frames::VM_MEASURE);
    ASSERT_EQ(measuring->GetActionCode(0, POINT{0, 0}), frames::VM_MEASURE);
    notifications.Take();

    const POINT first{100, 100};
    const POINT second{300, 200};
    drawertest::Press(*measuring, first);
    drawertest::Move(*measuring, second, MK_LBUTTON);
    drawertest::Release(*measuring, second);
    EXPECT_EQ(presses.results, (std::vector<UINT>{CMeasurementManager::kButtonDone}));
    EXPECT_TRUE(Stored().empty());
    // A press that answers 0 announces nothing.
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{});

    drawertest::Press(*measuring, second);
    EXPECT_EQ(presses.results,
              (std::vector<UINT>{CMeasurementManager::kButtonDone, CMeasurementManager::kButtonFinished}));
    // Stored (112), the view redrawn for it (69) and the values of the click (120); then the view,
    // told to reset its tool, leaves the measuring drag for the measuring tool (120 again).
    EXPECT_EQ(notifications.Take(), (std::vector<std::uint32_t>{112, 69, 120, 120}));
    EXPECT_EQ(measuring->GetActionCode(0, second), frames::VM_MEASURE);
    drawertest::Release(*measuring, second);
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{});

    const std::vector<CMeasurementManager::MeasurementPtr> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    CMeasurement& distance = *stored.front();
    EXPECT_EQ(distance.GetType(), frames::DISTANCE);
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    ASSERT_TRUE(series);
    EXPECT_EQ(distance.GetOwner(), utility::dynamic_pointer_cast<Study_C>(series->GetStudy()));
    ASSERT_EQ(distance.GetPointCount(), 2);
    const POINT clicks[] = {first, second};
    for (std::int32_t end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        zolib::Point3 point;
        ASSERT_TRUE(distance.GetPointByIndex(end, measuring.get(), point, 0));
        const zolib::Point2 expected =
            measuring->ViewToImage(zolib::Point2{double(clicks[end].x), double(clicks[end].y)});
        EXPECT_NEAR(point.x, expected.x, 1e-9);
        EXPECT_NEAR(point.y, expected.y, 1e-9);
    }
    // CT_small's 128 pixels fill the 512 client pixels: the clicks are 50 and 25 image pixels
    // apart, sqrt(50^2 + 25^2) = 55.90 pixels of 0.661468 mm, 36.98 mm.
    std::wstring length;
    ASSERT_TRUE(distance.GetValueText(length, 0, 0));
    EXPECT_EQ(length, L"37.0 mm");
    // The edit ended with the commit; the tool stays for the next distance.
    EXPECT_FALSE(views::GetMeasurementServices().HasActiveMeasurementIn(*measuring));
    EXPECT_EQ(manager.GetMeasurementType(), frames::DISTANCE);
    ASSERT_EQ(distance.GetSettings().GetColorForView(measuring.get()), kDistanceColour);

    drawertest::PaintNow(*measuring);
    managertest::SaveWindowBesideThisProgram(measuring->GetSafeHwnd(), "injected-distance.png");
    // The line runs from (100, 100) to (300, 200): y = 100 + (x - 100) / 2. Each probed column
    // holds the colour at the line's row, or a row beside it where the pen steps.
    for (int x = 120; x <= 240; x += 20) {
        SCOPED_TRACE(x);
        const int y = 100 + (x - 100) / 2;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = qvtest::ScreenPixel(measuring->GetSafeHwnd(), POINT{x, y + dy}) == kDistanceColour;
        EXPECT_TRUE(found);
        // Well beside the line the image shows.
        EXPECT_NE(qvtest::ScreenPixel(measuring->GetSafeHwnd(), POINT{x, y + 40}), kDistanceColour);
    }
}

}
}
