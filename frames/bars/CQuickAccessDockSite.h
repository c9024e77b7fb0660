#pragma once
// A dock site of the tools panel (59417 at its top, 59418 at its bottom) that holds the main
// frame's quick-access toolbar and nothing else.
#include "frames/docking/CDockSiteEx.h"

class CQuickAccessDockSite : public CDockSiteEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuickAccessDockSite() = default;
    CQuickAccessDockSite(UINT dockSiteId, std::int32_t value) : CDockSiteEx(dockSiteId, value) {}

    // What a dock site takes, as long as it is the main frame's quick-access toolbar; nothing
    // while the main frame or its toolbar does not exist.
    BOOL CanAcceptPane(const CBasePane* pane) const override;
};
