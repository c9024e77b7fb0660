#pragma once
// The embedded working area of the automatic (MIR) registration: the registration pair as three
// fusion section views side by side while the registration is edited. Destroyed at every close.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedAreaFactory.h"

class CMIRWorkingArea : public CEmbeddedWorkingAreaWnd {
public:
    static constexpr UINT kContextMenuId = 888;

    using Factory = EmbeddedAreaFactory<CMIRWorkingArea>;

    CMIRWorkingArea() = default;

    std::wstring GetTitle() override;
    int GetKind() const override { return kKindMIR; }
    // One layout, the orthogonal area's first.
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override;
    ImageSelection GetImageSelection() override;
    UINT GetContextMenuId() override { return kContextMenuId; }
};
