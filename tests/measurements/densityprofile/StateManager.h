#pragma once
// While it lives, the program state holds a measurement manager of its own: the one the graph
// windows find their profiles in.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "measurements/manager/CMeasurementManager.h"

#include <memory>

namespace densityprofiletest {

class StateManager {
public:
    StateManager()
    {
        state::MemberMaker<state::Measurements>::Register([] { return std::make_unique<CMeasurementManager>(); });
        Global_C::Destroy();
        Global_C::Instance();
    }
    ~StateManager()
    {
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
    }
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;
};

}
