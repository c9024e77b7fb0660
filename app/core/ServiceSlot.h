#pragma once
// The registered implementation of one neighbouring subsystem's services. The neighbour installs
// its implementation at start-up (tests install fakes); until then, and after a null
// registration, the stand-in answers every operation with "nothing".
#include <memory>
#include <utility>

namespace frames {

template <class Services, class StandIn>
class ServiceSlot {
public:
    void Set(std::unique_ptr<Services> services) { m_services = std::move(services); }
    [[nodiscard]] Services& Get() { return m_services ? *m_services : m_standIn; }

private:
    // Registered while the program starts, before any frame exists; read by the frames alone.
    std::unique_ptr<Services> m_services;
    StandIn m_standIn;
};

}
