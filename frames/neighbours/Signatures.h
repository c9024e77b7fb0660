#pragma once
// What the frames use of the signatures: the main frame's signature pane, whose window goes with
// the frame's tool windows while the pane object stays. The subsystem registers its services at
// start-up; until then the pane is never made, so nothing is asked of it.
#include <memory>

class CSignatureInformationPaneDlg;

class SignatureServices {
public:
    virtual ~SignatureServices() = default;

    // Destroys the pane's window when it has one; the pane object stays.
    virtual void DestroyPaneWindow(CSignatureInformationPaneDlg& pane) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives
// from it and overrides only what it answers.
class SignatureStandIn : public SignatureServices {
public:
    void DestroyPaneWindow(CSignatureInformationPaneDlg&) override {}
};

// Null returns to the stand-in.
void SetSignatureServices(std::unique_ptr<SignatureServices> services);
[[nodiscard]] SignatureServices& GetSignatureServices();
