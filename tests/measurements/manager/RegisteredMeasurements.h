#pragma once
// The measurements' services registered as the program registers them at start-up, with an
// application state and its measurement manager, for the life of the object; afterwards no
// state, and every slot the registration filled is empty again.
#include "app/core/ShutterFactoryMaker.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/ValueRatioWindowFactory.h"
#include "views/neighbours/Measurements.h"
#include "workspace/neighbours/Measurements.h"

namespace managertest {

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
        state::MemberMaker<state::UndoManager>::Register(nullptr);
        SetMeasurementManagerServices(nullptr);
        SetMeasurementObjectServices(nullptr);
        views::SetMeasurementServices(nullptr);
        workspace::SetMeasurementServices(nullptr);
        measurements::SetValueRatioServices(nullptr);
        measurements::SetValueRatioWindowFactory(nullptr);
        RegisterShutterFactoryMaker(nullptr);
    }
    RegisteredMeasurements(const RegisteredMeasurements&) = delete;
    RegisteredMeasurements& operator=(const RegisteredMeasurements&) = delete;

    CMeasurementManager* manager = nullptr; // the state's, which goes with the state
};

}
