#pragma once
// One of the four dock sites along the main frame's edges (top 59408, left 59406, bottom 59407,
// right 59405) that hold the quick-access and the external-tools toolbars.
#include "platform/mfc/docking/CDockSite.h"

namespace frames {
inline constexpr UINT kQuickAccessMainTopSiteId = 59408;
inline constexpr UINT kQuickAccessMainLeftSiteId = 59406;
inline constexpr UINT kQuickAccessMainBottomSiteId = 59407;
inline constexpr UINT kQuickAccessMainRightSiteId = 59405;
}

class CQuickAccessMainDockSite : public CDockSite {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL CanAcceptPane(const CBasePane* pane) const override;
};
