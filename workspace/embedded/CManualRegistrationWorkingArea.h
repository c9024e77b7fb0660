#pragma once
// The embedded working area of the manual registration: the registration pair as fusion section
// views in the orthogonal arrangements while the registration is edited. It asks before losing
// unsaved changes and is destroyed at every close.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedAreaFactory.h"

struct CRegistrationParams;

class CManualRegistrationWorkingArea : public CEmbeddedWorkingAreaWnd {
public:
    static constexpr UINT kContextMenuId = 887;

    using Factory = EmbeddedAreaFactory<CManualRegistrationWorkingArea>;

    CManualRegistrationWorkingArea() = default;

    std::wstring GetTitle() override;
    int GetKind() const override { return kKindManualRegistration; }
    // True without unsaved changes; otherwise only when the user answers Yes.
    bool CanClose() override;
    // Detaches the registration tool window when it works on this area, then the base.
    void OnClose(bool destroying) override;
    // The six orthogonal layouts.
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override;
    // "LastManualRegistrationLayoutIdx" (0 the first time).
    int GetInitialLayoutIndex() override;
    void OnLayoutApplied(int index) override;
    ImageSelection GetImageSelection() override;
    UINT GetContextMenuId() override { return kContextMenuId; }
};

// The manual-registration tool's conversion: with parameters the view becomes (or is made into)
// a fusion section view of the registration pair; without, a fusion view's fusion display goes
// off and view mode 18 returns to 0. Nothing without a view.
void ConvertViewForManualRegistration(ISegmentView* view, const CRegistrationParams* parameters);
