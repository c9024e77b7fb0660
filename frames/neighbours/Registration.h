#pragma once
// What the frames use of the registrations (correlations between studies): the main frame's
// modeless correlation list, which studies are not closed under. The subsystem registers its
// services at start-up; until then the list is never made, so nothing is asked of it.
#include "core/events/intrusive_ptr.h"

#include <memory>

class CCorrelationListDlg;
class CWnd;

namespace odm {
class CorrelationBase_C;
class SeriesBase_C;
}

// A registration the user asked for: the series to register and the correlation that relates it
// to its partner (its kind chooses the working area the registration opens).
struct RegistrationRequest {
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
};

class RegistrationServices {
public:
    virtual ~RegistrationServices() = default;

    // The list's window object.
    [[nodiscard]] virtual CWnd* GetWindowOf(CCorrelationListDlg& list) = 0;

    // --- The main frame's shut-down
    // Destroys the list's window (when it has one) and deletes the list.
    virtual void DestroyCorrelationList(CCorrelationListDlg* list) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class RegistrationStandIn : public RegistrationServices {
public:
    CWnd* GetWindowOf(CCorrelationListDlg&) override { return nullptr; }
    // The main frame's shut-down.
    void DestroyCorrelationList(CCorrelationListDlg*) override {}
};

// Null returns to the stand-in.
void SetRegistrationServices(std::unique_ptr<RegistrationServices> services);
[[nodiscard]] RegistrationServices& GetRegistrationServices();
