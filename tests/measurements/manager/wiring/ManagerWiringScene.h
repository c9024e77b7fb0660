#pragma once
// The scene of the wiring tests: the measurements' services registered as the program registers
// them at start-up, an application state with its measurement manager, the store scene's
// measurements to put in the manager, windowless views, and a frame of the test thread whose
// active view the test chooses. Every slot the registration filled is emptied again afterwards.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/CMeasurementManager.h"
#include "tests/measurements/manager/StoreScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/Measurements.h"
#include "workspace/neighbours/Measurements.h"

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

// The measurements' services registered and an application state with its manager while it
// lives; afterwards no state, and every slot the registration filled is empty again.
class RegisteredMeasurements {
public:
    RegisteredMeasurements()
    {
        if (Global_C::Existing() != nullptr)
            Global_C::Destroy();
        measurements::RegisterMeasurementServices();
        Global_C::Instance();
        manager = CMeasurementManager::FromState();
    }
    ~RegisteredMeasurements()
    {
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
        SetMeasurementManagerServices(nullptr);
        SetMeasurementObjectServices(nullptr);
        views::SetMeasurementServices(nullptr);
        workspace::SetMeasurementServices(nullptr);
    }
    RegisteredMeasurements(const RegisteredMeasurements&) = delete;
    RegisteredMeasurements& operator=(const RegisteredMeasurements&) = delete;

    CMeasurementManager* manager = nullptr; // the state's, which goes with the state
};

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
