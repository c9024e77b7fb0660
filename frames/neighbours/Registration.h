#pragma once
// What the frames use of the registrations (correlations between studies): the main frame's
// modeless correlation list, which studies are not closed under. The subsystem registers its
// services at start-up; until then the list is never made, so nothing is asked of it.
#include <memory>

class CBaseView;
class CCorrelationListDlg;
class CWnd;

namespace ImageData {
class WindowLevelPreset;
}

class RegistrationServices {
public:
    virtual ~RegistrationServices() = default;

    // The list's window object.
    [[nodiscard]] virtual CWnd* GetWindowOf(CCorrelationListDlg& list) = 0;

    // --- The main frame's shut-down
    // Destroys the list's window (when it has one) and deletes the list.
    virtual void DestroyCorrelationList(CCorrelationListDlg* list) = 0;
    // --- Window/level of fusion views (image and section fusion views)
    // The window/level of the view's base series (`base`) or of its fused series; false when
    // the view has none to give.
    [[nodiscard]] virtual bool GetFusionWindowLevel(CBaseView& view, bool base,
                                                    ImageData::WindowLevelPreset& preset) = 0;
    virtual void SetFusionWindowLevel(CBaseView& view, bool base, const ImageData::WindowLevelPreset& preset) = 0;
    // Whether the fusion view shows a fusion now.
    [[nodiscard]] virtual bool ShowsFusion(CBaseView& view) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class RegistrationStandIn : public RegistrationServices {
public:
    CWnd* GetWindowOf(CCorrelationListDlg&) override { return nullptr; }
    // The main frame's shut-down.
    void DestroyCorrelationList(CCorrelationListDlg*) override {}
    // Window/level of fusion views.
    bool GetFusionWindowLevel(CBaseView&, bool, ImageData::WindowLevelPreset&) override { return false; }
    void SetFusionWindowLevel(CBaseView&, bool, const ImageData::WindowLevelPreset&) override {}
    bool ShowsFusion(CBaseView&) override { return false; }
};

// Null returns to the stand-in.
void SetRegistrationServices(std::unique_ptr<RegistrationServices> services);
[[nodiscard]] RegistrationServices& GetRegistrationServices();
