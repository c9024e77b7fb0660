#pragma once
// The application state's registrations as a test sets them: one correlation, from one series
// to another, and nothing else.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace workspacetest {

// Knows one correlation, from `from` to `to`; the test resets the three between cases.
class OneCorrelationRegistrations : public state::Registrations {
public:
    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    utility::intrusive_ptr<odm::CorrelationBase_C> FindCorrelation(const odm::Series* a, const odm::Series* b) override
    {
        return a == from && b == to ? correlation : nullptr;
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }
    static inline const odm::Series* from = nullptr;
    static inline const odm::Series* to = nullptr;
    static inline utility::intrusive_ptr<odm::CorrelationBase_C> correlation;

    // The application state made again with these registrations knowing the one correlation.
    static void Install(const odm::Series* source, const odm::Series* target,
                        utility::intrusive_ptr<odm::CorrelationBase_C> known)
    {
        from = source;
        to = target;
        correlation = std::move(known);
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(
            [] { return std::make_unique<OneCorrelationRegistrations>(); });
        Global_C::Instance();
    }
    // The correlation forgotten and the application state's own registrations back.
    static void Uninstall()
    {
        correlation.reset();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }
};

}
