#pragma once
// The scene of the wiring tests: the measurements' services registered as the program registers
// them at start-up, an application state with its measurement manager, the store scene's
// measurements to put in the manager, windowless views, and a frame of the test thread whose
// active view the test chooses. Every slot the registration filled is emptied again afterwards.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/manager/StoreScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/base/CBaseView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace wiringtest {

// A view without a window: what the manager needs of it is its serial number.
class PlainView final : public CBaseView {
public:
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Bitmap); }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
};

// The test thread's frame, never shown, with the active view the test gives it.
class ActiveViewFrame final : public CGenericFrameWnd {
public:
    ActiveViewFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFrameView* GetActiveView() override { return active; }
    IFrameView* active = nullptr;
};

using managertest::RegisteredMeasurements;

class ManagerWiringScene : public storetest::StoreScene {
protected:
    void SetUp() override
    {
        StoreScene::SetUp();
        registered = std::make_unique<RegisteredMeasurements>();
        manager = registered->manager;
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        manager = nullptr;
        registered.reset();
        StoreScene::TearDown();
    }

    CMeasurementManager::EditState& Edit() { return manager->GetEditState(); }
    static std::int32_t KeyOf(const CBaseView& view) { return CMeasurementManager::ViewKeyOf(&view); }

    std::unique_ptr<RegisteredMeasurements> registered;
    CMeasurementManager* manager = nullptr;
    ActiveViewFrame frame;
    workspacetest::ThreadFrame threadFrame{&frame};
};
}
