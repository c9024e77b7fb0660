#pragma once
// The scene of the tests of the value ratio's answers: the line scene's mapped image view of
// pydicom's CT_small (the image point p lies at (256, 256) + 200 (p - (0.5, 0.5))) and a second,
// hidden image view of the same image in the pane, each with the action code the test sets
// and its tracking tooltip in sight; the measurements' services registered as the program
// registers them, with the application state's manager; ellipses made with the mouse steps the
// manager uses and their values computed for the first view. The calling thread's value ratio is
// stopped and the tool dropped before the views go.
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/objects/CMeasurementEllipse.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/window/MessageFunctions.h"
#include "settings/GeneralTextSettings.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace valueratioanswerstest {

using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;
using Region = CMeasurementValueRatio::Region;

// A mapped image view of the scene's image with the action code the test sets and its tracking
// tooltip in sight.
class RatioView final : public labeltest::LabelImageView {
public:
    ~RatioView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
    int GetActionCode(UINT, POINT) override { return actionCode; }

    // Whether the tracking tooltip shows, and its text.
    bool IsTipShown() const { return m_tooltipWindow != nullptr && ::IsWindowVisible(m_tooltipWindow) != FALSE; }
    std::wstring TipText() const
    {
        if (m_tooltipWindow == nullptr)
            return {};
        std::vector<wchar_t> buffer(1024, L'\0');
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        tool.lpszText = buffer.data();
        ::SendMessageW(m_tooltipWindow, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
        return std::wstring(buffer.data());
    }
    HWND TipWindow() const { return m_tooltipWindow; }

    int actionCode = frames::VM_MEASURE;
};

// The statistic the value ratio shows while the object lives; the one chosen before comes back.
class ShownStatistic {
public:
    explicit ShownStatistic(int statistic) : m_previous(Settings::GetValueRatio())
    {
        Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(statistic);
    }
    ~ShownStatistic() { Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(m_previous); }
    ShownStatistic(const ShownStatistic&) = delete;
    ShownStatistic& operator=(const ShownStatistic&) = delete;

private:
    int m_previous;
};

class ValueRatioScene : public linetest::LineScene {
protected:
    void SetUp() override
    {
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        // The line scene's view goes; these show the same image.
        auto first = std::make_unique<RatioView>();
        ASSERT_TRUE(first->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                  CImageView::kImageViewControlId));
        first->Show(image, 0);
        ratioView = first.get();
        imageView = std::move(first);
        view = ratioView;
        lineView = nullptr;
        otherView = std::make_unique<RatioView>();
        // Hidden, so that the pointer over the first view is over that view's window.
        ASSERT_TRUE(otherView->Create(nullptr, L"", WS_CHILD, RECT{0, 0, kCellSize, kCellSize}, pane,
                                      CImageView::kImageViewControlId + 1));
        otherView->Show(image, 0);

        registered = std::make_unique<managertest::RegisteredMeasurements>();
        manager = registered->manager;
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The thread's value ratio outlives the test: it lets go of the views before they go.
        if (CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio())
            ratio->Stop();
        if (manager != nullptr)
            manager->SetMeasurementType(frames::NONE);
        manager = nullptr;
        otherView.reset();
        ratioView = nullptr;
        LineScene::TearDown();
        registered.reset();
    }

    static CMeasurementValueRatio& Ratio() { return measurements::GetThreadValueRatio(); }

    // An ellipse with corners at the client points of the first view (a press and a release),
    // stored, with its values for the first view.
    utility::intrusive_ptr<CMeasurementEllipse> AddEllipse(POINT first, POINT second)
    {
        utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
        measurementtest::CreationDriver driver(*ellipse, ratioView);
        driver.PlaceCursor(first);
        std::int32_t flags = ellipse->BeginCreation(ratioView);
        driver.PlaceCursor(second);
        EXPECT_EQ(ellipse->AddPointAtScreen(second, ratioView, flags), 2);
        EXPECT_TRUE(ellipse->UpdateValues(ratioView, true, 0));
        manager->AddMeasurement(ellipse);
        return ellipse;
    }

    // A stored measurement of the test kind of the type.
    MeasurementPtr AddKind(std::int32_t type)
    {
        MeasurementPtr measurement(new measurementtest::TestMeasurementKind(type));
        manager->AddMeasurement(measurement);
        return measurement;
    }

    // The value ratio collects with the tool, then takes the regions of the measurements on
    // the first view, in order.
    void PickRegions(const std::vector<MeasurementPtr>& regions)
    {
        ASSERT_TRUE(manager->StartValueRatio(ratioView, nullptr));
        for (const MeasurementPtr& region : regions)
            Ratio().AddRegion(Region(region, ratioView));
    }

    // The screen cursor at a client point of a view.
    static void PlaceCursor(CBaseView& on, POINT client)
    {
        POINT screen = client;
        ::ClientToScreen(on.GetSafeHwnd(), &screen);
        EXPECT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    }

    std::unique_ptr<managertest::RegisteredMeasurements> registered;
    CMeasurementManager* manager = nullptr;
    RatioView* ratioView = nullptr;
    std::unique_ptr<RatioView> otherView;
};

}
