#pragma once
// Stand-ins of the looks that decide control colours: a theme installer that reports the dark
// visual manager in use, and a visual manager under the class name of one of the program's own
// looks (which report the surface flag).
#include "app/core/DialogFramework.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

namespace uitest {

class DarkThemeStandIn : public IThemeInstaller {
public:
    void InstallTheme(int) override {}
    bool IsDarkVisualManager() override { return true; }
};

class OwnLookStandIn : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
inline const CRuntimeClass OwnLookStandIn::kRuntimeClass =
    CreatableRuntimeClassFor<OwnLookStandIn, CMFCVisualManager>("CVisualManagerBlue");

// The calling thread draws with the stand-in of the program's own look while this lives.
class OwnLookScope {
public:
    OwnLookScope() { CMFCVisualManager::SetDefaultManager(RuntimeClassOf<OwnLookStandIn>()); }
    ~OwnLookScope() { CMFCVisualManager::SetDefaultManager(nullptr); }
    OwnLookScope(const OwnLookScope&) = delete;
    OwnLookScope& operator=(const OwnLookScope&) = delete;
};

}
