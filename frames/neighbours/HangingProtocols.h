#pragma once
// What the frames use of the hanging protocols beyond the application state's member: reading
// the user's protocols into a frame's protocol manager. The subsystem registers its services at
// start-up; until then no protocol is read.
#include <memory>

namespace state {
class HangingProtocols;
}

class HangingProtocolServices {
public:
    virtual ~HangingProtocolServices() = default;

    // Reads the user protocols from the manager's settings section.
    virtual void LoadUserProtocols(state::HangingProtocols& manager) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class HangingProtocolStandIn : public HangingProtocolServices {
public:
    void LoadUserProtocols(state::HangingProtocols&) override {}
};

// Null returns to the stand-in.
void SetHangingProtocolServices(std::unique_ptr<HangingProtocolServices> services);
[[nodiscard]] HangingProtocolServices& GetHangingProtocolServices();
