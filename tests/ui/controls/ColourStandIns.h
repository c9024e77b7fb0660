#pragma once
// Stand-ins of the looks that decide control colours: a theme installer that reports the dark
// visual manager in use, and one of the program's own looks (which report the surface flag) on
// the calling thread.
#include "app/core/DialogFramework.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/themes/CVisualManagerBlue.h"

namespace uitest {

class DarkThemeStandIn : public IThemeInstaller {
public:
    void InstallTheme(int) override {}
    bool IsDarkVisualManager() override { return true; }
};

// The calling thread draws with the Blue theme while this lives.
class OwnLookScope {
public:
    OwnLookScope() { CMFCVisualManager::SetDefaultManager(&CVisualManagerBlue::kRuntimeClass); }
    ~OwnLookScope() { CMFCVisualManager::SetDefaultManager(nullptr); }
    OwnLookScope(const OwnLookScope&) = delete;
    OwnLookScope& operator=(const OwnLookScope&) = delete;
};

}
