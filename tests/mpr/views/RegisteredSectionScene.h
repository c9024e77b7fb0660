#pragma once
// The CT fixture with the application state's registrations as the test lists them (in
// selectiontest::PairRegistrations::pairs), made before the scenes built on it.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/selection/SelectionScene.h"

#include <memory>

namespace mprtest {

class RegisteredSectionScene : public SectionScene {
protected:
    RegisteredSectionScene()
    {
        selectiontest::PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(
            [] { return std::make_unique<selectiontest::PairRegistrations>(); });
        Global_C::Instance();
    }
    ~RegisteredSectionScene() override
    {
        selectiontest::PairRegistrations::pairs.clear();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }
};

}
