#include "ui/UiStartup.h"

#include "app/core/DialogFramework.h"
#include "app/core/ProgramTooltips.h"
#include "app/tables/ProcessMemoryEntry.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "ui/controls/CQuenryToolTipCtrl.h"
#include "ui/dialogs/CFlatDialog.h"
#include "ui/dialogs/CFlatFrameImpl.h"
#include "ui/dialogs/CFlatProgressDlg.h"
#include "ui/dialogs/CScaleDialogResourceImpl.h"
#include "ui/dialogs/SkinnedMessageBox.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/MarkerButtonNames.h"
#include "ui/themes/CThemeInstaller.h"

void RegisterUserInterface()
{
    // Every registration made here replaces an earlier one with the same answer, so a second
    // call leaves the program as the first left it.
    RegisterProgramTooltipClass(&CQuenryToolTipCtrl::kRuntimeClass);
    SetReplaceableClass(ReplaceableClass::FrameImplementation, &CFlatFrameImpl::kRuntimeClass);
    RegisterFlatDialogQuery(&IsFlatDialogWindow);
    RegisterDialogScalerMaker(&CScaleDialogResourceImpl::Make);
    RegisterMessageBoxReplacement({&InstallMessageBoxHooks, &DisableMessageBoxHooks});
    RegisterThemeInstaller(&CThemeInstaller::Get());
    CProgressDlg::RegisterMaker(&CFlatProgressDlg::Make);
    SetReplaceableClass(ReplaceableClass::PopupMenu, &CQuenryPopupMenu::kRuntimeClass);
    SetReplaceableClass(ReplaceableClass::ContextMenuPopup, &CQuenryPopupMenu::kRuntimeClass);
    RegisterMarkerMenuButtons();
    RegisterProcessMemoryModule();
}
