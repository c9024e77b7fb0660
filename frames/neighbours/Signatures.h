#pragma once
// What the frames use of the signatures: the main frame's signature pane, made on first use for the
// object it shows, whose window goes with the frame's tool windows while the pane object stays.
// Until security/ registers the subsystem's services at start-up, the pane is never made, so
// nothing is asked of it.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGenericFrameWnd;
class CSignatureInformationPaneDlg;
class SignatureRegistry;

namespace sig {
class DicomObjectDatasetAdapter;
}

namespace odm {
class SeriesBase_C;
}

class SignatureServices {
public:
    virtual ~SignatureServices() = default;

    // Destroys the pane's window when it has one; the pane object stays.
    virtual void DestroyPaneWindow(CSignatureInformationPaneDlg& pane) = 0;

    // --- The signature information of the main frame
    // A new pane of the frame showing the object; `onClose` runs when the pane closes itself.
    [[nodiscard]] virtual CSignatureInformationPaneDlg* CreatePane(
        CGenericFrameWnd& frame, const utility::intrusive_ptr<odm::SeriesBase_C>& object,
        std::function<void()> onClose) = 0;
    virtual void ShowObject(CSignatureInformationPaneDlg& pane,
                            const utility::intrusive_ptr<odm::SeriesBase_C>& object) = 0;
    // The object the pane offers: the one it shows while its object check box is checked, else
    // null.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentObject(CSignatureInformationPaneDlg& pane) = 0;
    // --- Loading completion
    // Brings the registry up to date with the stored objects, under its lock; `text` is the
    // registry's own argument (empty here).
    virtual void AddObjects(SignatureRegistry& registry,
                            const std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>>& objects,
                            const std::wstring& text) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives
// from it and overrides only what it answers.
class SignatureStandIn : public SignatureServices {
public:
    void DestroyPaneWindow(CSignatureInformationPaneDlg&) override {}
    // The signature information of the main frame.
    CSignatureInformationPaneDlg* CreatePane(CGenericFrameWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                             std::function<void()>) override
    {
        return nullptr;
    }
    void ShowObject(CSignatureInformationPaneDlg&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentObject(CSignatureInformationPaneDlg&) override
    {
        return nullptr;
    }
    // Loading completion.
    void AddObjects(SignatureRegistry&, const std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>>&,
                    const std::wstring&) override
    {
    }
};

// Null returns to the stand-in.
void SetSignatureServices(std::unique_ptr<SignatureServices> services);
SignatureServices& GetSignatureServices();
// A test's answers while the override lives.
app::ServiceOverride<SignatureServices> OverrideSignatureServices(SignatureServices& services);
