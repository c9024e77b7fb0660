#pragma once
// The application state's registrations as a test lists them: the correlations it knows, each
// from one series to another, and nothing else.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace workspacetest {

class ListedRegistrations : public state::Registrations {
public:
    using CorrelationPtr = utility::intrusive_ptr<odm::CorrelationBase_C>;

    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    CorrelationPtr FindCorrelation(const odm::Series* from, const odm::Series* to) override
    {
        for (const auto& [source, target, correlation] : known)
            if (source == from && target == to)
                return correlation;
        return nullptr;
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

    static inline std::vector<std::tuple<const odm::Series*, const odm::Series*, CorrelationPtr>> known;

    // The application state made again with these registrations.
    static void Install()
    {
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<ListedRegistrations>(); });
        Global_C::Instance();
    }
    // The list forgotten and the application state's own registrations back.
    static void Uninstall()
    {
        known.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }
};

}
