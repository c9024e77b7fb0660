#pragma once
// The answers a lower folder asks of a later subsystem: one slot per interface, in one shape for
// the whole tree. The subsystem installs its implementation while the program starts, before the
// first window exists; until then, and after a null registration, the stand-in answers every
// question with "nothing". The slot holds no lock: the windows and threads that read it come only
// after the program has closed registration, and debug builds assert that no registration comes
// later. A test puts its fake in for a scope with ServiceOverride, which the slot allows at any
// time.
#include <cassert>
#include <memory>
#include <utility>

namespace app {

// The program closes registration once its subsystems have registered, before it makes its first
// window; it stays closed for the life of the process. Registration is open until then, and in a
// test program, which registers and replaces its fakes as its cases need.
void CloseServiceRegistration();
bool IsServiceRegistrationOpen();

template <class Services>
class ServiceOverride;

template <class Services, class StandIn = Services>
class ServiceSlot {
public:
    void Set(std::unique_ptr<Services> services)
    {
        assert(IsServiceRegistrationOpen() && "services are registered before the first window");
        m_services = std::move(services);
    }
    // Whether services were registered (and not returned to the stand-in since); an override
    // does not count.
    bool IsSet() const { return m_services != nullptr; }
    Services& Get()
    {
        if (m_override != nullptr)
            return *m_override;
        return m_services ? *m_services : m_standIn;
    }
    // `services` answers until the override goes.
    ServiceOverride<Services> Override(Services& services) { return {m_override, services}; }
    ServiceOverride<Services> Override(std::unique_ptr<Services> services) { return {m_override, std::move(services)}; }

private:
    std::unique_ptr<Services> m_services;
    Services* m_override = nullptr; // Set by a ServiceOverride, which outlives its use here.
    StandIn m_standIn;
};

// A test's answers for its scope, in place of the registered ones or the stand-in; what answered
// before answers again when the override goes. Overrides nest, the last one made answering, and
// go in the reverse order. A moved override leaves nothing behind to undo.
template <class Services>
class [[nodiscard]] ServiceOverride {
public:
    ServiceOverride(Services*& answering, Services& services)
        : m_answering(&answering), m_installed(&services), m_previous(std::exchange(answering, m_installed))
    {
    }
    ServiceOverride(Services*& answering, std::unique_ptr<Services> services)
        : m_owned(std::move(services)),
          m_answering(&answering),
          m_installed(m_owned.get()),
          m_previous(std::exchange(answering, m_installed))
    {
    }
    ServiceOverride(ServiceOverride&& other) noexcept
        : m_owned(std::move(other.m_owned)),
          m_answering(std::exchange(other.m_answering, nullptr)),
          m_installed(other.m_installed),
          m_previous(other.m_previous)
    {
    }
    ~ServiceOverride()
    {
        if (m_answering == nullptr)
            return;
        assert(*m_answering == m_installed && "overrides go in the reverse order of their making");
        *m_answering = m_previous;
    }
    ServiceOverride(const ServiceOverride&) = delete;
    ServiceOverride& operator=(const ServiceOverride&) = delete;
    ServiceOverride& operator=(ServiceOverride&&) = delete;

private:
    std::unique_ptr<Services> m_owned;
    Services** m_answering; // The slot's, which lives as long as the program; null once moved.
    Services* m_installed;
    Services* m_previous;
};

}
