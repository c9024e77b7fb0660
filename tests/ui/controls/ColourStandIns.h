#pragma once
// Stand-ins of the looks that decide control colours: a theme installer that reports the dark
// visual manager in use, and one of the program's own looks (which report the surface flag) on
// the calling thread.
#include "app/core/DialogFramework.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/themes/CVisualManagerBlue.h"

namespace uitest {

class DarkThemeStandIn : public IThemeInstaller {
public:
    void InstallTheme(int) override {}
    bool IsDarkVisualManager() override { return true; }
};

// The calling thread draws with the Blue theme while this lives. A look gives the interface its
// own bar colours when it is made; the bar face a test set up (colour and brush handle) is kept
// through both changes of look, so that the test still tells which surface a colour came from.
class OwnLookScope {
public:
    OwnLookScope() { SwitchKeepingBarFace(&CVisualManagerBlue::kRuntimeClass); }
    ~OwnLookScope() { SwitchKeepingBarFace(nullptr); }
    OwnLookScope(const OwnLookScope&) = delete;
    OwnLookScope& operator=(const OwnLookScope&) = delete;

private:
    static void SwitchKeepingBarFace(const CRuntimeClass* look)
    {
        CGlobalData& global = GetGlobalData();
        const COLORREF face = global.clrBarFace;
        const HGDIOBJ brush = global.brBarFace.Detach();
        CMFCVisualManager::SetDefaultManager(look);
        CMFCVisualManager::GetInstance();
        global.brBarFace.DeleteObject();
        global.brBarFace.Attach(brush);
        global.clrBarFace = face;
    }
};

}
