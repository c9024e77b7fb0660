#include "ui/themes/CThemeInstaller.h"

#include "app/core/ThreadWindows.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "ui/themes/ActiveDarkTheme.h"
#include "ui/themes/CVisualManagerAqua.h"
#include "ui/themes/CVisualManagerBlue.h"
#include "ui/themes/CVisualManagerDark.h"
#include "ui/themes/CVisualManagerSilver.h"

#include <algorithm>

namespace {

constexpr int kDarkLook = 5;

// Selects the look's scheme and makes its manager the thread's, made at once so that its
// colours are read now. A missing scheme is no reason to keep the old theme: the new one draws
// with the style selected before.
void SelectTheme(int look)
{
    const CRuntimeClass* theme = nullptr;
    switch (look) {
    case 2:
        CVisualManagerSilver::SelectStyle();
        theme = &CVisualManagerSilver::kRuntimeClass;
        break;
    case 3:
        CVisualManagerAqua::SelectStyle();
        theme = &CVisualManagerAqua::kRuntimeClass;
        break;
    case kDarkLook:
        CVisualManagerDark::SelectStyle();
        theme = &CVisualManagerDark::kRuntimeClass;
        break;
    default:
        CVisualManagerBlue::SelectStyle();
        theme = &CVisualManagerBlue::kRuntimeClass;
        break;
    }
    CMFCVisualManager::SetDefaultManager(theme);
    CMFCVisualManager::GetInstance();
}

// The DICOM print frame shows its own caption icon, and the dark look none.
void SetCaptionIconOverride(int look)
{
    HICON icon = nullptr;
    const CWnd* mainWindow = AfxGetMainWnd();
    const HWND printWindow = GetDicomPrintMainWindow();
    const bool printThread =
        mainWindow != nullptr && printWindow != nullptr && mainWindow->GetSafeHwnd() == printWindow;
    if (look != kDarkLook && !printThread)
        icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(CThemeInstaller::kCaptionIcon));
    CVisualManagerFlat::SetCaptionIcon(icon);
}

// Registers the toolbar's commands and images in the shared collection; a toolbar registered
// before takes its old places, so reloading never grows the strip. At a scale of exactly 2.0
// the images are replaced by the bitmap drawn at twice the size, sharper than the scaled ones.
void LoadCommandImages(UINT toolBar, UINT largeBitmap)
{
    if (!CMFCToolBar::AddToolBarForImageCollection(toolBar))
        return;
    if (GetGlobalData().GetInterfaceScale() != 2.0)
        return;
    const auto resource = platform::ReadToolBarResource(nullptr, toolBar);
    if (!resource)
        return;
    const auto firstCommand =
        std::find_if(resource->items.begin(), resource->items.end(), [](UINT command) { return command != 0; });
    if (firstCommand == resource->items.end())
        return;
    const int first = CMFCToolBar::GetCmdImage(*firstCommand);
    CMFCToolBarImages large;
    large.SetImageSize(CSize{resource->imageWidth * 2, resource->imageHeight * 2});
    if (first < 0 || !large.Load(largeBitmap))
        return;
    CMFCToolBar::GetImages()->ReplaceImages(first, large);
}

}

CThemeInstaller& CThemeInstaller::Get()
{
    static CThemeInstaller installer;
    return installer;
}

void CThemeInstaller::InstallTheme(int look)
{
    SelectTheme(look);
    SetCaptionIconOverride(look);
    if (look == kDarkLook)
        LoadCommandImages(kDarkCommandToolBar, kDarkLargeCommandBitmap);
    else
        LoadCommandImages(kCommandToolBar, kLargeCommandBitmap);
    // The docking guides have one look, which is the smart-docking theme asked for.
    CDockingManager::SetDockingMode(DT_SMART);
}

bool CThemeInstaller::IsDarkVisualManager()
{
    return ActiveDarkTheme() != nullptr;
}
